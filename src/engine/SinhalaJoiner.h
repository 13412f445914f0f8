// The zero-width joiner in Sinhala words. Unicode's Sinhala spells the
// yansaya and the rakaransaya with it after the virama (ක්‍ය, ක්‍ර); without
// it the letters show apart. The repaya it could spell too (ර්‍ම), but
// Sinhala text writes the repaya bare (ර්ම), so words typed and offered do.
// Two spellings that differ only by the joiner are one word.
#pragma once

#include <string_view>

#include "engine/Text.h"

namespace tivolen {

// The joiner added between the virama and ය or ර where it is missing, and
// taken out after ර's virama (ර්ය is a repaya too).
Text WithStandardJoiners(std::u16string_view text);

// Whether the two differ at most by joiners.
bool SameButJoiners(std::u16string_view a, std::u16string_view b);

}  // namespace tivolen
