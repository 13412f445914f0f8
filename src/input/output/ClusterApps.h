// Applications whose Backspace erases a whole letter cluster instead of one
// unit, named by the process's file name or the window class of their
// top-level window. The list lives in a plain text file beside the program,
// so that users can add an application; without it (missing, unreadable,
// too big or not the plain list it should be) the built-in list counts.
#pragma once

#include <cstddef>

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// The file beside the program.
inline const Text ClusterAppsFileName = u"cluster-backspace.txt";
// Limits past which a file counts as damaged.
inline constexpr std::size_t ClusterAppsMaxBytes = 16 * 1024;
inline constexpr std::size_t ClusterAppsMaxEntries = 200;
inline constexpr std::size_t ClusterAppsMaxNameLength = 256;

// Reads the list (through the Os); returns false, keeping the built-in list,
// when the file is missing or damaged. Called at start-up, never in the hook.
bool LoadClusterApps(const Text& path);
// Back to the built-in list (for a new start and tests).
void UseBuiltInClusterApps();

// Whether the window's application erases a cluster per Backspace. The
// answer for the last window asked is kept.
bool ErasesClusters(WindowHandle window);

}  // namespace tivolen
