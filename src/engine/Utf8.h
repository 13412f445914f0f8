// UTF-8 <-> UTF-16, for file names on systems that name files in UTF-8 and
// for the command-line tools.
#pragma once

#include <string>
#include <string_view>

#include "engine/Global.h"

namespace tivolen {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
Text Utf8ToText(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string TextToUtf8(const Text& text);

}  // namespace tivolen
