#include "engine/learning/WriterMemory.h"

#include <algorithm>
#include <tuple>

namespace tivolen {

namespace {

bool Contains(const std::vector<Text>& list, std::u16string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

Text SmallLetters(std::u16string_view letters) {
  Text out(letters);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

bool IsSinhalaWord(std::u16string_view word) {
  if (word.empty() || word.size() > WriterMemory::MaxWordUnits) return false;
  // A word starts with a consonant or an independent vowel.
  const char16_t first = word.front();
  if (first < 0x0D85 || first > 0x0DC6) return false;
  for (const char16_t c : word)
    if (!((c >= 0x0D81 && c <= 0x0DF4) || c == 0x200D)) return false;
  return true;
}

void WriterMemory::Learn(const Text& word, std::u16string_view letters,
                         const std::vector<Text>& offered, bool known,
                         std::u16string_view previous) {
  if (word.empty() || letters.empty() || offered.empty()) return;
  if (letters.size() > MaxLetters || word.size() > MaxWordUnits) return;
  const std::lock_guard guard(lock_);
  if (!learning_) return;
  const bool picked = word != offered.front();
  const Text key = SmallLetters(letters);
  // Only a Sinhala word before is kept with a pick: it stands in the file
  // as it is, and is what tells ඒක from එක.
  const bool withPrevious = IsSinhalaWord(previous);
  bool changed = false;
  const std::uint32_t now = ++state_.clock;
  const auto keep = [&](Pick& pick) {
    pick.count = pick.word == word ? pick.count + 1 : 1;
    pick.word = word;
    pick.last = now;
    changed = true;
  };
  if (picked) {
    state_.habits.Learn(word, offered);
    keep(state_.picks[key]);
    if (withPrevious) keep(state_.after[{Text(previous), key}]);
  } else {
    // Kept as offered first again: a pick that stood is still the writer's.
    if (auto it = state_.picks.find(key); it != state_.picks.end() && it->second.word == word)
      keep(it->second);
    if (withPrevious) {
      const auto it = state_.after.find({Text(previous), key});
      if (it != state_.after.end() && it->second.word == word) keep(it->second);
    }
  }
  // A word the dictionary lacks counts each time it is chosen; once it is
  // the writer's, each use keeps it.
  if (!known && IsSinhalaWord(word)) {
    auto it = state_.words.find(word);
    if (picked || it != state_.words.end()) {
      Word& w = state_.words[word];
      if (++w.chosen == TimesToKnow) ++wordsChanges_;
      w.last = now;
      changed = true;
    }
  }
  if (changed) {
    Evict();
    ++changes_;
  } else {
    --state_.clock;
  }
}

void WriterMemory::LearnRetyped(const Text& word, std::u16string_view letters,
                                std::u16string_view previous) {
  if (word.empty() || letters.empty() || letters.size() > MaxLetters || word.size() > MaxWordUnits)
    return;
  const std::lock_guard guard(lock_);
  if (!learning_) return;
  const Text key = SmallLetters(letters);
  const std::uint32_t now = ++state_.clock;
  const auto keep = [&](Pick& pick) {
    pick.count = pick.word == word ? pick.count + 1 : 1;
    pick.word = word;
    pick.last = now;
  };
  keep(state_.picks[key]);
  if (IsSinhalaWord(previous)) keep(state_.after[{Text(previous), key}]);
  Evict();
  ++changes_;
}

std::optional<Text> WriterMemory::Picked(std::u16string_view letters,
                                         std::u16string_view previous) const {
  const std::lock_guard guard(lock_);
  const Text key = SmallLetters(letters);
  if (!previous.empty()) {
    const auto it = state_.after.find({Text(previous), key});
    if (it != state_.after.end()) return it->second.word;
  }
  const auto it = state_.picks.find(key);
  if (it == state_.picks.end()) return std::nullopt;
  return it->second.word;
}

std::optional<WriterMemory::Pick> WriterMemory::PickFor(std::u16string_view letters) const {
  const std::lock_guard guard(lock_);
  const auto it = state_.picks.find(SmallLetters(letters));
  if (it == state_.picks.end()) return std::nullopt;
  return it->second;
}

SpellingHabits WriterMemory::Habits() const {
  const std::lock_guard guard(lock_);
  return state_.habits;
}

std::vector<Text> WriterMemory::Words() const {
  const std::lock_guard guard(lock_);
  std::vector<Text> out = listed_;
  for (const auto& [word, w] : state_.words)
    if (w.chosen >= TimesToKnow && !Contains(out, word)) out.push_back(word);
  return out;
}

bool WriterMemory::IsWritersWord(std::u16string_view word) const {
  const std::lock_guard guard(lock_);
  if (Contains(listed_, word)) return true;
  const auto it = state_.words.find(Text(word));
  return it != state_.words.end() && it->second.chosen >= TimesToKnow;
}

void WriterMemory::Forget(std::u16string_view word) {
  const std::lock_guard guard(lock_);
  const std::size_t before = state_.Entries();
  const auto same = [&](const auto& entry) { return entry.second.word == word; };
  std::erase_if(state_.picks, same);
  std::erase_if(state_.after, same);
  if (state_.words.erase(Text(word)) != 0) ++wordsChanges_;
  if (state_.Entries() != before) ++changes_;
}

void WriterMemory::ForgetAll() {
  const std::lock_guard guard(lock_);
  state_ = State();
  ++changes_;
  ++wordsChanges_;
}

void WriterMemory::SetListedWords(std::vector<Text> words) {
  const std::lock_guard guard(lock_);
  listed_ = std::move(words);
  ++wordsChanges_;
}

void WriterMemory::SetLearning(bool on) {
  const std::lock_guard guard(lock_);
  learning_ = on;
}

bool WriterMemory::Learning() const {
  const std::lock_guard guard(lock_);
  return learning_;
}

std::uint64_t WriterMemory::Changes() const {
  const std::lock_guard guard(lock_);
  return changes_;
}

std::uint64_t WriterMemory::WordsChanges() const {
  const std::lock_guard guard(lock_);
  return wordsChanges_;
}

WriterMemory::State WriterMemory::Snapshot() const {
  const std::lock_guard guard(lock_);
  return state_;
}

void WriterMemory::Restore(State state) {
  const std::lock_guard guard(lock_);
  state_ = std::move(state);
  Evict();
  ++wordsChanges_;
}

void WriterMemory::Evict() {
  const std::size_t count = state_.Entries();
  if (count <= MaxEntries) return;
  // The least used first: fewest uses, then longest unused.
  enum class Kind { Anywhere, After, Own };
  struct Entry {
    std::uint32_t count;
    std::uint32_t last;
    Kind kind;
    const void* key;
  };
  std::vector<Entry> entries;
  entries.reserve(count);
  for (const auto& [key, p] : state_.picks)
    entries.push_back({p.count, p.last, Kind::Anywhere, &key});
  for (const auto& [key, p] : state_.after) entries.push_back({p.count, p.last, Kind::After, &key});
  for (const auto& [key, w] : state_.words) entries.push_back({w.chosen, w.last, Kind::Own, &key});
  const std::size_t excess = count - MaxEntries;
  std::nth_element(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(excess - 1),
                   entries.end(), [](const Entry& a, const Entry& b) {
                     return std::tie(a.count, a.last) < std::tie(b.count, b.last);
                   });
  // Copies of the keys: erasing an entry frees its key.
  std::vector<Text> picks;
  std::vector<std::pair<Text, Text>> after;
  std::vector<Text> words;
  for (std::size_t i = 0; i < excess; ++i) {
    switch (entries[i].kind) {
      case Kind::Anywhere:
        picks.push_back(*static_cast<const Text*>(entries[i].key));
        break;
      case Kind::After:
        after.push_back(*static_cast<const std::pair<Text, Text>*>(entries[i].key));
        break;
      case Kind::Own:
        words.push_back(*static_cast<const Text*>(entries[i].key));
        break;
    }
  }
  for (const Text& key : picks) state_.picks.erase(key);
  for (const auto& key : after) state_.after.erase(key);
  for (const Text& key : words) state_.words.erase(key);
  if (!words.empty()) ++wordsChanges_;
}

}  // namespace tivolen
