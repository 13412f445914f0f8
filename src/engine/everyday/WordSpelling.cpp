// How a word the lexicon need not have (one of the writer's own) fits the
// letters typed: the cheapest way its symbols spell them, by the same
// spelling costs as the lexicon's words.
#include <algorithm>
#include <string>

#include "engine/ThreadScratch.h"
#include "engine/everyday/Model.h"

namespace tivolen::everyday {

bool Knows(const Model& model, std::u16string_view word) { return model.Find(word) >= 0; }

float SpellingCost(const Model& model, std::u16string_view letters, std::u16string_view word) {
  std::string lower;
  for (const char16_t c : letters) {
    if (c >= u'a' && c <= u'z') {
      lower += static_cast<char>(c);
    } else if (c >= u'A' && c <= u'Z') {
      lower += static_cast<char>(c - u'A' + 'a');
    } else {
      return NoCost;
    }
  }
  auto& symbols = ThreadScratch<std::vector<Symbol>>();
  symbols.clear();
  AppendSymbols(word, symbols);
  const std::size_t n = lower.size();
  if (symbols.empty() || n == 0 || n > 64 || symbols.size() > 64) return NoCost;
  // cost[i]: the cheapest way the symbols so far spell the first i letters.
  auto& cost = ThreadScratch<std::vector<float>, struct SpellingCost>();
  auto& next = ThreadScratch<std::vector<float>, struct SpellingNext>();
  cost.assign(n + 1, NoCost);
  cost[0] = 0;
  for (const Symbol s : symbols) {
    next.assign(n + 1, NoCost);
    for (std::size_t i = 0; i <= n; ++i) {
      if (cost[i] == NoCost) continue;
      for (const Spelling* sp = model.SpellingsBegin(s); sp != model.SpellingsEnd(s); ++sp) {
        if (i + sp->length > n || lower.compare(i, sp->length, sp->letters, sp->length) != 0)
          continue;
        next[i + sp->length] = std::min(next[i + sp->length], cost[i] + sp->cost);
      }
    }
    std::swap(cost, next);
    // Most words part with the letters at their first symbols.
    if (std::all_of(cost.begin(), cost.end(), [](float c) { return c == NoCost; })) return NoCost;
  }
  return cost[n];
}

}  // namespace tivolen::everyday
