// The helper window (TForm2): a borderless, semi-transparent strip on top of
// all windows along the bottom of the work area, listing completions while
// the user types. It never takes the keyboard focus, so the typed text keeps
// going to the user's application. The first one serves as the start-up
// splash with a picture under its label.
#pragma once

#include <optional>
#include <string>

#include "app/ui/Form.h"
#include "app/ui/Label.h"
#include "app/ui/Picture.h"

namespace tivolen {

class HelperForm : public ui::Form {
 public:
  // Created docked and owned by the application window; visible unless
  // asked otherwise (a window kept ready for later).
  explicit HelperForm(bool visible = true);
  ~HelperForm() override;

  void SetLabelText(const std::wstring& text);
  std::wstring LabelText() const { return edtList->GetText(); }
  void Hide();
  // Shows a hidden window again as a new one looks: the design text and no
  // picture.
  void Reopen();
  // Repaints at once, without the message loop.
  void RepaintNow();
  // Puts the bitmap into the picture control x (the window grows to hold it).
  void SetPictureBitmap(ui::BitmapImage bitmap);
  void DestroyPicture();
  // Sets the window's height to its label's (and docks again).
  void FitHeightToLabel();
  bool WantsDialogKeys() const override { return false; }

  std::optional<ui::Label> edtList;
  std::optional<ui::Picture> x;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FormDpiChanged() override;

 private:
  // Sizes every visible helper window to its contents and stacks them
  // upwards from the bottom of the work area, oldest lowest.
  static void DockAll();
  int ContentHeight(int width) const;
};

}  // namespace tivolen
