// The letter-by-letter reading: the likeliest run of Sinhala symbols whose
// spellings give the letters, each symbol scored after the one before it by
// how often it follows it inside words. For names and words the lexicon
// lacks; a letter no symbol is spelled with stays as typed.
#include <algorithm>

#include "engine/ThreadScratch.h"
#include "engine/everyday/Model.h"

namespace tivolen::everyday {

namespace {

// Symbols kept per letter position.
constexpr std::size_t ReadingBeam = 24;
// A letter kept as typed.
constexpr float LiteralCost = 25;
// Ending on a symbol that never ends a word.
constexpr float UnfinishedCost = 6;
constexpr std::uint16_t Literal = 0xFFFF;

struct Cell {
  float cost = NoCost;
  float spellingCost = 0;  // the spellings' share of cost
  std::uint16_t fromPos = 0;
  std::uint16_t fromSymbol = 0;  // dense; the symbol count for a word start
  std::uint16_t spelling = 0;    // Literal for a letter kept as typed
};

struct Scratch {
  std::vector<Cell> cells;                         // (letters + 1) × (symbols + 1)
  std::vector<std::vector<std::uint16_t>> active;  // the symbols reached, per position
};

bool Matches(std::string_view letters, std::size_t pos, const Spelling& sp) {
  if (pos + sp.length > letters.size()) return false;
  for (std::size_t i = 0; i < sp.length; ++i)
    if (letters[pos + i] != sp.letters[i]) return false;
  return true;
}

}  // namespace

ReadingResult Reading(const Model& model, std::string_view letters) {
  const std::size_t n = letters.size();
  const std::size_t symbols = model.ReadingSymbolCount();
  const std::size_t width = symbols + 1;
  const auto start = static_cast<std::uint16_t>(symbols);
  Scratch& scratch = ThreadScratch<Scratch>();
  auto& cells = scratch.cells;
  cells.assign((n + 1) * width, Cell{});
  auto& active = scratch.active;
  if (active.size() < n + 1) active.resize(n + 1);
  for (std::size_t pos = 0; pos <= n; ++pos) active[pos].clear();
  auto cell = [&](std::size_t pos, std::size_t s) -> Cell& { return cells[pos * width + s]; };
  auto relax = [&](std::size_t pos, std::size_t s, float pairCost, float spellingCost,
                   std::size_t fromPos, std::size_t fromSymbol, std::uint16_t spelling) {
    const Cell& from = cell(fromPos, fromSymbol);
    const float cost = from.cost + pairCost + spellingCost;
    Cell& c = cell(pos, s);
    if (cost >= c.cost) return;
    if (c.cost == NoCost) active[pos].push_back(static_cast<std::uint16_t>(s));
    c = {cost, from.spellingCost + spellingCost, static_cast<std::uint16_t>(fromPos),
         static_cast<std::uint16_t>(fromSymbol), spelling};
  };
  cell(0, start).cost = 0;
  active[0].push_back(start);
  for (std::size_t pos = 0; pos <= n; ++pos) {
    auto& here = active[pos];
    // Silent symbols (the inherent vowel, the virama, the joiner) stay at
    // this letter; `here` grows while it is walked.
    for (std::size_t i = 0; i < here.size(); ++i) {
      const std::uint16_t b = here[i];
      const auto [begin, end] = model.ReadingSteps(b, 26);
      for (const Model::ReadingStep* step = begin; step != end; ++step)
        relax(pos, step->symbol, step->pairCost, model.SpellingAt(step->spelling).cost, pos, b,
              step->spelling);
    }
    if (pos == n) break;
    if (here.size() > ReadingBeam) {
      std::nth_element(
          here.begin(), here.begin() + ReadingBeam, here.end(),
          [&](std::uint16_t a, std::uint16_t b) { return cell(pos, a).cost < cell(pos, b).cost; });
      here.resize(ReadingBeam);
    }
    float best = NoCost;
    std::size_t bestSymbol = start;
    const int letter = letters[pos] - 'a';
    for (const std::uint16_t b : here) {
      const float cost = cell(pos, b).cost;
      if (cost < best) {
        best = cost;
        bestSymbol = b;
      }
      if (letter < 0 || letter >= 26) continue;
      const auto [begin, end] = model.ReadingSteps(b, letter);
      for (const Model::ReadingStep* step = begin; step != end; ++step) {
        const Spelling& sp = model.SpellingAt(step->spelling);
        if (Matches(letters, pos, sp))
          relax(pos + sp.length, step->symbol, step->pairCost, sp.cost, pos, b, step->spelling);
      }
    }
    // A letter no symbol takes stays as typed; a word starts after it.
    if (best != NoCost) relax(pos + 1, start, 0, LiteralCost, pos, bestSymbol, Literal);
  }
  // The best end: a symbol that ends words, else any.
  std::size_t end = start;
  float endCost = NoCost;
  for (std::size_t s = 0; s <= symbols; ++s) {
    float c = cell(n, s).cost;
    if (c == NoCost) continue;
    if (s != start && !(model.ReadingSymbol(s) & FinalMark)) c += UnfinishedCost;
    if (c < endCost) {
      endCost = c;
      end = s;
    }
  }
  ReadingResult result;
  if (endCost != NoCost) {
    result.spelling = cell(n, end).spellingCost;
    result.shape = endCost - result.spelling;
  }
  Text reversed;
  std::size_t pos = n;
  std::size_t s = end;
  // Bounded: a chain of silent symbols of no cost could lead back to itself.
  for (std::size_t steps = 0; !(pos == 0 && s == start) && steps < cells.size(); ++steps) {
    const Cell& c = cell(pos, s);
    if (c.cost == NoCost) break;  // cannot happen: every kept cell has a way back
    if (c.spelling == Literal) {
      reversed += static_cast<char16_t>(letters[c.fromPos]);
    } else {
      const char16_t unit = SymbolUnit(model.ReadingSymbol(s));
      if (unit != 0) reversed += unit;
    }
    pos = c.fromPos;
    s = c.fromSymbol;
  }
  result.text.assign(reversed.rbegin(), reversed.rend());
  return result;
}

}  // namespace tivolen::everyday
