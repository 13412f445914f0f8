// The splash's pause at the end of start-up. Messages that other programs
// send to this thread meanwhile (a request for clipboard data, the system's
// broadcasts) are answered at once rather than left waiting for half a
// second.
#pragma once

#include <windows.h>

namespace tivolen {

// Waits milliseconds while serving the messages sent to this thread. Posted
// messages stay queued for the message loop.
void PauseServingSentMessages(DWORD milliseconds);

}  // namespace tivolen
