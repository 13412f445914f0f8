// The seam between the keyboard path and the ways of turning letters into
// Sinhala. A typing style takes the letters of the word being typed one by
// one and answers with what to erase before the caret and what to type; the
// keyboard path applies that to the focused window. The exact-keys style
// (the language file) and the everyday style (a dictionary decoder) sit
// behind this one shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

// What one key changes in the window: erase `erase` units before the caret,
// then type `text`. Erasing always comes first.
struct WordEdit {
  std::int32_t erase = 0;
  Text text;

  bool Empty() const { return erase <= 0 && text.empty(); }
  bool operator==(const WordEdit&) const = default;
};

// How a word ends.
enum class WordEnd {
  // Space, Enter, punctuation: the word stays as typed and is the previous
  // word of the next one.
  Kept,
  // A mark that ends a sentence: the next word starts a sentence.
  SentenceEnd,
  // The caret may have moved, or something was typed elsewhere: nothing
  // around the next word is known.
  Forgotten,
};

class TypingStyle {
 public:
  virtual ~TypingStyle() = default;

  // A letter (the text of one key, one or two units) added to the word.
  virtual WordEdit AddLetter(const Text& letter) = 0;
  // Backspace: takes the word's last letter back. No value when the style
  // leaves Backspace to the window (nothing to take back).
  virtual std::optional<WordEdit> TakeBackLetter() = 0;
  // The words the user can pick for the letters so far, best first, the one
  // in the window first; empty when the style offers no choice.
  virtual const std::vector<Text>& Candidates() const = 0;
  // Replaces the word with candidate `index` (0 is the first) and ends it.
  // No value when there is no such candidate.
  virtual std::optional<WordEdit> Pick(std::size_t index) = 0;
  // Whether letters of a word have been typed since the word last ended.
  virtual bool InWord() const = 0;
  // The word is over; what is in the window stays.
  virtual void EndWord(WordEnd how) = 0;
};

}  // namespace tivolen
