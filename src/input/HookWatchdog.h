// Windows removes a low-level hook without telling the program when a call
// overruns its time limit; the program would then look switched on and see no
// key. The watchdog notices input that none of the program's hooks heard and
// installs the hooks again. The program calls WatchHook from a timer about
// once a second; the decision is portable so that the simulated desktop can
// test it.
//
// What it can observe: the system's time of the last input (keyboard or
// mouse, GetLastInputInfo) and when each hook was last called. Input newer
// than the last call of both hooks went unheard. A mouse event proves only
// the mouse hook alive: moving the mouse now and then does not hide a dead
// keyboard hook, as long as some look finds a key as the latest input.
#pragma once

#include <cstdint>

namespace tivolen {

// Called at the start of every call of the keyboard or the mouse hook.
void NoteKeyboardHookCalled();
void NoteMouseHookCalled();

// Whether the user wants the hooks installed: InstallHook sets it, RemoveHook
// (the main window's "Turn Off", shut-down) clears it. A reinstall by the
// watchdog leaves it set.
void SetHooksWanted(bool wanted);

// What a look needs of the desktop: the calls behind it (OpenInputDesktop,
// OpenProcess, token queries) can take their time, so they are made
// without the keyboard path's lock, which every hook call waits for.
struct DesktopLook {
  bool inputDesktopIsOurs = true;
  bool foregroundAboveProgram = false;
};
DesktopLook LookAtDesktop();

// One look, with the system's time of the last input. Unheard input at two
// looks running means the keyboard hook is gone (a hook call pending at the
// first look has been served by the second, and one event that low-level
// hooks never see does not count): it is installed again, and the mouse hook
// too when it was not called since the look before; then it returns true. No
// look counts while the session is locked, another desktop has the input or
// an elevated program's window has the focus: their keys never reach the
// hooks. A hook installed anew is watched from the next look on.
bool WatchHook(std::uint32_t lastInputTick, const DesktopLook& desktop);

// Forgets everything seen so far (start of a test).
void ResetHookWatchdog();

}  // namespace tivolen
