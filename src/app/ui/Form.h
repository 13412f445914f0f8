// A top-level window that holds controls: it scales them for the monitor's
// DPI, routes their notifications to them, and keeps track of the control
// that has the focus inside it (its active control), so that focus-gained
// and focus-lost events follow moves between its own controls only, and a
// switch to another application does not count as leaving a control.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "app/ui/Dpi.h"
#include "app/ui/Font.h"
#include "app/ui/Window.h"

namespace tivolen::ui {

class Control;

class Form : public Window {
 public:
  UINT Dpi() const { return dpi_; }
  HFONT FontHandle() const { return font_.Handle(); }
  const FontStyle& FontDescription() const { return fontStyle_; }
  Control* ActiveControl() const { return active_; }
  // In creation order (the tab order).
  const std::vector<Control*>& Controls() const { return controls_; }
  HBRUSH BackgroundBrush() const;
  COLORREF BackgroundColor() const { return GetSysColor(backgroundColor_); }
  // Whether the message loop gives this form dialog-style keyboard
  // navigation (Tab, arrows between radio buttons, Space on buttons).
  virtual bool WantsDialogKeys() const { return true; }

  // Control bookkeeping, used by Control. Add returns the control's id.
  int Add(Control* control);
  void Remove(Control* control);
  void ControlGotFocus(Control* control);

 protected:
  explicit Form(FontStyle font = {});
  ~Form() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Creates the form's window for the primary monitor's DPI; then controls may be added.
  void CreateForm(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                  HWND owner);
  // Moves and resizes the window in device pixels.
  void SetWindowBounds(int x, int y, int width, int height,
                       UINT flags = SWP_NOZORDER | SWP_NOACTIVATE);
  // From now on, and again after every change of DPI, places the controls
  // where their design bounds put them, grown where their text needs more
  // room at the form's DPI (FitLayout; group boxes hold the controls that
  // lie inside them), and gives the window a client area of at least
  // designWidth x designHeight (96 DPI) around them, keeping its centre.
  void FitControlsToText(int designWidth, int designHeight);
  // After a change of DPI: the controls are placed again, then FormDpiChanged runs.
  virtual void FormDpiChanged() {}
  void SetBackground(int systemColor) { backgroundColor_ = systemColor; }

 private:
  Control* Find(HWND control) const;
  Control* FindById(WPARAM id) const;
  void ApplyDpi(UINT dpi);
  void FitToText();

  FontStyle fontStyle_;
  Font font_;
  UINT dpi_ = DesignDpi;
  int backgroundColor_ = COLOR_BTNFACE;
  std::vector<Control*> controls_;
  int nextId_ = 100;
  Control* active_ = nullptr;
  HWND focusWhenDeactivated_ = nullptr;
  std::optional<SIZE> designClient_;  // set by FitControlsToText
};

}  // namespace tivolen::ui
