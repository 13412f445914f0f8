// The main window's shifter-key box (xKey): a read-only multi-line edit box
// that the keyboard hook writes key numbers into while it has the focus.
//
// Keyboard use: a multi-line edit box asks the dialog manager for every key,
// and in a window whose keys go through IsDialogMessage it closes the window
// on Escape. This box leaves Tab, Shift+Tab, Escape and Enter to the window's
// navigation instead, so nothing closes and Tab moves on; Escape's and
// Enter's numbers still show (the hook writes them first), Tab's and Shift's
// do not (TabMoveKeys.h). While it captures, the box is drawn in the
// selection colours.
#pragma once

#include "app/ui/Memo.h"

namespace tivolen {

class ShifterKeyBox : public ui::Memo {
 public:
  ShifterKeyBox(ui::Form& parent, const std::wstring& text, const ui::Bounds& bounds);
  ~ShifterKeyBox() override;
  bool Capturing() const { return capturing_; }

  HBRUSH Colors(HDC dc) override;
  void Entered() override;
  void Exited() override;

 private:
  static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR self);
  void SetCapturing(bool capturing);

  bool capturing_ = false;
};

}  // namespace tivolen
