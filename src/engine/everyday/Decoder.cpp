// The candidates for the letters typed: a beam search through the lexicon's
// trie, each symbol spelled by a run of the letters at its spelling cost,
// words ranked by spelling cost plus word cost after the previous word. A
// word may also be two lexicon words written as one (ඔයාගන්න, පැත්තෙද), as
// chat writes them, at a cost.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/SinhalaJoiner.h"
#include "engine/ThreadScratch.h"
#include "engine/everyday/Model.h"

namespace tivolen::everyday {

namespace {

// Longer input is read letter by letter only: no word is that long.
constexpr std::size_t MaxSearchLetters = 40;
// A state whose estimate is this far behind the best at its letter is dropped.
constexpr float PruneMargin = 14;
constexpr std::int32_t NoWord = -1;
// The best words that the writer's habits may move.
constexpr std::size_t HabitWords = 24;
// Completions: after this many letters; from this many of the likeliest
// trie nodes that spell the letters; no more than this much less likely
// (in the decoder's score) than the best reading of the letters.
constexpr std::size_t MinCompletionLetters = 4;
constexpr std::size_t CompletionNodes = 8;
constexpr float CompletionMargin = 6;
// A completion is worth a digit when it is this many units longer than the
// reading shown; each unit more moves it up by the gain weight.
constexpr float MinCompletionGain = 2;
constexpr float CompletionGainWeight = 0.3f;

struct State {
  std::uint32_t node;
  std::int32_t first;  // the first word of two written as one, or NoWord
  float cost;          // spelling cost so far
  float firstCost;     // the first word's weighted word cost and the joining cost
};

struct Found {
  std::int32_t first;
  std::int32_t word;
  float spelling;  // the letter-by-letter spelling cost
  float score;
};

// Per thread, so that a letter allocates nothing once the buffers have grown.
struct Scratch {
  std::vector<std::vector<State>> at;
  std::vector<Found> found;
};

bool Matches(std::string_view letters, std::size_t pos, const Spelling& sp) {
  if (pos + sp.length > letters.size()) return false;
  for (std::size_t i = 0; i < sp.length; ++i)
    if (letters[pos + i] != sp.letters[i]) return false;
  return true;
}

float Estimate(const Model& model, const State& s) {
  const DecoderSettings& d = model.Settings();
  return d.channelWeight * s.cost + d.lmWeight * model.Trie()[s.node].bestBelow + s.firstCost;
}

bool SamePath(const State& a, const State& b) { return a.node == b.node && a.first == b.first; }

// Keeps the best state of each path, then the `beam` best estimates.
void Prune(const Model& model, std::vector<State>& states) {
  std::sort(states.begin(), states.end(), [](const State& a, const State& b) {
    if (a.node != b.node) return a.node < b.node;
    if (a.first != b.first) return a.first < b.first;
    return a.cost + a.firstCost < b.cost + b.firstCost;
  });
  states.erase(std::unique(states.begin(), states.end(), SamePath), states.end());
  const auto beam = static_cast<std::size_t>(model.Settings().beam);
  if (states.size() > beam) {
    std::nth_element(
        states.begin(), states.begin() + static_cast<std::ptrdiff_t>(beam), states.end(),
        [&](const State& a, const State& b) { return Estimate(model, a) < Estimate(model, b); });
    states.resize(beam);
  }
}

// The words whose spellings give the letters exactly, best first.
void SearchLexicon(const Model& model, std::string_view letters, const WordContext& context,
                   Scratch& scratch) {
  const std::vector<TrieNode>& trie = model.Trie();
  const DecoderSettings& d = model.Settings();
  const std::size_t n = letters.size();
  auto& at = scratch.at;
  if (at.size() < n + 1) at.resize(n + 1);
  for (std::size_t i = 0; i <= n; ++i) at[i].clear();
  at[0].push_back({0, NoWord, 0, 0});
  for (std::size_t pos = 0; pos <= n; ++pos) {
    std::vector<State>& here = at[pos];
    if (here.empty()) continue;
    Prune(model, here);
    float best = NoCost;
    for (const State& s : here) best = std::min(best, Estimate(model, s));
    const std::size_t silentLimit = here.size() + 4 * static_cast<std::size_t>(d.beam);
    // The symbols worth trying: silent ones, and those spelled from this letter on.
    const std::uint32_t wanted = (1u << 26) | (pos < n ? 1u << (letters[pos] - 'a') : 0u);
    // `here` grows while it is walked: silent symbols stay at this letter.
    for (std::size_t i = 0; i < here.size(); ++i) {
      const State s = here[i];
      const TrieNode& node = trie[s.node];
      // A whole word with letters left over: a second word may follow it.
      if (node.word >= 0 && s.first == NoWord && pos < n && pos >= 2) {
        const State next{0, node.word, s.cost,
                         d.lmWeight * model.WordCost(context, node.word) + d.joinCost};
        if (here.size() < silentLimit && Estimate(model, next) <= best + PruneMargin)
          here.push_back(next);
      }
      for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
        const Symbol symbol = trie[c].symbol;
        if ((model.SpellingLetters(symbol) & wanted) == 0) continue;
        for (const Spelling* sp = model.SpellingsBegin(symbol); sp != model.SpellingsEnd(symbol);
             ++sp) {
          const State next{c, s.first, s.cost + sp->cost, s.firstCost};
          if (sp->length == 0) {
            if (here.size() < silentLimit && Estimate(model, next) <= best + PruneMargin)
              here.push_back(next);
          } else if (Matches(letters, pos, *sp)) {
            at[pos + sp->length].push_back(next);
          }
        }
      }
    }
  }
  auto& found = scratch.found;
  found.clear();
  for (const State& s : at[n]) {
    const std::int32_t word = trie[s.node].word;
    if (word < 0) continue;
    // The joining and the first word's cost go into the score below.
    found.push_back({s.first, word, s.cost, s.firstCost});
  }
  // Words people typed with exactly these letters, found or not.
  const auto [typedBegin, typedEnd] = model.TypedAs(letters);
  for (const TypedWord* t = typedBegin; t != typedEnd; ++t)
    found.push_back({NoWord, t->word, NoCost, 0});
  // And typed with an a more, which these letters leave out.
  const auto [shortBegin, shortEnd] = model.TypedWithoutA(letters);
  for (const TypedWord* t = shortBegin; t != shortEnd; ++t)
    found.push_back({NoWord, t->word, NoCost, 0});
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.word != b.word) return a.word < b.word;
    return a.spelling + a.score < b.spelling + b.score;
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Found& a, const Found& b) {
                            return a.first == b.first && a.word == b.word;
                          }),
              found.end());
  for (Found& f : found) {
    if (f.first != NoWord) {
      f.score += d.channelWeight * f.spelling + d.lmWeight * model.WordCost(f.first, f.word);
      // Chat runs words together, but a vowel letter after a consonant is
      // more often a misreading (ආකාරයක්ඒ for akarayake).
      const std::u16string_view second = model.Word(f.word);
      if (IsIndependentVowel(static_cast<Symbol>(second.front() - 0x0D80)))
        f.score += d.innerVowelCost;
      continue;
    }
    // The spelling model mixes the letter-by-letter spellings with the share
    // of the word's typings that used these letters.
    float typedShare = 0;
    for (const TypedWord* t = typedBegin; t != typedEnd; ++t)
      if (t->word == f.word) typedShare += t->count / model.TypedTotal(f.word);
    for (const TypedWord* t = shortBegin; t != shortEnd; ++t)
      if (t->word == f.word) typedShare += t->count / model.TypedTotal(f.word);
    typedShare = std::min(typedShare, 1.0f);
    const float p = d.typedShare * typedShare + (1 - d.typedShare) * std::exp(-f.spelling);
    f.score = d.channelWeight * -std::log(p) + d.lmWeight * model.WordCost(context, f.word);
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.score != b.score) return a.score < b.score;
    return a.first != b.first ? a.first < b.first : a.word < b.word;
  });
}

// Words that differ only in how a habit spells them (කරන්නේ/කරන්නෙ) trade
// places the way the writer leans, by the decoder's habit weight times the
// lean; the best of them keeps the best one's score, so that no other word
// loses its place to them.
void FollowHabits(const Model& model, const SpellingHabits& habits, std::vector<Found>& found) {
  const float weight = model.Settings().habitWeight;
  if (weight == 0 || !habits.Any()) return;
  const std::size_t n = std::min(found.size(), HabitWords);
  auto& keys = ThreadScratch<std::vector<Text>, struct HabitKeys>();
  auto& sides = ThreadScratch<std::vector<int>, struct HabitSides>();
  auto& leaned = ThreadScratch<std::vector<float>, struct HabitLeans>();
  keys.resize(n);
  sides.resize(n);
  leaned.resize(n);
  bool moved = false;
  for (std::size_t h = 0; h < HabitCount; ++h) {
    const auto habit = static_cast<Habit>(h);
    const float lean = habits.Lean(habit);
    if (lean == 0) continue;
    for (std::size_t i = 0; i < n; ++i) {
      // Two words written as one keep their place.
      const std::u16string_view word = model.Word(found[i].word);
      sides[i] = found[i].first == NoWord ? HabitSide(habit, word) : 0;
      if (sides[i] != 0) keys[i] = HabitKey(habit, word);
      leaned[i] = found[i].score - weight * lean * static_cast<float>(sides[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (sides[i] == 0) continue;
      // The words of i's group, i the first of them: both sides, or none.
      float best = found[i].score;
      float bestLeaned = leaned[i];
      bool bothSides = false;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (sides[j] == 0 || keys[j] != keys[i]) continue;
        bothSides = bothSides || sides[j] != sides[i];
        best = std::min(best, found[j].score);
        bestLeaned = std::min(bestLeaned, leaned[j]);
      }
      if (!bothSides) continue;
      for (std::size_t j = i; j < n; ++j) {
        if (sides[j] == 0 || keys[j] != keys[i]) continue;
        found[j].score = best + (leaned[j] - bestLeaned);
        sides[j] = 0;
      }
      moved = true;
    }
  }
  if (moved)
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.score < b.score; });
}

char LowerLetter(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char>(c);
  if (c >= u'A' && c <= u'Z') return static_cast<char>(c - u'A' + 'a');
  return 0;
}

// The reading of a run of letters of any length: a long run in pieces, so
// that a held-down key costs no more per letter than a word.
Text LongReading(const Model& model, std::string_view letters) {
  Text out;
  for (std::size_t i = 0; i < letters.size(); i += MaxSearchLetters)
    out += Reading(model, letters.substr(i, MaxSearchLetters)).text;
  return out;
}

// The reading of input that holds other characters than letters: each run of
// letters read, everything else as typed.
Text MixedReading(const Model& model, std::u16string_view input) {
  Text out;
  std::string run;
  for (const char16_t c : input) {
    const char letter = LowerLetter(c);
    if (letter != 0) {
      run += letter;
      continue;
    }
    if (!run.empty()) out += LongReading(model, run);
    run.clear();
    out += c;
  }
  if (!run.empty()) out += LongReading(model, run);
  return out;
}

// Two spellings that differ only by the joiner are one word: the first,
// with its joiners, stands for both.
bool Listed(const std::vector<Text>& out, const Text& text) {
  return std::any_of(out.begin(), out.end(),
                     [&](const Text& listed) { return SameButJoiners(listed, text); });
}

void AddUnique(std::vector<Text>& out, Text text) {
  if (!Listed(out, text)) out.push_back(std::move(text));
}

// The word with the least word cost at or below a trie node: down the
// child that holds it, every time.
std::int32_t BestWordBelow(const Model& model, std::uint32_t node) {
  const std::vector<TrieNode>& trie = model.Trie();
  for (;;) {
    const TrieNode& here = trie[node];
    if (here.word >= 0 && model.WordCost(-1, here.word) <= here.bestBelow) return here.word;
    std::uint32_t next = node;
    for (std::uint32_t c = here.firstChild; c < here.firstChild + here.childCount; ++c)
      if (next == node || trie[c].bestBelow < trie[next].bestBelow) next = c;
    if (next == node) return here.word;
    node = next;
  }
}

// Whole words below the trie nodes that spell all the letters: from each of
// the likeliest nodes, the likeliest word below each of its children. A
// completion is scored as a word read from the letters (what they spelled,
// then the word's cost after the sentence so far) and kept when it is not
// much less likely than the best reading.
void Complete(const Model& model, std::size_t letterCount, const WordContext& context,
              Scratch& scratch, float bestScore, const std::vector<Text>& readings,
              std::size_t limit, std::vector<Text>& completions) {
  const std::vector<TrieNode>& trie = model.Trie();
  const DecoderSettings& d = model.Settings();
  std::vector<State>& ends = scratch.at[letterCount];
  std::sort(ends.begin(), ends.end(), [&](const State& a, const State& b) {
    return Estimate(model, a) < Estimate(model, b);
  });
  struct Completion {
    std::int32_t word;
    float score;
  };
  auto& found = ThreadScratch<std::vector<Completion>>();
  found.clear();
  const auto shownLength = static_cast<float>(readings.empty() ? 0 : readings.front().size());
  std::size_t looked = 0;
  for (const State& s : ends) {
    if (s.first != NoWord) continue;
    if (looked++ == CompletionNodes) break;
    const TrieNode& node = trie[s.node];
    for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
      if (trie[c].bestBelow == NoCost) continue;
      const std::int32_t word = BestWordBelow(model, c);
      if (word < 0) continue;
      const float score = d.channelWeight * s.cost + d.lmWeight * model.WordCost(context, word);
      if (score > bestScore + CompletionMargin) continue;
      // A longer word saves more keys: worth more of a place in the list.
      const auto longer = static_cast<float>(model.Word(word).size()) - shownLength;
      if (longer >= MinCompletionGain)
        found.push_back({word, score - CompletionGainWeight * longer});
    }
  }
  std::sort(found.begin(), found.end(), [](const Completion& a, const Completion& b) {
    return a.score != b.score ? a.score < b.score : a.word < b.word;
  });
  for (const Completion& c : found) {
    if (completions.size() == limit) break;
    Text word(model.Word(c.word));
    if (!Listed(readings, word)) AddUnique(completions, std::move(word));
  }
}

}  // namespace

std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             std::u16string_view previousWord, std::size_t limit) {
  WritingContext context;
  if (!previousWord.empty()) context.sentence.emplace_back(previousWord);
  return Candidates(model, letters, context, limit);
}

std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             const WritingContext& context, std::size_t limit) {
  std::vector<Text> none;
  return Candidates(model, letters, context, limit, 0, none);
}

std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             const WritingContext& context, std::size_t limit,
                             std::size_t completionLimit, std::vector<Text>& completions) {
  completions.clear();
  std::vector<Text> out;
  if (letters.empty() || limit == 0) return out;
  std::string lower;
  lower.reserve(letters.size());
  for (const char16_t c : letters) {
    const char letter = LowerLetter(c);
    if (letter == 0) return {MixedReading(model, letters)};
    lower += letter;
  }
  if (lower.size() > MaxSearchLetters) return {LongReading(model, lower)};
  ReadingResult reading = Reading(model, lower);
  reading.text = WithStandardJoiners(reading.text);
  Scratch& scratch = ThreadScratch<Scratch>();
  const WordContext wordContext = model.Context(context.sentence);
  SearchLexicon(model, lower, wordContext, scratch);
  FollowHabits(model, context.Habits(), scratch.found);
  // Words of the lexicon (alone or two written as one) come first, best
  // first; the reading, which is no word of it, after them, in the last
  // place if need be, so that a name or a new word is one choice away.
  for (const Found& f : scratch.found) {
    if (out.size() == limit) break;
    Text word(f.first == NoWord ? Text() : Text(model.Word(f.first)));
    word += model.Word(f.word);
    AddUnique(out, std::move(word));
  }
  if (!Listed(out, reading.text)) {
    if (out.size() == limit) out.pop_back();
    out.push_back(reading.text);
  }
  if (completionLimit > 0 && lower.size() >= MinCompletionLetters) {
    // The best reading's score: a word's, or the letter-by-letter reading's
    // as a word the lexicon lacks (its spellings, and how unlike a word it is).
    const DecoderSettings& d = model.Settings();
    const float best = scratch.found.empty() ? d.channelWeight * reading.spelling +
                                                   d.lmWeight * (d.unknownCost + reading.shape)
                                             : scratch.found.front().score;
    Complete(model, lower.size(), wordContext, scratch, best, out, completionLimit, completions);
  }
  return out;
}

}  // namespace tivolen::everyday
