// One Tivolen per user session. The first copy holds a mutex named in the
// session's namespace for as long as it runs (the system lets go of it when
// the process ends, however it ends); a second start finds it held, brings
// the first copy's main window forward, from the tray too, and ends. A
// window could not decide it: a copy still starting has none yet.
#pragma once

#include <windows.h>

namespace tivolen {

// Takes the session's mutex. False when another copy holds it: that copy
// has been asked to come forward, and this one is to end.
bool FirstCopyInSession();

// The message a second start posts to the first copy's main window: show
// yourself, in front of the user.
UINT ComeForwardMessage();
// Lets a copy at a lower integrity level (not run as administrator) post it
// to window, the main window of a copy that is.
void AcceptComeForward(HWND window);

}  // namespace tivolen
