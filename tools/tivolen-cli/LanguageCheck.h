// Finds the defects of a language file that the program itself would only
// show as wrong typing (or a message box at start-up): duplicate keys, keys
// that can never be typed, outputs that force the clipboard, numbers that are
// not numbers, exclusions that exclude nothing, and lines that are never read.
#pragma once

#include <string>
#include <vector>

#include "engine/Text.h"

namespace tivolen::cli {

struct Finding {
  int line = 0;  // 1-based line of the file; 0 when no single line is to blame
  std::string message;
};

// Reads the file with the program's own reader, which keeps each entry's
// line, checks it against the program's limits and installs its table, which
// is the one that is checked (typing each key's letters through
// TransliterateStep). Leaves the engine's globals as that load left them.
// Throws FileError when the file cannot be read.
std::vector<Finding> CheckLanguageFile(const Text& path);

}  // namespace tivolen::cli
