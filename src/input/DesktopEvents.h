// The desktop around the keyboard: a locked session, the secure desktop of
// Ctrl+Alt+Del and UAC prompts, and windows of elevated programs. In all of
// them keys are pressed and released where the hook cannot hear them, so the
// record of held keys is forgotten whenever the program comes back, and Caps
// Lock is read again.
#pragma once

#include "platform/Os.h"

namespace tivolen {

// What the Os calls for every DesktopEvent (see Os::WatchDesktop).
void OnDesktopEvent(DesktopEvent event);

// True while the keyboard's input goes where the program cannot follow it:
// a locked session, another desktop, an elevated program in the foreground.
bool InputOutOfReach();

}  // namespace tivolen
