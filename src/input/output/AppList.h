// A list of applications in a plain text file beside the program, so that
// users can add one: each line names an application by the file name of its
// program ("process Teams.exe"), by the window class of its main window
// ("class Viewer") or, where a list takes them, by the window class of the
// control that has the keyboard focus ("focus Chrome_WidgetWin_1"). A file
// that is not such a list (missing, unreadable, too big, another kind of
// line, characters other than ASCII) is not read at all, and the list's
// built-in entries count instead.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

// Limits past which a file counts as damaged.
inline constexpr std::size_t AppListMaxBytes = 16 * 1024;
inline constexpr std::size_t AppListMaxEntries = 200;
inline constexpr std::size_t AppListMaxNameLength = 256;

struct AppListEntry {
  enum class By { Process, Class, Focus };
  By by = By::Process;
  Text name;
};
using AppList = std::vector<AppListEntry>;

// Reads and parses the file (through the Os); nothing when it is missing or
// damaged, or holds "focus" lines where focusLines is false. Called at
// start-up, never in the hook.
std::optional<AppList> ReadAppList(const Text& path, bool focusLines);

// What a window is, for matching against a list.
struct AppFacts {
  Text process;      // the program's file name
  Text windowClass;  // of the top-level window
  Text focusClass;   // of the control with the keyboard focus
};
// Whether an entry of the list names it; names compare without regard to case.
bool ListNames(const AppList& list, const AppFacts& facts);
bool SameName(const Text& a, const Text& b);

}  // namespace tivolen
