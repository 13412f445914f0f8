// How a word the lexicon need not have (one of the writer's own) fits the
// letters typed: the cheapest way its symbols spell them, by the same
// spelling costs as the lexicon's words. The writer's words are matched
// all at once through a trie of their symbols, as the lexicon's are: a
// beginning they share is matched once, and a beginning the letters cannot
// spell ends the search below it.
#include <algorithm>
#include <map>
#include <string>

#include "engine/SinhalaJoiner.h"
#include "engine/ThreadScratch.h"
#include "engine/everyday/Model.h"

namespace tivolen::everyday {

namespace {

// No word is longer; longer input matches nothing.
constexpr std::size_t MaxSymbols = 64;
constexpr std::size_t MaxLetters = 64;
// Words looked at below a node whose beginning the letters spell: a bound
// on the work of a short beginning that thousands of words share.
constexpr std::size_t MaxBegunBelow = 64;

// The letters made small; empty when one is not a Latin letter.
std::string LowerLetters(std::u16string_view letters) {
  std::string lower;
  lower.reserve(letters.size());
  for (const char16_t c : letters) {
    if (c >= u'a' && c <= u'z') {
      lower += static_cast<char>(c);
    } else if (c >= u'A' && c <= u'Z') {
      lower += static_cast<char>(c - u'A' + 'a');
    } else {
      return {};
    }
  }
  return lower;
}

// cost[i]: the cheapest way the symbols so far spell the first i letters;
// next: the same with one symbol more.
void Step(const Model& model, Symbol symbol, std::string_view letters, const float* cost,
          float* next) {
  const std::size_t n = letters.size();
  std::fill(next, next + n + 1, NoCost);
  for (std::size_t i = 0; i <= n; ++i) {
    if (cost[i] == NoCost) continue;
    for (const Spelling* sp = model.SpellingsBegin(symbol); sp != model.SpellingsEnd(symbol);
         ++sp) {
      if (i + sp->length > n || letters.compare(i, sp->length, sp->letters, sp->length) != 0)
        continue;
      next[i + sp->length] = std::min(next[i + sp->length], cost[i] + sp->cost);
    }
  }
}

struct TrieMatch {
  const Model& model;
  const WordTrie& trie;
  std::string_view letters;
  float bound;
  bool completing;
  std::vector<float>& costs;  // a row of letters.size() + 1 a depth
  std::vector<WordFit>& spelled;
  std::vector<std::pair<float, std::int32_t>>& begun;

  // The words below a node (not the node's own) as begun at cost.
  void AddBelow(std::uint32_t node, float cost) {
    std::size_t taken = 0;
    auto& stack = ThreadScratch<std::vector<std::uint32_t>, struct StackScratch>();
    stack.assign(1, node);
    while (!stack.empty() && taken < MaxBegunBelow) {
      const WordTrie::Node& here = trie.Nodes()[stack.back()];
      const bool own = stack.back() == node;
      stack.pop_back();
      if (!own && here.word >= 0) {
        begun.emplace_back(cost, here.word);
        ++taken;
      }
      for (std::uint32_t c = here.firstChild; c < here.firstChild + here.childCount; ++c)
        stack.push_back(c);
    }
  }

  void Walk(std::uint32_t node, std::size_t depth) {
    const std::size_t n = letters.size();
    const WordTrie::Node& here = trie.Nodes()[node];
    const float* cost = costs.data() + depth * (n + 1);
    float* next = costs.data() + (depth + 1) * (n + 1);
    for (std::uint32_t c = here.firstChild; c < here.firstChild + here.childCount; ++c) {
      const WordTrie::Node& child = trie.Nodes()[c];
      Step(model, child.symbol, letters, cost, next);
      // Spelling costs only add up: past the bound, nothing below fits.
      if (*std::min_element(next, next + n + 1) > bound) continue;
      if (next[n] <= bound) {
        if (child.word >= 0)
          spelled.push_back({trie.Words()[static_cast<std::size_t>(child.word)], next[n]});
        if (completing) AddBelow(c, next[n]);
      }
      Walk(c, depth + 1);
    }
  }
};

}  // namespace

WordTrie::WordTrie(const std::vector<Text>& words) {
  struct Building {
    std::map<Symbol, std::uint32_t> children;
    std::int32_t word = -1;
  };
  std::vector<Building> building(1);
  std::vector<Symbol> symbols;
  for (const Text& word : words) {
    symbols.clear();
    AppendSymbols(word, symbols);
    if (symbols.empty() || symbols.size() > MaxSymbols) continue;
    std::uint32_t at = 0;
    for (const Symbol s : symbols) {
      auto it = building[at].children.find(s);
      if (it == building[at].children.end()) {
        const auto added = static_cast<std::uint32_t>(building.size());
        building.emplace_back();
        it = building[at].children.emplace(s, added).first;
      }
      at = it->second;
    }
    if (building[at].word < 0) {
      building[at].word = static_cast<std::int32_t>(words_.size());
      words_.push_back(word);
    }
  }
  // Breadth first, so that a node's children lie together.
  std::vector<std::uint32_t> order{0};
  nodes_.push_back({0, 0, 0, building[0].word});
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Building& b = building[order[i]];
    nodes_[i].firstChild = static_cast<std::uint32_t>(nodes_.size());
    nodes_[i].childCount = static_cast<std::uint32_t>(b.children.size());
    for (const auto& [symbol, child] : b.children) {
      nodes_.push_back({0, 0, symbol, building[child].word});
      order.push_back(child);
    }
  }
}

void MatchWords(const Model& model, const WordTrie& trie, std::u16string_view letters, float bound,
                std::size_t completionLimit, std::vector<WordFit>& spelled,
                std::vector<WordFit>& begun) {
  spelled.clear();
  begun.clear();
  const std::string lower = LowerLetters(letters);
  const std::size_t n = lower.size();
  if (n == 0 || n > MaxLetters || trie.Nodes().size() <= 1) return;
  auto& costs = ThreadScratch<std::vector<float>, struct CostsScratch>();
  auto& below = ThreadScratch<std::vector<std::pair<float, std::int32_t>>, struct BelowScratch>();
  costs.assign((MaxSymbols + 1) * (n + 1), NoCost);
  costs[0] = 0;
  below.clear();
  TrieMatch{model, trie, lower, bound, completionLimit > 0, costs, spelled, below}.Walk(0, 0);
  std::sort(spelled.begin(), spelled.end(), [](const WordFit& a, const WordFit& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.word < b.word;
  });
  // A word begun along two paths counts at its best fit; one the letters
  // spell whole is no completion.
  std::sort(below.begin(), below.end());
  for (const auto& [cost, word] : below) {
    if (begun.size() == completionLimit) break;
    const Text& text = trie.Words()[static_cast<std::size_t>(word)];
    const auto same = [&](const WordFit& f) { return f.word == text; };
    if (std::none_of(begun.begin(), begun.end(), same) &&
        std::none_of(spelled.begin(), spelled.end(), same))
      begun.push_back({text, cost});
  }
}

bool Knows(const Model& model, std::u16string_view word) {
  return model.Find(word) >= 0 || model.Find(WithStandardJoiners(word)) >= 0;
}

float SpellingCost(const Model& model, std::u16string_view letters, std::u16string_view word) {
  const std::string lower = LowerLetters(letters);
  auto& symbols = ThreadScratch<std::vector<Symbol>, struct SymbolsScratch>();
  symbols.clear();
  AppendSymbols(word, symbols);
  const std::size_t n = lower.size();
  if (symbols.empty() || n == 0 || n > MaxLetters || symbols.size() > MaxSymbols) return NoCost;
  // cost[i]: the cheapest way the symbols so far spell the first i letters.
  auto& cost = ThreadScratch<std::vector<float>, struct CostScratch>();
  auto& next = ThreadScratch<std::vector<float>, struct NextScratch>();
  cost.assign(n + 1, NoCost);
  next.assign(n + 1, NoCost);
  cost[0] = 0;
  for (const Symbol s : symbols) {
    Step(model, s, lower, cost.data(), next.data());
    std::swap(cost, next);
    // Most words part with the letters at their first symbols.
    if (std::all_of(cost.begin(), cost.end(), [](float c) { return c == NoCost; })) return NoCost;
  }
  return cost[n];
}

}  // namespace tivolen::everyday
