// What a word decoder knows of the writing around the word being typed: the
// words of the sentence so far, and what was learned of the writer (the
// spelling habits, the words picked for letters, the writer's own words),
// kept across restarts. A plain value that the everyday style keeps; copies
// share the writer's memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/learning/WriterMemory.h"
#include "engine/styles/SpellingHabits.h"

namespace tivolen {

struct WritingContext {
  // Words of the sentence kept, the last few, oldest first; empty at a
  // sentence start or when what stands before the word is not known.
  std::vector<Text> sentence;
  // Never null.
  std::shared_ptr<WriterMemory> memory = std::make_shared<WriterMemory>();

  // The sentence's last word, or empty.
  std::u16string_view PreviousWord() const {
    return sentence.empty() ? std::u16string_view() : std::u16string_view(sentence.back());
  }
  // A word that now stands before the next one.
  void Keep(const Text& word);
  // The same, learning from it: `letters` it was typed with, `offered` the
  // words offered for them (none for a word the decoder did not read).
  void Keep(const Text& word, std::u16string_view letters, const std::vector<Text>& offered);
  // The word last picked for these letters after the word before, else anywhere.
  std::optional<Text> Picked(std::u16string_view letters) const {
    return memory->Picked(letters, PreviousWord());
  }
  SpellingHabits Habits() const { return memory->Habits(); }
  // The sentence is over (or what comes before the next word is unknown);
  // what was learned stays.
  void EndSentence() { sentence.clear(); }
};

}  // namespace tivolen
