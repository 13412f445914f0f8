// Which typing style a word is typed with: the exact-keys style (the
// language file) or, when the writer chose everyday spelling and its
// decoder is there, the everyday style. A word keeps the style it began
// with, so a decoder that arrives mid-word takes over at the next word.
// Every front end (the Windows key path, the Linux engine) keeps one of
// these per word being typed.
#pragma once

#include "engine/styles/EverydayStyle.h"
#include "engine/styles/ExactStyle.h"
#include "engine/styles/Spelling.h"
#include "engine/styles/TypingStyle.h"

namespace tivolen {

// A plain value, so that a typing session can be copied.
struct TypingStyles {
  Spelling spelling = Spelling::Exact;
  // The everyday style's word, its context and its decoder.
  EverydayStyle everyday;
  // The word being typed is the everyday style's.
  bool everydayWord = false;
  // The front end shows the everyday word's candidates.
  bool candidatesShown = false;
  // The word is typed into a password field: no list, and nothing learned.
  bool password = false;

  // The style of the word being typed; for a new word, the style it starts
  // in. fieldIsPassword() is asked only when an everyday word starts.
  template <typename FieldIsPassword>
  TypingStyle& ForLetter(FieldIsPassword&& fieldIsPassword) {
    if (!TheExactStyle().InWord() && !everyday.InWord()) {
      everydayWord = spelling == Spelling::Everyday && everyday.Ready();
      // What is typed into a password field is not the writer's to learn from.
      password = everydayWord && fieldIsPassword();
      everyday.SetLearningHere(!password);
    }
    return OfWord();
  }
  // The style of the word being typed (the exact-keys style when none is).
  TypingStyle& OfWord() {
    if (everydayWord) return everyday;
    return TheExactStyle();
  }
  // The word is over in every style; what it put in the window stays.
  void EndWord(WordEnd how) {
    TheExactStyle().EndWord(how);
    everyday.EndWord(how);
    everydayWord = false;
  }
  // Whether the everyday word's list may be shown.
  bool WantsList() const { return everydayWord && everyday.InWord() && !password; }
};

}  // namespace tivolen
