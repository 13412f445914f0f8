// How a character typed after a word ends it, the same for every front end.
#pragma once

#include "engine/styles/TypingStyle.h"

namespace tivolen {

// Space and Enter (as '\r' or '\n') and ASCII punctuation keep the word as
// the context of the next one (". ! ?" end the sentence); digits, symbols
// such as @ # $ and anything else start something that is not a sentence's
// next word.
WordEnd HowCharacterEndsWord(char16_t c);

}  // namespace tivolen
