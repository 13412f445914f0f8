#include "app/CenteredWindow.h"

#include "app/ui/Dpi.h"

namespace tivolen {

void CenterWithClientSize(HWND window, int clientWidth, int clientHeight, UINT dpi) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const SIZE outer = ui::OuterSizeForClient(ui::Scale(clientWidth, dpi),
                                            ui::Scale(clientHeight, dpi), style, exStyle, dpi);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
  SetWindowPos(window, nullptr, x, y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tivolen
