// The keyboard path's typing styles (engine/styles/WordStyles.h has the
// choice of style for a word) and the helper window that lists their words.
#pragma once

#include <memory>

#include "engine/styles/WordDecoder.h"
#include "engine/styles/WordStyles.h"
#include "settings/Options.h"

namespace tivolen {

// InputState.h holds the keyboard path's one TypingStyles.

// The style of the word being typed; for a new word, the style it starts in
// (in a password field, the exact keys).
TypingStyle& StyleForLetter();
// The style of the word being typed (the exact-keys style when none is).
TypingStyle& StyleOfWord();

// The user's choice of spelling; takes effect at the next word. Like every
// change of the keyboard path's state, called on the hook thread (the main
// window posts it there).
void SetSpelling(Spelling spelling);
// Whether the everyday list offers whole words the letters begin (on by
// default); takes effect at the next letter.
void SetCompleteWords(bool on);
// The everyday style's decoder, once loaded (nullptr: none); the everyday
// word being typed, if any, ends.
void SetEverydayDecoder(std::shared_ptr<const WordDecoder> decoder);

// Whether the helper window of Sinhala mode is there and showing.
bool HelperShowing();
// Hands the word's candidates to the helper window, or takes them away
// when the word has none. In everyday spelling with the helper on, a helper
// window comes with the first word however Sinhala mode was reached (at
// start, by the smart switch or the toggle key); never in a password field.
void ShowWordCandidates();

}  // namespace tivolen
