// The language file picked in the main window's file list, for the next start.
#pragma once

#include <optional>

#include "engine/Text.h"

namespace tivolen {

// The part of path after its last backslash, when it is shorter than 20
// units (the settings record holds 20 bytes of name); nothing otherwise.
std::optional<Text> LanguageFileNameFromPath(const Text& path);

}  // namespace tivolen
