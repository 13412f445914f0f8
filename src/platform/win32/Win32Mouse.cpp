// The low-level mouse hook: it tells the keyboard path that the hook is alive
// and whether a mouse button went down. It runs for every mouse move on the
// desktop, so it does nothing else, and every event goes on to the next hook.
#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

MouseButtonHandler installedMouseHandler = nullptr;

bool IsButtonDown(WPARAM message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_XBUTTONDOWN;
}

LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && installedMouseHandler != nullptr) {
    try {
      installedMouseHandler(IsButtonDown(wParam));
    } catch (...) {
      // Nothing may unwind into the system's call.
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

HookHandleType Win32Os::SetMouseHook(MouseButtonHandler handler) {
  installedMouseHandler = handler;
  return win32::InstallLowLevelHook(WH_MOUSE_LL, LowLevelMouseProc);
}

bool Win32Os::RemoveMouseHook(HookHandleType hook) { return win32::RemoveLowLevelHook(hook); }

}  // namespace tivolen
