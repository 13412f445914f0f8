#include "app/ShifterKeyBox.h"

#include <commctrl.h>

#include "app/TabMoveKeys.h"
#include "app/ui/WideText.h"

namespace tivolen {

ShifterKeyBox::ShifterKeyBox(ui::Form& parent, const std::wstring& text, const ui::Bounds& bounds)
    : Memo(parent, text, bounds, false) {
  SetWindowSubclass(Handle(), &ShifterKeyBox::BoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

ShifterKeyBox::~ShifterKeyBox() {
  if (Handle()) RemoveWindowSubclass(Handle(), &ShifterKeyBox::BoxProc, 0);
}

LRESULT CALLBACK ShifterKeyBox::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<ShifterKeyBox*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      // Without the message: the edit box must not think it sits in a dialog,
      // where Escape would close its parent.
      return DefSubclassProc(hwnd, message, wParam, 0) &
             ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    case WM_SETTEXT:
      if (self->capturing_ && lParam &&
          IsTabMoveKeyText(ui::FromWide(reinterpret_cast<const wchar_t*>(lParam)))) {
        return TRUE;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &ShifterKeyBox::BoxProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

HBRUSH ShifterKeyBox::Colors(HDC dc) {
  if (!capturing_) return Memo::Colors(dc);
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  return GetSysColorBrush(COLOR_HIGHLIGHT);
}

void ShifterKeyBox::SetCapturing(bool capturing) {
  capturing_ = capturing;
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void ShifterKeyBox::Entered() {
  SetCapturing(true);
  Memo::Entered();
}

void ShifterKeyBox::Exited() {
  SetCapturing(false);
  Memo::Exited();
}

}  // namespace tivolen
