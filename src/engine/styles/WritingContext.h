// What a word decoder knows of the writing around the word being typed: the
// words of the sentence so far, and the writer's spelling habits in this
// typing session. A plain value that the everyday style keeps.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/SpellingHabits.h"

namespace tivolen {

struct WritingContext {
  // Words of the sentence kept, the last few, oldest first; empty at a
  // sentence start or when what stands before the word is not known.
  std::vector<Text> sentence;
  // Kept for the typing session, across sentences.
  SpellingHabits habits;
  // Words the writer picked over the first candidate, most recent last,
  // with their letters (small letters).
  struct Pick {
    Text letters;
    Text word;
  };
  std::vector<Pick> picks;

  // The sentence's last word, or empty.
  std::u16string_view PreviousWord() const {
    return sentence.empty() ? std::u16string_view() : std::u16string_view(sentence.back());
  }
  // A word the writer kept (typed past, or picked), with the words that were
  // offered for its letters (none for a word the decoder did not read).
  void Keep(const Text& word, const std::vector<Text>& offered);
  // The same, with the letters the word was typed with: a word picked over
  // the first candidate is remembered for them.
  void Keep(const Text& word, std::u16string_view letters, const std::vector<Text>& offered);
  // The word last picked for these letters, or nullptr.
  const Text* Picked(std::u16string_view letters) const;
  // The sentence is over (or what comes before the next word is unknown);
  // the habits stay.
  void EndSentence() { sentence.clear(); }
};

}  // namespace tivolen
