// Windows removes a low-level hook without telling the program when a call
// overruns its time limit; the program would then look switched on and see no
// key. The watchdog notices that the system has had input while none of the
// program's hooks was called, and installs the hooks again. The program calls
// WatchHook from a timer about once a second; the decision is portable so
// that the simulated desktop can test it.
#pragma once

#include <cstdint>

namespace tivolen {

// Called at the start of every call of one of the program's hook procedures.
void NoteHookCalled();

// Whether the user wants the hooks installed: InstallHook sets it, RemoveHook
// (the main window's "Turn Off", shut-down) clears it. A reinstall by the
// watchdog leaves it set.
void SetHooksWanted(bool wanted);

// One look, with the system's time of the last input (GetLastInputInfo).
// New input at two looks running with no hook call since the first means the
// hooks are gone: a hook call that was pending at the first look has been
// served by the second, and a single event that low-level hooks never see
// (Wine sends some of its own) does not count. Then RemoveHook and
// InstallHook run, and it returns true. A hook installed anew (by this or by
// the user) is watched from the next look on, so reinstalls are at least
// three looks apart.
bool WatchHook(std::uint32_t lastInputTick);

// Forgets everything seen so far (start of a test).
void ResetHookWatchdog();

}  // namespace tivolen
