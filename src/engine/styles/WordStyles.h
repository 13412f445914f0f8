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
  // The word is typed into a password field.
  bool password = false;

  // No word is being typed in either style.
  bool BetweenWords() const { return !TheExactStyle().InWord() && !everyday.InWord(); }
  // The style of the word being typed; for a new word, the style it starts
  // in. fieldIsPassword() is asked only when a word starts in everyday
  // spelling. In a password field the same keys must type the same password
  // whatever was learned and with any model: the exact keys type it, and
  // nothing of it is listed or learned.
  template <typename FieldIsPassword>
  TypingStyle& ForLetter(FieldIsPassword&& fieldIsPassword) {
    if (BetweenWords()) {
      const bool everydayChosen = spelling == Spelling::Everyday && everyday.Ready();
      password = everydayChosen && fieldIsPassword();
      everydayWord = everydayChosen && !password;
    }
    return OfWord();
  }
  // The style of the word being typed (the exact-keys style when none is).
  TypingStyle& OfWord() {
    if (everydayWord) return everyday;
    return TheExactStyle();
  }
  // The everyday word being typed turned out to be in a password field: it
  // goes on in the exact keys, and teaches nothing. The edit puts their
  // reading of its letters in place of what the window shows for it.
  WordEdit MakePasswordWord();
  // The word is over in every style; what it put in the window stays.
  void EndWord(WordEnd how) {
    TheExactStyle().EndWord(how);
    everyday.EndWord(how);
    everydayWord = false;
  }
  // Whether the everyday word's list may be shown.
  bool WantsList() const { return everydayWord && everyday.InWord(); }
};

}  // namespace tivolen
