// Layout is written in pixels at 96 dots per inch and scaled to the DPI of
// the monitor a window is on (the program is per-monitor DPI aware).
#pragma once

#include <windows.h>

namespace tivolen::ui {

constexpr UINT DesignDpi = 96;

// Pixels at 96 DPI, in the parent's client coordinates.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

int Scale(int designPixels, UINT dpi);
Bounds Scale(const Bounds& design, UINT dpi);

// The DPI of the monitor the window is on (the system DPI on systems that
// have no per-monitor DPI).
UINT WindowDpi(HWND window);
// The DPI a new window on the primary monitor gets.
UINT PrimaryMonitorDpi();

// Outer size of a window whose client area is clientWidth x clientHeight at this DPI.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace tivolen::ui
