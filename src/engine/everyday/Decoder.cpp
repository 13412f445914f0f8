// The candidates for the letters typed: a beam search through the lexicon's
// trie, each symbol spelled by a run of the letters at its spelling cost,
// words ranked by spelling cost plus word cost after the previous word.
#include <algorithm>
#include <cstring>

#include "engine/everyday/Model.h"

namespace tivolen::everyday {

namespace {

// Longer input is read letter by letter only: no word is that long.
constexpr std::size_t MaxSearchLetters = 40;
// A state whose estimate is this far behind the best at its letter is dropped.
constexpr float PruneMargin = 14;

struct State {
  std::uint32_t node;
  float cost;  // spelling cost so far
};

struct Found {
  std::int32_t word;
  float score;
};

// Per thread, so that a letter allocates nothing once the buffers have grown.
struct Scratch {
  std::vector<std::vector<State>> at;
  std::vector<Found> found;
};

float Estimate(const Model& model, const State& s) {
  const DecoderSettings& d = model.Settings();
  return d.channelWeight * s.cost + d.lmWeight * model.Trie()[s.node].bestBelow;
}

// Keeps the best state of each node, then the `beam` best estimates.
void Prune(const Model& model, std::vector<State>& states) {
  std::sort(states.begin(), states.end(), [](const State& a, const State& b) {
    return a.node != b.node ? a.node < b.node : a.cost < b.cost;
  });
  states.erase(std::unique(states.begin(), states.end(),
                           [](const State& a, const State& b) { return a.node == b.node; }),
               states.end());
  const auto beam = static_cast<std::size_t>(model.Settings().beam);
  auto byEstimate = [&](const State& a, const State& b) {
    return Estimate(model, a) < Estimate(model, b);
  };
  if (states.size() > beam) {
    std::nth_element(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(beam),
                     states.end(), byEstimate);
    states.resize(beam);
  }
}

// The words whose spellings give the letters exactly, best first.
void SearchLexicon(const Model& model, std::string_view letters, std::int32_t context,
                   Scratch& scratch) {
  const std::vector<TrieNode>& trie = model.Trie();
  const DecoderSettings& d = model.Settings();
  const std::size_t n = letters.size();
  auto& at = scratch.at;
  if (at.size() < n + 1) at.resize(n + 1);
  for (std::size_t i = 0; i <= n; ++i) at[i].clear();
  at[0].push_back({0, 0});
  for (std::size_t pos = 0; pos <= n; ++pos) {
    std::vector<State>& here = at[pos];
    if (here.empty()) continue;
    Prune(model, here);
    float best = NoCost;
    for (const State& s : here) best = std::min(best, Estimate(model, s));
    const std::size_t silentLimit = here.size() + 4 * static_cast<std::size_t>(d.beam);
    // `here` grows while it is walked: silent symbols stay at this letter.
    for (std::size_t i = 0; i < here.size(); ++i) {
      const State s = here[i];
      const TrieNode& node = trie[s.node];
      for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
        const Symbol symbol = trie[c].symbol;
        for (const Spelling* sp = model.SpellingsBegin(symbol); sp != model.SpellingsEnd(symbol);
             ++sp) {
          const State next{c, s.cost + sp->cost};
          if (sp->length == 0) {
            if (here.size() < silentLimit && Estimate(model, next) <= best + PruneMargin)
              here.push_back(next);
          } else if (pos + sp->length <= n &&
                     std::memcmp(letters.data() + pos, sp->letters, sp->length) == 0) {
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
    found.push_back({word, d.channelWeight * s.cost + d.lmWeight * model.WordCost(context, word)});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.word != b.word ? a.word < b.word : a.score < b.score;
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Found& a, const Found& b) { return a.word == b.word; }),
              found.end());
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.score != b.score ? a.score < b.score : a.word < b.word;
  });
}

char LowerLetter(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char>(c);
  if (c >= u'A' && c <= u'Z') return static_cast<char>(c - u'A' + 'a');
  return 0;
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
    if (!run.empty()) out += Reading(model, run);
    run.clear();
    out += c;
  }
  if (!run.empty()) out += Reading(model, run);
  return out;
}

}  // namespace

std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             std::u16string_view previousWord, std::size_t limit) {
  std::vector<Text> out;
  if (letters.empty() || limit == 0) return out;
  std::string lower;
  lower.reserve(letters.size());
  for (const char16_t c : letters) {
    const char letter = LowerLetter(c);
    if (letter == 0) return {MixedReading(model, letters)};
    lower += letter;
  }
  const Text reading = Reading(model, lower);
  if (lower.size() <= MaxSearchLetters) {
    thread_local Scratch scratch;
    SearchLexicon(model, lower, model.Context(previousWord), scratch);
    // The last place goes to the reading, for a word the lexicon lacks.
    const std::size_t words = std::min(scratch.found.size(), limit > 1 ? limit - 1 : limit);
    for (std::size_t i = 0; i < words; ++i) out.emplace_back(model.Word(scratch.found[i].word));
    if (out.size() < limit && std::find(out.begin(), out.end(), reading) == out.end())
      out.push_back(reading);
    for (std::size_t i = words; i < scratch.found.size() && out.size() < limit; ++i) {
      Text word(model.Word(scratch.found[i].word));
      if (word != reading) out.push_back(std::move(word));
    }
  }
  if (out.empty()) out.push_back(reading);
  return out;
}

}  // namespace tivolen::everyday
