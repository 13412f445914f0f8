// Placing a fixed-size form in the middle of the primary screen.
#pragma once

#include <windows.h>

namespace tivolen {

// Moves window so that its client area is clientWidth x clientHeight (at
// 96 DPI, scaled for dpi) and the whole window is centred on the screen.
void CenterWithClientSize(HWND window, int clientWidth, int clientHeight, UINT dpi);

}  // namespace tivolen
