// Which typing style the keyboard path types a word with: the exact-keys
// style (the language file) or, when the user chose everyday spelling and
// its decoder is there, the everyday style. A word keeps the style it began
// with, so a decoder that arrives mid-word takes over at the next word.
#pragma once

#include <memory>

#include "engine/styles/EverydayStyle.h"
#include "engine/styles/TypingStyle.h"
#include "engine/styles/WordDecoder.h"
#include "input/PasswordFocus.h"
#include "settings/Options.h"

namespace tivolen {

// The typing styles' share of the keyboard path's state (InputState.h holds
// the one instance). A plain value, so that a typing session can be copied.
struct TypingStyles {
  Spelling spelling = Spelling::Exact;
  // The everyday style's word, its context and its decoder.
  EverydayStyle everyday;
  // The word being typed is the everyday style's.
  bool everydayWord = false;
  // The helper window lists the everyday word's candidates.
  bool candidatesShown = false;
  // The word is typed into a password field: no list, and nothing learned.
  bool password = false;
  // What tells a password field (PasswordFocus.h).
  PasswordFocus passwordFocus;
};

// The style of the word being typed; for a new word, the style it starts in.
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
