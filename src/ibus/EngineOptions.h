// The Linux engine's options, kept in options.ini under the user's config
// folder in the same text as the Windows program's (engine/OptionsText.h).
#pragma once

#include <string>

#include "engine/styles/Spelling.h"

namespace tivolen::ibus {

struct EngineOptions {
  Spelling spelling = Spelling::Exact;
  bool learn = true;
  bool complete = true;
};

// The options the file names; the defaults for what it does not say, or
// when it is missing, unreadable or too large.
EngineOptions LoadEngineOptions(const std::string& path);
// Writes the options into the file, keeping its other lines; false when it
// could not. Never throws.
bool SaveEngineOptions(const std::string& path, const EngineOptions& options);

}  // namespace tivolen::ibus
