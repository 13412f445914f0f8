// Windows that get the key route whatever the setting. Consoles and
// terminals read a paste asynchronously, so keys typed after it can reach
// them first, and the Backspaces of the next syllable erase the wrong text;
// remote-desktop and virtual-machine clients hand the clipboard to the other
// machine some time later, or not at all. Unicode key events reach all of
// them in order. They are known by their window class or by the file name of
// their program; the lists are in KeyRouteApps.cpp.
#pragma once

#include "platform/Os.h"

namespace tivolen {

// Whether text for this window goes by Unicode key events only.
bool NeedsKeyRoute(WindowHandle window);

// Forgets the window last looked up (tests).
void ResetKeyRouteApps();

}  // namespace tivolen
