// A child control on a Form: a window of a system class (or of our own),
// placed in 96-DPI pixels and re-placed whenever the form's DPI changes.
// The form hands the control its notifications (WM_COMMAND, owner drawing,
// colours).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/ui/Dpi.h"
#include "app/ui/FitLayout.h"
#include "app/ui/Font.h"

namespace tivolen::ui {

class Form;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND Handle() const { return hwnd_; }
  Form& Parent() const { return parent_; }

  void SetText(const std::wstring& text);
  std::wstring GetText() const;
  // The control's place in its form, at 96 DPI.
  const Bounds& DesignBounds() const { return bounds_; }
  void SetDesignBounds(const Bounds& bounds);
  // Places the control in device pixels (for layouts computed at the current DPI).
  void SetDeviceBounds(int left, int top, int width, int height);
  // Places the control in device pixels and keeps its design bounds: a
  // layout grown from the design (Form::FitControlsToText).
  void PlaceGrown(const Rect& place);
  // Changes the control's font from the form's to its own.
  void SetFont(const FontStyle& style);
  void Destroy();
  // The form's window is gone, and with it this control's.
  void ForgetHandle() { hwnd_ = nullptr; }

  // Called by the form.
  void ApplyDpi(UINT dpi);
  virtual void Command(WORD /*notification*/) {}
  virtual bool DrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  virtual void MeasureItem(MEASUREITEMSTRUCT& /*item*/) {}
  // A brush for WM_CTLCOLOR*, or nullptr for the system's colours.
  virtual HBRUSH Colors(HDC /*dc*/) { return nullptr; }
  // WM_NOTIFY from the control; handled sets whether the answer counts.
  virtual LRESULT Notify(const NMHDR& /*header*/, bool& handled) {
    handled = false;
    return 0;
  }
  // The form's focus moved onto this control, or from it to another of its controls.
  virtual void Entered() {}
  virtual void Exited() {}
  int Id() const { return id_; }

  // The room its text needs in device pixels, measured in its own font at
  // its DPI, with what the control draws beside the text (a button's frame,
  // a check box); width is the control's inner width, which wrapped text
  // depends on. {0, 0} for a control that shows no text.
  virtual SIZE TextNeed(int /*width*/) const { return {0, 0}; }
  // Whether the controls placed inside it are shown in it (a group box).
  virtual bool HoldsControls() const { return false; }

 protected:
  // Creates the control as a child of parent at bounds (96 DPI).
  Control(Form& parent, const wchar_t* className, const std::wstring& text, DWORD style,
          DWORD exStyle, const Bounds& bounds);
  // Called after the font or the DPI changed.
  virtual void Relayout() {}
  UINT Dpi() const { return dpi_; }
  HFONT FontHandle() const;
  // The control's font as described (its own, or the form's).
  FontStyle CurrentFontSpec() const;

 private:
  Form& parent_;
  int id_ = 0;
  HWND hwnd_ = nullptr;
  Bounds bounds_;
  UINT dpi_ = DesignDpi;
  std::optional<FontStyle> ownStyle_;
  Font ownFont_;
};

}  // namespace tivolen::ui
