// The per-letter incremental step of the exact-keys style.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Text.h"
#include "engine/styles/TypingStyle.h"

namespace tivolen {

// Matches inputBuffer (a letter was just appended) against the table and
// answers with what to erase and type; inputBuffer and emittedLength move
// on with it (a buffer that no key can complete starts again from its last
// letter).
WordEdit TransliterateStep(Text& inputBuffer, std::int32_t& emittedLength);
// The step on the engine's InputBuffer and EmittedLength.
WordEdit TransliterateStep();

// What the exact-keys style leaves in the window when the letters are typed
// as one word.
Text ExactReading(std::u16string_view letters);

}  // namespace tivolen
