// Applications whose Backspace erases a whole letter cluster instead of one
// unit, named by the process's file name or the window class of their
// top-level window. The list lives in a plain text file beside the program
// (AppList.h), so that users can add an application; without it the
// built-in list counts.
#pragma once

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// The file beside the program.
inline const Text ClusterAppsFileName = u"cluster-backspace.txt";

// Reads the list (through the Os); returns false, keeping the built-in list,
// when the file is missing or damaged. Called at start-up, never in the hook.
bool LoadClusterApps(const Text& path);
// Back to the built-in list (for a new start and tests).
void UseBuiltInClusterApps();

// Whether the window's application erases a cluster per Backspace. The
// answer for the last window asked is kept.
bool ErasesClusters(WindowHandle window);

}  // namespace tivolen
