// The zero-width joiner in Sinhala words. Unicode's Sinhala spells the
// yansaya, the rakaransaya and the repaya with it after the virama
// (ක්‍ය, ක්‍ර, ර්‍ම); without it the letters show apart. Text typed and
// offered as words is spelled that way, and two spellings that differ only
// by it are one word.
#pragma once

#include <string_view>

#include "engine/Text.h"

namespace tivolen {

// The joiner added between the virama and ය or ර, and between ර's virama
// and the consonant after it, where it is missing.
Text WithStandardJoiners(std::u16string_view text);

// Whether the two differ at most by joiners.
bool SameButJoiners(std::u16string_view a, std::u16string_view b);

}  // namespace tivolen
