/*
 * Turns 96-DPI design lengths into device pixels and finds the DPI to scale by. The newer user32
 * functions are looked up by name on first use and kept in function-local statics. Where one is
 * absent or answers 0, the DPI of the screen's device context stands in, and that one falls back
 * to 96.
 */
#include "app/ui/Dpi.h"

namespace tivolen::ui {
namespace {

// Looked up at run time so that the program still starts on systems older
// than the per-monitor DPI functions.
template <typename F>
F User32Function(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

}  // namespace

int Scale(int designPixels, UINT dpi) {
  // MulDiv rounds to the nearest pixel and keeps the sign, so a font height of -11 at 144 DPI
  // (-16.5) becomes -17.
  return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(DesignDpi));
}

Bounds Scale(const Bounds& design, UINT dpi) {
  // Position and size are rounded separately, so a far edge can end up a pixel off its own scaled
  // value: at 144 DPI left 1 and width 1 both become 2, ending at 4, while 2 scales to 3.
  return {Scale(design.left, dpi), Scale(design.top, dpi), Scale(design.width, dpi),
          Scale(design.height, dpi)};
}

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow && window) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi) return dpi;
  }
  return SystemDpi();
}

UINT PrimaryMonitorDpi() {
  using GetDpiForSystemFn = UINT(WINAPI*)();
  static const auto getDpiForSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem");
  // The primary monitor's DPI is the system DPI for a per-monitor aware process.
  if (getDpiForSystem) {
    const UINT dpi = getDpiForSystem();
    if (dpi) return dpi;
  }
  return SystemDpi();
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  RECT r{0, 0, clientWidth, clientHeight};
  if (!adjustForDpi || !adjustForDpi(&r, style, FALSE, exStyle, dpi)) {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace tivolen::ui
