/*
 * Builds the tables that the decoder searches, and answers its lookups. Sorted word lists are
 * merged into one numbering, counts become costs (negative natural logarithms), the words become a
 * trie of symbols, and the spellings are indexed by symbol and by letter. The constructor runs the
 * builders in a fixed order, since later ones read what earlier ones filled. The lookups after
 * that change nothing and mostly search sorted arrays. A word's number is its rank in UTF-16
 * order, which the search for words, the pair and triple tables and the trie all rest on.
 */
#include "engine/everyday/Model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

namespace tivolen::everyday {

namespace {

// A symbol is the letter's distance from U+0D80, so U+0DCF gives 0x4F.
constexpr Symbol VowelSignAa = 0x4F;   // ා
constexpr Symbol VowelSignAe = 0x50;   // ැ
constexpr Symbol VowelSignAee = 0x51;  // ෑ

// The order of the arguments matters for a NaN: std::max(low, value) keeps low when the comparison
// fails, so a NaN ends as low instead of passing through.
float Clamp(double value, double low, double high) {
  return static_cast<float>(std::min(high, std::max(low, value)));
}

}  // namespace

Model::Model(std::vector<WordList> sources, const SpellingTable& spelling) {
  const SpellingTable& t = spelling;
  // Each parameter is held to a range that the formulas can take. unigramAdd stays above 0, so
  // that a word counted 0 times still has a finite cost, and beam stays at least 1, since a beam
  // of 0 would leave the decoder no state to go on from.
  settings_.channelWeight = Clamp(t.Param("channel_weight", 1), 0, 100);
  settings_.lmWeight = Clamp(t.Param("lm_weight", 1), 0, 100);
  settings_.dropCost = Clamp(t.Param("drop_cost", 4), 0, 100);
  settings_.discount = Clamp(t.Param("discount", 0.7), 0, 1000);
  settings_.unigramAdd = Clamp(t.Param("unigram_add", 0.1), 1e-6, 1000);
  settings_.beam = static_cast<int>(Clamp(t.Param("beam", 64), 1, 4096));
  settings_.typedShare = Clamp(t.Param("typed_share", 0.5), 0, 1);
  settings_.unknownCost = Clamp(t.Param("unknown_cost", 8), 0, 1000);
  settings_.joinCost = Clamp(t.Param("join_cost", 8), 0, 1000);
  settings_.typedPrior = Clamp(t.Param("typed_prior", 0), 0, 1e6);
  settings_.habitWeight = Clamp(t.Param("habit_weight", 0), 0, 100);
  settings_.innerVowelCost = Clamp(t.Param("inner_vowel_cost", 0), 0, 100);
  settings_.tripleDiscount = Clamp(t.Param("triple_discount", 0.7), 0, 1000);

  // ids[s][i] is the merged number of word i of source s. MergeWords has to come first, as it
  // hands out the numbers; BuildTrie reads the unigram costs from BuildScores, BuildTyped looks
  // words up with Find, and BuildReading walks the ranges laid out by BuildSpellings.
  std::vector<std::vector<std::uint32_t>> ids;
  MergeWords(sources, ids);
  BuildScores(sources, ids);
  BuildTriples(sources, ids);
  sources = {};  // before the trie takes its share of memory
  ids = {};
  BuildTrie();
  BuildTyped(spelling);
  BuildSpellings(spelling);
  BuildReading(spelling);
}

// Merges the sources side by side, so each must hold its words in ascending order. A word found in
// several sources gets one number and the sum of its counts: with a 3, c 1 in one source and a 2,
// b 4 in the other, the result is a 5, b 4, c 1, and the ids are {0, 2} and {0, 1}.
void Model::MergeWords(const std::vector<WordList>& sources,
                       std::vector<std::vector<std::uint32_t>>& ids) {
  ids.assign(sources.size(), {});
  std::vector<std::size_t> next(sources.size(), 0);
  // One entry more than there are words: word i runs from start[i] to start[i + 1].
  words_.start.assign(1, 0);
  while (true) {
    // The least word not yet taken from any source.
    std::u16string_view least;
    bool any = false;
    for (std::size_t s = 0; s < sources.size(); ++s) {
      if (next[s] == sources[s].size()) continue;
      const std::u16string_view w = sources[s].Word(next[s]);
      if (!any || w < least) least = w;
      any = true;
    }
    if (!any) break;
    const auto id = static_cast<std::uint32_t>(words_.count.size());
    float count = 0;
    for (std::size_t s = 0; s < sources.size(); ++s) {
      if (next[s] == sources[s].size() || sources[s].Word(next[s]) != least) continue;
      count += sources[s].count[next[s]];
      ids[s].push_back(id);
      ++next[s];
    }
    words_.text += least;
    words_.start.push_back(static_cast<std::uint32_t>(words_.text.size()));
    words_.count.push_back(count);
  }
}

// Fills the cost of each word alone, then the word pairs as rows: the second words that follow
// word v stand at pairStart_[v] up to pairStart_[v + 1], ascending, with their counts beside them.
// Row n belongs to the sentence start.
void Model::BuildScores(const std::vector<WordList>& sources,
                        const std::vector<std::vector<std::uint32_t>>& ids) {
  const std::size_t n = words_.size();
  double total = 0;
  for (const float c : words_.count) total += c;
  const double add = settings_.unigramAdd;
  // Every word gets `add` on top of its count, and the total grows to match. Counts 8 and 1 with
  // an add of 0.5 give 8.5 / 10 and 1.5 / 10, so costs of about 0.16 and 1.90.
  const double denominator = total + add * static_cast<double>(n);
  unigramCost_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    unigramCost_[i] = static_cast<float>(-std::log((words_.count[i] + add) / denominator));

  // Every source's pairs in the merged numbering (the sentence start as n)
  // stay in order, since the numbering keeps the words' order: merged as
  // they come, equal pairs added up.
  auto mapped = [&](std::size_t s, const WordList::Pair& p) {
    // A source numbers the sentence start by its own word count, which differs from source to
    // source; n stands for it once they are merged.
    const auto first =
        p.first == sources[s].size() ? static_cast<std::uint32_t>(n) : ids[s][p.first];
    return std::pair<std::uint32_t, std::uint32_t>(first, ids[s][p.second]);
  };
  std::size_t pairs = 0;
  for (const WordList& source : sources) pairs += source.pairs.size();
  pairSecond_.reserve(pairs);
  pairCount_.reserve(pairs);
  // Rows 0 to n and a closing entry. Until the sums further down, entry v + 1 holds only the
  // number of pairs in row v.
  pairStart_.assign(n + 2, 0);
  std::vector<std::size_t> next(sources.size(), 0);
  std::pair<std::uint32_t, std::uint32_t> last{0, 0};
  while (true) {
    // The number of sources stands for "none found yet", and after the loop for "all used up".
    std::size_t from = sources.size();
    std::pair<std::uint32_t, std::uint32_t> least;
    for (std::size_t s = 0; s < sources.size(); ++s) {
      if (next[s] == sources[s].pairs.size()) continue;
      const auto key = mapped(s, sources[s].pairs[next[s]]);
      if (from == sources.size() || key < least) {
        least = key;
        from = s;
      }
    }
    if (from == sources.size()) break;
    const float count = sources[from].pairs[next[from]++].count;
    // `last` starts as {0, 0}, which can be a real pair, so the test for an empty list has to come
    // before the comparison.
    if (!pairSecond_.empty() && least == last) {
      pairCount_.back() += count;
      continue;
    }
    pairSecond_.push_back(least.second);
    pairCount_.push_back(count);
    ++pairStart_[least.first + 1];
    last = least;
  }
  contextTotal_.assign(n + 1, 0);
  contextBackoff_.assign(n + 1, 0);
  // Running sums turn row sizes into row starts: {0, 2, 0, 3} becomes {0, 2, 2, 5}.
  for (std::size_t v = 0; v <= n; ++v) pairStart_[v + 1] += pairStart_[v];
  for (std::size_t v = 0; v <= n; ++v) {
    float sum = 0;
    float held = 0;
    for (std::uint32_t i = pairStart_[v]; i < pairStart_[v + 1]; ++i) {
      sum += pairCount_[i];
      // A pair gives up the discount, or its whole count when that is smaller, which matches the
      // max with 0 in WordCost. Counts 3 and 0.5 with a discount of 0.7 hold back 0.7 + 0.5 = 1.2
      // of 3.5, so about 0.34 goes to the words' own costs.
      held += std::min(settings_.discount, pairCount_[i]);
    }
    contextTotal_[v] = sum;
    contextBackoff_[v] = sum > 0 ? held / sum : 1;
  }
}

// Groups the triples by their first two words. Each entry of tripleContexts_ says where its third
// words start, and the next entry's start is where they end.
void Model::BuildTriples(const std::vector<WordList>& sources,
                         const std::vector<std::vector<std::uint32_t>>& ids) {
  const auto n = static_cast<std::uint32_t>(words_.size());
  std::vector<WordList::Triple> all;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const auto size = static_cast<std::uint32_t>(sources[s].size());
    for (const WordList::Triple& t : sources[s].triples) {
      // Only the first word of a triple may be the sentence start; the other two are looked up in
      // ids directly.
      all.push_back(
          {t.first == size ? n : ids[s][t.first], ids[s][t.second], ids[s][t.third], t.count});
    }
  }
  const auto key = [](const WordList::Triple& t) { return std::tuple(t.first, t.second, t.third); };
  // Brings equal triples next to each other for the adding up below, and leaves contexts and third
  // words ascending, as the binary searches in Context and WordCost need them.
  std::sort(all.begin(), all.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
  tripleContexts_.clear();
  tripleThird_.clear();
  tripleCount_.clear();
  tripleThird_.reserve(all.size());
  tripleCount_.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const WordList::Triple& t = all[i];
    if (i > 0 && key(t) == key(all[i - 1])) {
      tripleCount_.back() += t.count;  // the same triple in two sources
      continue;
    }
    if (tripleContexts_.empty() || tripleContexts_.back().first != t.first ||
        tripleContexts_.back().second != t.second) {
      tripleContexts_.push_back(
          {t.first, t.second, static_cast<std::uint32_t>(tripleThird_.size()), 0, 0});
    }
    tripleThird_.push_back(t.third);
    tripleCount_.push_back(t.count);
  }
  // A closing entry, there even without triples, so that c + 1 can be read for the last real
  // context. Its first number, n + 1, is above any real one and keeps the order.
  tripleContexts_.push_back({n + 1, 0, static_cast<std::uint32_t>(tripleThird_.size()), 0, 0});
  for (std::size_t c = 0; c + 1 < tripleContexts_.size(); ++c) {
    float sum = 0;
    float held = 0;
    for (std::uint32_t i = tripleContexts_[c].thirdsStart; i < tripleContexts_[c + 1].thirdsStart;
         ++i) {
      sum += tripleCount_[i];
      held += std::min(settings_.tripleDiscount, tripleCount_[i]);
    }
    tripleContexts_[c].total = sum;
    tripleContexts_[c].backoff = sum > 0 ? held / sum : 1;
  }
}

// Finds what the next word's cost depends on: the number of the last word, and the entry for the
// last two words if any triple begins with them. An unknown last word gives -1, and WordCost then
// falls back to the word alone.
WordContext Model::Context(const std::vector<Text>& sentence) const {
  const auto n = static_cast<std::int32_t>(words_.size());
  if (sentence.empty()) return {n, -1};
  WordContext context;
  context.previous = Find(sentence.back());
  // After a single word, the one before it is the sentence start. If the earlier word is unknown,
  // only the triples are given up; the last word still counts.
  const std::int32_t before = sentence.size() >= 2 ? Find(sentence[sentence.size() - 2]) : n;
  if (context.previous < 0 || before < 0) return context;
  const auto first = static_cast<std::uint32_t>(before);
  const auto second = static_cast<std::uint32_t>(context.previous);
  // Leaves out the closing entry, which is no context. The test for an empty list keeps the
  // iterator from stepping before the beginning.
  const auto end = tripleContexts_.end() - (tripleContexts_.empty() ? 0 : 1);
  const auto it = std::lower_bound(
      tripleContexts_.begin(), end, std::pair(first, second),
      [](const TripleContext& t, const std::pair<std::uint32_t, std::uint32_t>& k) {
        return std::pair(t.first, t.second) < k;
      });
  if (it != end && it->first == first && it->second == second)
    context.triples = static_cast<std::int32_t>(it - tripleContexts_.begin());
  return context;
}

// Mixes the triple's share with the pair probability, weighted by what the discount held back.
// With third words counted 3 and 1 and a discount of 0.7, the backoff is 1.4 / 4 = 0.35. At a pair
// probability of 0.1, the first word gets 0.035 + 2.3 / 4 = 0.61, a cost of about 0.49; a word not
// seen here gets 0.035, about 3.35.
float Model::WordCost(const WordContext& context, std::int32_t word) const {
  const float pairCost = WordCost(context.previous, word);
  if (context.triples < 0) return pairCost;
  const auto c = static_cast<std::size_t>(context.triples);
  const TripleContext& t = tripleContexts_[c];
  const auto begin = tripleThird_.begin() + tripleContexts_[c].thirdsStart;
  const auto end = tripleThird_.begin() + tripleContexts_[c + 1].thirdsStart;
  const auto it = std::lower_bound(begin, end, static_cast<std::uint32_t>(word));
  float p = t.backoff * std::exp(-pairCost);
  if (it != end && *it == static_cast<std::uint32_t>(word)) {
    const float count = tripleCount_[static_cast<std::size_t>(it - tripleThird_.begin())];
    p += std::max(0.0f, count - settings_.tripleDiscount) / t.total;
  }
  return -std::log(p);
}

// The first word not below the one sought, by the same comparison that MergeWords ordered them
// with; -1 when it is not that very word.
std::int32_t Model::Find(std::u16string_view word) const {
  std::size_t lo = 0;
  std::size_t hi = words_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (words_.Word(mid) < word)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < words_.size() && words_.Word(lo) == word ? static_cast<std::int32_t>(lo) : -1;
}

// No previous word means the sentence start, while an unknown one gives -1, no context at all. The
// two cost differently in WordCost.
std::int32_t Model::Context(std::u16string_view previousWord) const {
  if (previousWord.empty()) return static_cast<std::int32_t>(words_.size());
  return Find(previousWord);
}

// The cost of a word after one other, mixed like the triples above. Without a context, or after a
// word with no pairs, it is the unigram cost itself. bestBelow in the trie is taken from the same
// numbers, so the decoder's BestWordBelow can compare the two directly. `word` has to be a valid
// number, since it is not checked.
float Model::WordCost(std::int32_t context, std::int32_t word) const {
  const float own = unigramCost_[static_cast<std::size_t>(word)];
  if (context < 0) return own;
  const auto v = static_cast<std::size_t>(context);
  const float total = contextTotal_[v];
  if (total <= 0) return own;
  const auto begin = pairSecond_.begin() + pairStart_[v];
  const auto end = pairSecond_.begin() + pairStart_[v + 1];
  const auto it = std::lower_bound(begin, end, static_cast<std::uint32_t>(word));
  float p = contextBackoff_[v] * std::exp(-own);
  if (it != end && *it == static_cast<std::uint32_t>(word)) {
    const float c = pairCount_[static_cast<std::size_t>(it - pairSecond_.begin())];
    p += std::max(0.0f, c - settings_.discount) / total;
  }
  return -std::log(p);
}

void Model::BuildTrie() {
  const std::size_t n = words_.size();
  std::vector<Symbol> symbols;
  std::vector<std::uint32_t> symbolStart(1, 0);
  symbols.reserve(words_.text.size() * 2);
  for (std::size_t i = 0; i < n; ++i) {
    AppendSymbols(words_.Word(i), symbols);
    symbolStart.push_back(static_cast<std::uint32_t>(symbols.size()));
  }
  auto length = [&](std::uint32_t w) { return symbolStart[w + 1] - symbolStart[w]; };
  auto at = [&](std::uint32_t w, std::uint32_t k) { return symbols[symbolStart[w] + k]; };
  // One node per distinct beginning of a sequence: counted first, so that the
  // nodes take their memory once.
  std::size_t nodeCount = 1;
  // Sequences of 3 and 4 symbols that share their first 2 need 1 + 3 + 2 = 6 nodes, the root
  // included. Comparing neighbours is enough because words with a common beginning stand together.
  for (std::uint32_t w = 0; w < n; ++w) {
    std::uint32_t shared = 0;
    if (w > 0) {
      const std::uint32_t limit = std::min(length(w), length(w - 1));
      while (shared < limit && at(w, shared) == at(w - 1, shared)) ++shared;
    }
    nodeCount += length(w) - shared;
  }
  // Depth first, each node's children made side by side when it is reached,
  // so the work list holds no more than a few nodes per letter of a word.
  // The words' own order (by code point) keeps the words that share their
  // first symbols together at every depth, since the inherent vowel sorts
  // with the letters that follow it, before the vowel signs. (In a file that
  // is not ours that may not hold: a node then gets two children for one
  // symbol, which the search takes in its stride.)
  struct Range {
    // Words lo up to, but not including, hi share the first `depth` symbols, the ones on the way
    // from the root to `node`.
    std::uint32_t node, lo, hi, depth;
  };
  nodes_.clear();
  nodes_.reserve(nodeCount);
  nodes_.push_back({0, 0, 0, -1, NoCost});
  std::vector<Range> work{{0, 0, static_cast<std::uint32_t>(n), 0}};
  while (!work.empty()) {
    const Range r = work.back();
    work.pop_back();
    const auto first = static_cast<std::uint32_t>(nodes_.size());
    std::uint32_t i = r.lo;
    while (i < r.hi) {
      if (length(i) == r.depth) {  // the word that ends here
        // When several words come to the same symbols, the one with the lowest number keeps the
        // node.
        if (nodes_[r.node].word < 0) nodes_[r.node].word = static_cast<std::int32_t>(i);
        ++i;
        continue;
      }
      const Symbol s = at(i, r.depth);
      std::uint32_t j = i;
      while (j < r.hi && length(j) > r.depth && at(j, r.depth) == s) ++j;
      // Has to come before the push_back below: the size of nodes_ is still the number that the
      // new child is about to get.
      work.push_back({static_cast<std::uint32_t>(nodes_.size()), i, j, r.depth + 1});
      nodes_.push_back({0, 0, s, -1, NoCost});
      i = j;
    }
    nodes_[r.node].firstChild = first;
    // More children than symbols only in a file that is not ours: the rest
    // stay unreachable rather than make the count wrap.
    nodes_[r.node].childCount = static_cast<std::uint16_t>(
        std::min<std::size_t>(nodes_.size() - first, std::numeric_limits<std::uint16_t>::max()));
  }
  // Children come after their parent: one pass backwards gives each node the
  // best word below it.
  for (std::size_t k = nodes_.size(); k-- > 0;) {
    // A word ending at the node itself counts too. The decoder's Estimate adds bestBelow as the
    // least word cost that a state can still reach.
    TrieNode& node = nodes_[k];
    float best = node.word >= 0 ? unigramCost_[static_cast<std::size_t>(node.word)] : NoCost;
    for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c)
      best = std::min(best, nodes_[c].bestBelow);
    node.bestBelow = best;
  }
}

// Indexes the words by the letters people typed for them, twice: as typed, and with the a's left
// out. Typings of words that the lexicon lacks are dropped.
void Model::BuildTyped(const SpellingTable& spelling) {
  typedTotal_.assign(words_.size(), 0);
  typed_.reserve(spelling.typedWords.size());
  for (const auto& t : spelling.typedWords) {
    const std::int32_t word = Find(spelling.Word(t));
    if (word < 0) continue;
    // The entries keep the table's order, which has to be ascending by letters for the binary
    // search in TypedAs.
    typed_.push_back(
        {static_cast<std::uint32_t>(typedLetters_.size()), t.lettersLength, word, t.count});
    typedLetters_ += spelling.Letters(t);
    typedTotal_[static_cast<std::size_t>(word)] += t.count;
  }
  // The decoder divides a typing's count by this total. Two typings out of two would make a share
  // of 1; a typedPrior of 2 lowers it to 0.5, so that a few typings prove less.
  for (float& total : typedTotal_) total += settings_.typedPrior;
  // The same typings under their letters without the a, cheaper by the
  // cost of each a left out.
  for (const TypedWord& t : typed_) {
    const std::string shortForm =
        WithoutA(std::string_view(typedLetters_).substr(t.lettersStart, t.lettersLength));
    if (shortForm.size() == t.lettersLength) continue;
    // With a dropCost of 4, ten typings of mata count as 10 * exp(-4), about 0.18, under mta. They
    // are not added to the word's total.
    const auto left = static_cast<float>(t.lettersLength - shortForm.size());
    typedShort_.push_back({static_cast<std::uint32_t>(shortLetters_.size()),
                           static_cast<std::uint32_t>(shortForm.size()), t.word,
                           t.count * std::exp(-settings_.dropCost * left)});
    shortLetters_ += shortForm;
  }
  auto shortOf = [&](const TypedWord& t) {
    return std::string_view(shortLetters_).substr(t.lettersStart, t.lettersLength);
  };
  // Leaving letters out upsets the order: mata sorts before mila, but mta after it. TypedWithoutA
  // needs the short forms ascending.
  std::sort(typedShort_.begin(), typedShort_.end(), [&](const TypedWord& a, const TypedWord& b) {
    return shortOf(a) != shortOf(b) ? shortOf(a) < shortOf(b) : a.word < b.word;
  });
}

// Leaves out each a that stands between two letters other than vowels, judged by the input and not
// by what has been left out so far. The first and last letters stay: gedara gives gedra, and
// kaamaya gives kaamya, since a doubled a is kept.
std::string WithoutA(std::string_view letters) {
  auto vowel = [](char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; };
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == 'a' && i > 0 && i + 1 < letters.size() && !vowel(letters[i - 1]) &&
        !vowel(letters[i + 1]))
      continue;
    out += letters[i];
  }
  return out;
}

std::pair<const TypedWord*, const TypedWord*> Model::TypedWithoutA(std::string_view letters) const {
  auto lettersOf = [&](const TypedWord& t) {
    return std::string_view(shortLetters_).substr(t.lettersStart, t.lettersLength);
  };
  const auto lo =
      std::lower_bound(typedShort_.begin(), typedShort_.end(), letters,
                       [&](const TypedWord& t, std::string_view l) { return lettersOf(t) < l; });
  auto hi = lo;
  while (hi != typedShort_.end() && lettersOf(*hi) == letters) ++hi;
  // Counted from data() because `hi` may be the end, which must not be dereferenced. When nothing
  // matches, both pointers are equal.
  return {typedShort_.data() + (lo - typedShort_.begin()),
          typedShort_.data() + (hi - typedShort_.begin())};
}

// The same kind of range as TypedWithoutA gives, over the letters as typed. Only whole forms
// match: mat does not find mata.
std::pair<const TypedWord*, const TypedWord*> Model::TypedAs(std::string_view letters) const {
  auto lettersOf = [&](const TypedWord& t) {
    return std::string_view(typedLetters_).substr(t.lettersStart, t.lettersLength);
  };
  const auto lo =
      std::lower_bound(typed_.begin(), typed_.end(), letters,
                       [&](const TypedWord& t, std::string_view l) { return lettersOf(t) < l; });
  auto hi = lo;
  while (hi != typed_.end() && lettersOf(*hi) == letters) ++hi;
  return {typed_.data() + (lo - typed_.begin()), typed_.data() + (hi - typed_.begin())};
}

// Lays the spellings out symbol after symbol in one array, where symbol s has the range from
// spellingStart_[s] to spellingStart_[s + 1].
void Model::BuildSpellings(const SpellingTable& spelling) {
  std::array<std::vector<Spelling>, SymbolLimit> bySymbol;
  for (const auto& s : spelling.spellings) {
    Spelling out{{0, 0, 0}, static_cast<std::uint8_t>(s.letters.size()), s.cost};
    std::copy(s.letters.begin(), s.letters.end(), out.letters);
    bySymbol[s.symbol].push_back(out);
  }
  // An "a" left out inside a word costs at most dropCost: mta for මට.
  for (const Symbol s : {InherentSymbol, VowelSignAa, VowelSignAe, VowelSignAee}) {
    auto& list = bySymbol[s];
    // A symbol without spellings stays without: a silent one alone would let it be read from no
    // letters at all.
    if (list.empty()) continue;
    // An existing silent spelling is only ever made cheaper: with a dropCost of 4, a cost of 6
    // becomes 4 and one of 2.5 stays.
    auto silent =
        std::find_if(list.begin(), list.end(), [](const Spelling& x) { return x.length == 0; });
    if (silent == list.end())
      list.push_back({{0, 0, 0}, 0, settings_.dropCost});
    else
      silent->cost = std::min(silent->cost, settings_.dropCost);
  }
  spellings_.clear();
  for (std::size_t s = 0; s < SymbolLimit; ++s) {
    spellingStart_[s] = static_cast<std::uint32_t>(spellings_.size());
    spellings_.insert(spellings_.end(), bySymbol[s].begin(), bySymbol[s].end());
    // One bit for each first letter, a to z as bits 0 to 25, and bit 26 for a silent spelling. A
    // symbol spelled v or w has bits 21 and 22, and SearchLexicon skips it at any other letter
    // without looking at its spellings.
    spellingLetters_[s] = 0;
    for (const Spelling& sp : bySymbol[s])
      spellingLetters_[s] |= sp.length == 0 ? 1u << 26 : 1u << (sp.letters[0] - 'a');
  }
  spellingStart_[SymbolLimit] = static_cast<std::uint32_t>(spellings_.size());
}

// Prepares the letter-by-letter reading: for each symbol before and each next letter, the list of
// spellings that may follow and the cost of the symbol pair.
void Model::BuildReading(const SpellingTable& spelling) {
  // Symbols that both have spellings and occur in words.
  std::array<int, SymbolLimit> dense;
  // Maps a symbol to its place in readingSymbols_, or -1 if it has none, so that the pair table
  // needs room only for the symbols in use.
  dense.fill(-1);
  readingSymbols_.clear();
  for (const auto& p : spelling.symbolPairs) {
    for (const Symbol s : {p.before, p.symbol}) {
      if (s == WordStartSymbol || dense[s] >= 0 || spellingStart_[s] == spellingStart_[s + 1])
        continue;
      dense[s] = static_cast<int>(readingSymbols_.size());
      readingSymbols_.push_back(s);
    }
  }
  const std::size_t count = readingSymbols_.size();
  // One row for each symbol before, and a last row, `count`, for the word start. Pairs not in the
  // table stay at NoCost and make no step below.
  std::vector<float> pairs((count + 1) * count, NoCost);
  for (const auto& p : spelling.symbolPairs) {
    const int before = p.before == WordStartSymbol ? static_cast<int>(count) : dense[p.before];
    const int symbol = dense[p.symbol];
    if (before < 0 || symbol < 0) continue;
    // An independent vowel inside a word is nearly always a misreading
    // (බොඉලෙර් for boiler): the letter is a sign's or a ය's.
    const float inner = p.before != WordStartSymbol && IsIndependentVowel(p.symbol)
                            ? settings_.innerVowelCost
                            : 0.0f;
    pairs[static_cast<std::size_t>(before) * count + static_cast<std::size_t>(symbol)] =
        p.cost + inner;
  }
  // Per symbol before and first letter, the steps whose pair was seen.
  readingSteps_.clear();
  readingStepStart_.assign(1, 0);
  // Slots 0 to 25 are the first letters a to z, slot 26 the silent spellings. Each row adds 27
  // ranges, so the steps after symbol 2 that begin with c are range 2 * 27 + 2 = 56.
  std::array<std::vector<ReadingStep>, 27> bySlot;
  for (std::size_t before = 0; before <= count; ++before) {
    for (auto& steps : bySlot) steps.clear();
    for (std::size_t d = 0; d < count; ++d) {
      const float pair = pairs[before * count + d];
      if (pair == NoCost) continue;
      const Symbol s = readingSymbols_[d];
      for (std::uint32_t i = spellingStart_[s]; i < spellingStart_[s + 1]; ++i) {
        const Spelling& sp = spellings_[i];
        bySlot[sp.length == 0 ? 26 : static_cast<std::size_t>(sp.letters[0] - 'a')].push_back(
            {static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(i), pair});
      }
    }
    for (const auto& steps : bySlot) {
      readingSteps_.insert(readingSteps_.end(), steps.begin(), steps.end());
      readingStepStart_.push_back(static_cast<std::uint32_t>(readingSteps_.size()));
    }
  }
}

// The word lists are moved into the constructor, which can then release them before it builds the
// trie. The spelling table is only lent and ends with this call, so the model copies what it keeps
// of it.
std::shared_ptr<const Model> LoadModel(const Text& folder) {
  std::vector<WordList> words;
  words.push_back(ReadWordsFile(folder, WordsFileName));
  words.push_back(ReadWordsFile(folder, DakshinaFileName));
  const SpellingTable spelling = ReadSpellingFile(folder, SpellingFileName);
  return std::make_shared<const Model>(std::move(words), spelling);
}

}  // namespace tivolen::everyday
