// The splash's pause at the end of start-up. The keyboard hook is installed
// by then, and the system calls it through this thread's messages: a plain
// Sleep would leave every key pressed meanwhile waiting, and a long enough
// wait makes the system drop the hook.
#pragma once

#include <windows.h>

namespace tivolen {

// Waits milliseconds while serving the messages sent to this thread (the
// hook calls among them). Posted messages stay queued for the message loop.
void PauseServingHookCalls(DWORD milliseconds);

}  // namespace tivolen
