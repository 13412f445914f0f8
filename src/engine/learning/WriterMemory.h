// What Tivolen learns of its writer in everyday spelling, kept across
// restarts: the word last kept for a run of letters (anywhere, and after a
// given word before it), the spelling habits those picks show, and the
// writer's own words (a word the dictionary lacks,
// chosen twice, or listed by hand in words.txt). Word-level only: letters,
// words, counts and when last used, never longer stretches of text.
//
// Shared by the keyboard path (which learns and reads) and the thread that
// writes it to disk; every call takes the lock, and none holds it for more
// than a few lookups or a few hundred entries: copying the whole (Snapshot)
// and making room (Trim), which are the writer's, let go of it between
// runs of entries, so a key never waits behind a copy of the memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
  // Picks and words kept together. Past it Trim makes room in one batch,
  // down to TrimmedEntries, the least used first.
  static constexpr std::size_t MaxEntries = 20000;
  static constexpr std::size_t TrimmedEntries = MaxEntries / 10 * 9;
  // Nothing new is learned past this many until Trim has run (a memory that
  // is never written).
  static constexpr std::size_t HardLimit = 2 * MaxEntries;
  // A use counts half as much for eviction for every FadeUses entries
  // learned since (the memory's clock), so that what was used often long
  // ago gives way to what is used now.
  static constexpr std::uint32_t FadeUses = MaxEntries / 10;
  // Entries used within the last ProtectedUses ticks of the clock are never
  // evicted: the pick just learned stays, whatever its count.
  static constexpr std::uint32_t ProtectedUses = (MaxEntries - TrimmedEntries) / 2;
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
  // The caller decides whether the word could be what the letters meant
  // (RetypeTeaches).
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
  // Called after each change, outside the lock, on the thread that made it
  // (the keyboard's too): it must only take note. None by default.
  void OnChange(std::function<void()> listener);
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

    // Every kind of entry, for what treats them all alike (counting,
    // copying, eviction): f is called with the same kind's map of each
    // state given, one kind after another. A new kind of entry goes here.
    template <typename F, typename... States>
    static void ForEachKind(F&& f, States&... states) {
      f(states.picks...);
      f(states.after...);
      f(states.words...);
    }
    std::size_t Entries() const {
      std::size_t n = 0;
      ForEachKind([&](const auto& kind) { n += kind.size(); }, *this);
      return n;
    }
  };
  // A copy of the whole, taken a run of entries at a time (an entry changed
  // meanwhile may be copied as it was: the change is counted and written
  // next time).
  State Snapshot() const;
  // Takes over a state read from the file, trimmed when over the cap.
  void Restore(State state);
  std::size_t Entries() const;
  // Over MaxEntries, evicts down to TrimmedEntries, the least used first
  // (uses fading with age, never an entry used within ProtectedUses, nor
  // one used while it chose); true when it evicted. The writer's: the
  // choice is made on a copy, the lock taken a run of entries at a time.
  bool Trim();
  // Entries copied or evicted under one hold of the lock.
  static constexpr std::size_t EntriesPerHold = 256;

 private:
  // After a change: counted, and the listener to call once the lock is gone.
  std::shared_ptr<const std::function<void()>> ChangedLocked();
  static void Tell(const std::shared_ptr<const std::function<void()>>& listener) {
    if (listener && *listener) (*listener)();
  }

  mutable std::mutex lock_;
  State state_;
  std::vector<Text> listed_;
  bool learning_ = true;
  std::uint64_t changes_ = 0;
  std::uint64_t wordsChanges_ = 0;
  std::shared_ptr<const std::function<void()>> listener_;
};

// Over MaxEntries, moves the least used entries out of state, down to
// TrimmedEntries (uses fading with age, never one used within
// ProtectedUses of state's clock), and returns them.
WriterMemory::State TakeLeastUsed(WriterMemory::State& state);

// How often an entry was used, for eviction.
inline std::uint32_t Uses(const WriterMemory::Pick& pick) { return pick.count; }
inline std::uint32_t Uses(const WriterMemory::Word& word) { return word.chosen; }

// Letters as the memory keys them: A-Z made small.
Text SmallLetters(std::u16string_view letters);
// A word the memory may keep as the writer's: Sinhala letters (and the
// joiner) only, starting with a letter that may start a word.
bool IsSinhalaWord(std::u16string_view word);

}  // namespace tivolen
