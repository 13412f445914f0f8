#include "app/HookWatchdogTimer.h"

#include <windows.h>

#include "input/HookWatchdog.h"
#include "input/KeyPathLock.h"
#include "platform/win32/HookTiming.h"

namespace tivolen {
namespace {

constexpr UINT IntervalMs = 1000;

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
  LASTINPUTINFO info{};
  info.cbSize = sizeof(info);
  if (!GetLastInputInfo(&info)) return;
  const DesktopLook desktop = LookAtDesktop();  // may wait: not under the lock
  // The hook thread notes its calls under the lock; a reinstall is posted to it.
  const KeyPathLock lock;
  if (WatchHook(info.dwTime, desktop)) NoteHooksReinstalled();
}

}  // namespace

// A thread timer: the message loop dispatches it, no window needed.
void StartHookWatchdog() { SetTimer(nullptr, 0, IntervalMs, Look); }

}  // namespace tivolen
