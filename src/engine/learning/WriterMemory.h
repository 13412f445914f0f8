// What Tivolen learns of its writer in everyday spelling, kept across
// restarts: the word last kept for a run of letters (anywhere, and after a
// given word before it), the spelling habits those picks show, and the
// writer's own words (a word the dictionary lacks,
// chosen twice, or listed by hand in words.txt). Word-level only: letters,
// words, counts and when last used, never longer stretches of text.
//
// Shared by the keyboard path (which learns and reads) and the window
// thread (which writes it to disk); every call takes the lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/SpellingHabits.h"

namespace tivolen {

class WriterMemory {
 public:
  // Picks and words kept together; past it the least used leave first.
  static constexpr std::size_t MaxEntries = 20000;
  // Longer letters or words are not learned: no word is that long.
  static constexpr std::size_t MaxLetters = 40;
  static constexpr std::size_t MaxWordUnits = 48;
  // A word the dictionary lacks becomes the writer's once chosen this often.
  static constexpr std::uint32_t TimesToKnow = 2;

  struct Pick {
    Text word;
    std::uint32_t count = 0;
    std::uint32_t last = 0;  // the clock when last used
  };
  struct Word {
    std::uint32_t chosen = 0;
    std::uint32_t last = 0;
  };

  // Learns from a word the writer kept for letters after `previous` (the
  // word before it, empty when none or unknown), where `offered` are the
  // words offered for them, the first first, and `known` tells whether the
  // dictionary has the word. A word picked over the first is the pick for
  // the letters from now on, anywhere and after `previous`; a pick kept
  // again as first counts once more. Nothing is learned while learning is off.
  void Learn(const Text& word, std::u16string_view letters, const std::vector<Text>& offered,
             bool known, std::u16string_view previous = {});
  // The writer erased the letters and typed the word again otherwise (with
  // the exact keys): it is the pick for those letters, as a digit's would be.
  void LearnRetyped(const Text& word, std::u16string_view letters, std::u16string_view previous);
  // The word last kept for these letters (any case) after `previous`, else
  // the word last kept for them anywhere, if any.
  std::optional<Text> Picked(std::u16string_view letters, std::u16string_view previous = {}) const;
  // The pick for the letters anywhere, with how often it was used.
  std::optional<Pick> PickFor(std::u16string_view letters) const;
  SpellingHabits Habits() const;
  // The writer's words: chosen often enough, or listed in words.txt.
  std::vector<Text> Words() const;
  bool IsWritersWord(std::u16string_view word) const;

  // Forgets what was learned about word: the picks of it, and the word as
  // the writer's (a listed word stays listed).
  void Forget(std::u16string_view word);
  // Forgets everything learned; the listed words stay.
  void ForgetAll();
  // The words of words.txt (each a Sinhala word), replacing any listed before.
  void SetListedWords(std::vector<Text> words);

  void SetLearning(bool on);
  bool Learning() const;
  // Grows with every change of what is learned; a writer compares it with
  // the value it last wrote.
  std::uint64_t Changes() const;
  // Grows whenever Words() may have changed; a reader keeps what it made of
  // them until it does.
  std::uint64_t WordsChanges() const;

  // The state as kept in the file (learning and the listed words aside).
  struct State {
    std::uint32_t clock = 0;
    SpellingHabits habits;
    std::map<Text, Pick> picks;  // by small letters
    // By the word before (a Sinhala word) and small letters.
    std::map<std::pair<Text, Text>, Pick> after;
    std::map<Text, Word> words;  // chosen at least once
    std::size_t Entries() const { return picks.size() + after.size() + words.size(); }
  };
  State Snapshot() const;
  // Takes over a state read from the file, capped.
  void Restore(State state);

 private:
  void Evict();  // holds the lock

  mutable std::mutex lock_;
  State state_;
  std::vector<Text> listed_;
  bool learning_ = true;
  std::uint64_t changes_ = 0;
  std::uint64_t wordsChanges_ = 0;
};

// Letters as the memory keys them: A-Z made small.
Text SmallLetters(std::u16string_view letters);
// A word the memory may keep as the writer's: Sinhala letters (and the
// joiner) only, starting with a letter that may start a word.
bool IsSinhalaWord(std::u16string_view word);

}  // namespace tivolen
