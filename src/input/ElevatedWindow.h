// Windows of elevated (administrator) programs. While one has the focus,
// Windows passes none of its keys to the program's hook and drops every key
// the program injects: Sinhala cannot be typed there. The tray says so with a
// picture and a tooltip of its own, nothing waits to be typed into that
// window, and keys held meanwhile are forgotten, since their releases happen
// where the hook cannot hear them.
#pragma once

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// The tray picture (icon file) and tooltip while such a window has the focus.
inline const Text UnreachablePicture = u"admin";
inline const Text UnreachableTip = u"Tivolen cannot type into administrator windows";

// Called whenever another window comes to the foreground.
void CheckForegroundWindow(WindowHandle window);

}  // namespace tivolen
