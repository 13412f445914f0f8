#include "engine/learning/WriterMemory.h"

#include <algorithm>
#include <cmath>
#include <thread>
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

namespace {

// Between two runs of entries under the lock: a mutex is not fair, and a
// key waiting for it would otherwise lose it to the next run again.
void LetWaitersIn() { std::this_thread::yield(); }

// The entry for key, made when missing unless the memory is at its hard
// limit (nullptr then).
template <typename Map, typename Key>
auto* Slot(Map& map, const Key& key, std::size_t entries) {
  const auto it = map.find(key);
  if (it != map.end()) return &it->second;
  return entries >= WriterMemory::HardLimit ? nullptr : &map[key];
}

// The word kept for a pick's letters (one more use of it, or a new pick);
// false for no entry (the memory at its hard limit).
bool KeepPick(WriterMemory::Pick* pick, const Text& word, std::uint32_t now) {
  if (!pick) return false;
  pick->count = pick->word == word ? pick->count + 1 : 1;
  pick->word = word;
  pick->last = now;
  return true;
}

}  // namespace

void WriterMemory::Learn(const Text& word, std::u16string_view letters,
                         const std::vector<Text>& offered, bool known,
                         std::u16string_view previous) {
  if (word.empty() || letters.empty() || offered.empty()) return;
  if (letters.size() > MaxLetters || word.size() > MaxWordUnits) return;
  std::shared_ptr<const std::function<void()>> listener;
  {
    const std::lock_guard guard(lock_);
    if (!learning_) return;
    const bool picked = word != offered.front();
    const Text key = SmallLetters(letters);
    // Only a Sinhala word before is kept with a pick: it stands in the file
    // as it is, and is what tells ඒක from එක.
    const bool withPrevious = IsSinhalaWord(previous);
    bool changed = false;
    const std::uint32_t now = ++state_.clock;
    const auto keep = [&](Pick* pick) { changed = KeepPick(pick, word, now) || changed; };
    if (picked) {
      state_.habits.Learn(word, offered);
      keep(Slot(state_.picks, key, state_.Entries()));
      if (withPrevious) keep(Slot(state_.after, std::pair(Text(previous), key), state_.Entries()));
    } else {
      // Kept as offered first again: a pick that stood is still the writer's.
      if (auto it = state_.picks.find(key); it != state_.picks.end() && it->second.word == word)
        keep(&it->second);
      if (withPrevious) {
        const auto it = state_.after.find({Text(previous), key});
        if (it != state_.after.end() && it->second.word == word) keep(&it->second);
      }
    }
    // A word the dictionary lacks counts each time it is chosen; once it is
    // the writer's, each use keeps it.
    if (!known && IsSinhalaWord(word)) {
      const bool there = state_.words.count(word) != 0;
      if (picked || there) {
        if (Word* w = Slot(state_.words, word, state_.Entries())) {
          if (++w->chosen == TimesToKnow) ++wordsChanges_;
          w->last = now;
          changed = true;
        }
      }
    }
    if (changed) {
      listener = ChangedLocked();
    } else {
      --state_.clock;
    }
  }
  Tell(listener);
}

void WriterMemory::LearnRetyped(const Text& word, std::u16string_view letters,
                                std::u16string_view previous) {
  if (word.empty() || letters.empty() || letters.size() > MaxLetters || word.size() > MaxWordUnits)
    return;
  std::shared_ptr<const std::function<void()>> listener;
  {
    const std::lock_guard guard(lock_);
    if (!learning_) return;
    const Text key = SmallLetters(letters);
    const std::uint32_t now = ++state_.clock;
    bool changed = false;
    const auto keep = [&](Pick* pick) { changed = KeepPick(pick, word, now) || changed; };
    keep(Slot(state_.picks, key, state_.Entries()));
    if (IsSinhalaWord(previous))
      keep(Slot(state_.after, std::pair(Text(previous), key), state_.Entries()));
    if (changed) {
      listener = ChangedLocked();
    } else {
      --state_.clock;
    }
  }
  Tell(listener);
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
  std::shared_ptr<const std::function<void()>> listener;
  {
    const std::lock_guard guard(lock_);
    const std::size_t before = state_.Entries();
    const auto same = [&](const auto& entry) { return entry.second.word == word; };
    std::erase_if(state_.picks, same);
    std::erase_if(state_.after, same);
    if (state_.words.erase(Text(word)) != 0) ++wordsChanges_;
    if (state_.Entries() != before) listener = ChangedLocked();
  }
  Tell(listener);
}

void WriterMemory::ForgetAll() {
  std::shared_ptr<const std::function<void()>> listener;
  {
    const std::lock_guard guard(lock_);
    state_ = State();
    ++wordsChanges_;
    listener = ChangedLocked();
  }
  Tell(listener);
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

void WriterMemory::OnChange(std::function<void()> listener) {
  auto shared =
      listener ? std::make_shared<const std::function<void()>>(std::move(listener)) : nullptr;
  const std::lock_guard guard(lock_);
  listener_ = std::move(shared);
}

std::shared_ptr<const std::function<void()>> WriterMemory::ChangedLocked() {
  ++changes_;
  return listener_;
}

WriterMemory::State WriterMemory::Snapshot() const {
  State copy;
  State::ForEachKind(
      [&](auto& to, const auto& from) {
        // Each run starts after the last key copied, wherever the entries
        // around it went meanwhile.
        for (bool more = true; more; LetWaitersIn()) {
          const std::lock_guard guard(lock_);
          auto it = to.empty() ? from.begin() : from.upper_bound(to.rbegin()->first);
          for (std::size_t n = 0; n < EntriesPerHold && it != from.end(); ++n, ++it)
            to.emplace_hint(to.end(), *it);
          more = it != from.end();
        }
      },
      copy, state_);
  // Last: the clock is then no older than any entry copied.
  const std::lock_guard guard(lock_);
  copy.clock = state_.clock;
  copy.habits = state_.habits;
  return copy;
}

void WriterMemory::Restore(State state) {
  TakeLeastUsed(state);
  const std::lock_guard guard(lock_);
  state_ = std::move(state);
  ++wordsChanges_;
}

std::size_t WriterMemory::Entries() const {
  const std::lock_guard guard(lock_);
  return state_.Entries();
}

bool WriterMemory::Trim() {
  if (Entries() <= MaxEntries) return false;
  State copy = Snapshot();
  const State gone = TakeLeastUsed(copy);
  if (gone.Entries() == 0) return false;
  State::ForEachKind(
      [&](auto& live, const auto& leaving) {
        for (auto it = leaving.begin(); it != leaving.end(); LetWaitersIn()) {
          const std::lock_guard guard(lock_);
          for (std::size_t n = 0; n < EntriesPerHold && it != leaving.end(); ++n, ++it) {
            // One used since the copy stays.
            const auto at = live.find(it->first);
            if (at != live.end() && at->second.last == it->second.last) live.erase(at);
          }
        }
      },
      state_, gone);
  if (!gone.words.empty()) {
    const std::lock_guard guard(lock_);
    ++wordsChanges_;
  }
  return true;
}

WriterMemory::State TakeLeastUsed(WriterMemory::State& state) {
  using State = WriterMemory::State;
  State gone;
  const std::size_t count = state.Entries();
  if (count <= WriterMemory::MaxEntries) return gone;
  // Each entry that may go, by its uses faded with its age, then by when it
  // was last used; `at` counts the entries in ForEachKind's order, which the
  // taking below walks again.
  struct Mark {
    float weight;
    std::uint32_t last;
    std::uint32_t at;
  };
  std::vector<Mark> marks;
  marks.reserve(count);
  const std::uint32_t clock = state.clock;
  std::uint32_t at = 0;
  State::ForEachKind(
      [&](const auto& kind) {
        for (const auto& entry : kind) {
          const std::uint32_t last = entry.second.last;
          const std::uint32_t age = clock > last ? clock - last : 0;
          if (age >= WriterMemory::ProtectedUses) {
            const float faded =
                std::exp2(-static_cast<float>(age) / static_cast<float>(WriterMemory::FadeUses));
            marks.push_back({static_cast<float>(Uses(entry.second)) * faded, last, at});
          }
          ++at;
        }
      },
      state);
  const std::size_t excess = std::min(count - WriterMemory::TrimmedEntries, marks.size());
  if (excess == 0) return gone;
  std::nth_element(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(excess - 1),
                   marks.end(), [](const Mark& a, const Mark& b) {
                     return std::tie(a.weight, a.last, a.at) < std::tie(b.weight, b.last, b.at);
                   });
  std::vector<std::uint32_t> leaving(excess);
  for (std::size_t i = 0; i < excess; ++i) leaving[i] = marks[i].at;
  std::sort(leaving.begin(), leaving.end());
  auto next = leaving.begin();
  at = 0;
  State::ForEachKind(
      [&](auto& kind, auto& taken) {
        for (auto it = kind.begin(); it != kind.end(); ++at) {
          if (next != leaving.end() && *next == at) {
            auto node = kind.extract(it++);
            taken.insert(taken.end(), std::move(node));
            ++next;
          } else {
            ++it;
          }
        }
      },
      state, gone);
  return gone;
}

}  // namespace tivolen
