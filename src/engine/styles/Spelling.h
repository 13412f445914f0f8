// The two ways of typing a word: the language file's exact keys (the
// default) or everyday spelling, words from the dictionary.
#pragma once

#include <cstdint>

namespace tivolen {

enum class Spelling : std::uint8_t { Exact, Everyday };

}  // namespace tivolen
