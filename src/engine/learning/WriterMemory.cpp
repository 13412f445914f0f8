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
                         const std::vector<Text>& offered, bool known) {
  if (word.empty() || letters.empty() || offered.empty()) return;
  if (letters.size() > MaxLetters || word.size() > MaxWordUnits) return;
  const std::lock_guard guard(lock_);
  if (!learning_) return;
  const bool picked = word != offered.front();
  const Text key = SmallLetters(letters);
  bool changed = false;
  const std::uint32_t now = ++state_.clock;
  if (picked) {
    state_.habits.Learn(word, offered);
    Pick& pick = state_.picks[key];
    pick.count = pick.word == word ? pick.count + 1 : 1;
    pick.word = word;
    pick.last = now;
    changed = true;
  } else if (auto it = state_.picks.find(key);
             it != state_.picks.end() && it->second.word == word) {
    // Kept as offered first again: the pick is still the writer's.
    ++it->second.count;
    it->second.last = now;
    changed = true;
  }
  // A word the dictionary lacks counts each time it is chosen; once it is
  // the writer's, each use keeps it.
  if (!known && IsSinhalaWord(word)) {
    auto it = state_.words.find(word);
    if (picked || it != state_.words.end()) {
      Word& w = state_.words[word];
      ++w.chosen;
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

std::optional<Text> WriterMemory::Picked(std::u16string_view letters) const {
  const std::lock_guard guard(lock_);
  const auto it = state_.picks.find(SmallLetters(letters));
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
  const std::size_t before = state_.picks.size() + state_.words.size();
  std::erase_if(state_.picks, [&](const auto& entry) { return entry.second.word == word; });
  state_.words.erase(Text(word));
  if (state_.picks.size() + state_.words.size() != before) ++changes_;
}

void WriterMemory::ForgetAll() {
  const std::lock_guard guard(lock_);
  state_ = State();
  ++changes_;
}

void WriterMemory::SetListedWords(std::vector<Text> words) {
  const std::lock_guard guard(lock_);
  listed_ = std::move(words);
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

WriterMemory::State WriterMemory::Snapshot() const {
  const std::lock_guard guard(lock_);
  return state_;
}

void WriterMemory::Restore(State state) {
  const std::lock_guard guard(lock_);
  state_ = std::move(state);
  Evict();
}

void WriterMemory::Evict() {
  std::size_t count = state_.picks.size() + state_.words.size();
  if (count <= MaxEntries) return;
  // The least used first: fewest uses, then longest unused.
  struct Entry {
    std::uint32_t count;
    std::uint32_t last;
    bool pick;
    Text key;
  };
  std::vector<Entry> entries;
  entries.reserve(count);
  for (const auto& [key, p] : state_.picks) entries.push_back({p.count, p.last, true, key});
  for (const auto& [key, w] : state_.words) entries.push_back({w.chosen, w.last, false, key});
  const std::size_t excess = count - MaxEntries;
  std::nth_element(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(excess - 1),
                   entries.end(), [](const Entry& a, const Entry& b) {
                     return std::tie(a.count, a.last) < std::tie(b.count, b.last);
                   });
  for (std::size_t i = 0; i < excess; ++i) {
    if (entries[i].pick)
      state_.picks.erase(entries[i].key);
    else
      state_.words.erase(entries[i].key);
  }
}

}  // namespace tivolen
