#include "engine/SmileyGuard.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/Output.h"
#include "engine/TextFile.h"

namespace tivolen {

namespace {

constexpr char16_t SmileyFileName[] = u"smileys.txt";

// Table positions ordered by the first unit of their key, table order kept
// inside a unit, so the greedy reading only looks at keys that can match.
class KeysByFirstUnit {
 public:
  KeysByFirstUnit() : order_(SinhalaTable.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(),
                     [](std::size_t a, std::size_t b) { return FirstUnit(a) < FirstUnit(b); });
  }

  std::int32_t Estimate(std::u16string_view text) const {
    std::int64_t sum = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::u16string_view rest = text.substr(pos);
      auto it = std::lower_bound(order_.begin(), order_.end(), rest[0],
                                 [](std::size_t p, char16_t u) { return FirstUnit(p) < u; });
      const TSinhalaRec* best = nullptr;
      for (; it != order_.end() && FirstUnit(*it) == rest[0]; ++it) {
        const TSinhalaRec& rec = SinhalaTable[*it];
        const std::u16string_view key(rec.Input);
        if (key.empty() || key.size() > rest.size()) continue;
        if (best != nullptr && key.size() <= best->Input.size()) continue;  // first of the longest
        if (rest.compare(0, key.size(), key) == 0) best = &rec;
      }
      if (best != nullptr) {
        sum += static_cast<std::int64_t>(best->Output.size());
        pos += best->Input.size();
      } else {
        ++pos;
      }
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(sum + 1, std::numeric_limits<std::int32_t>::max()));
  }

 private:
  static std::int32_t FirstUnit(std::size_t p) {
    const Text& key = SinhalaTable[p].Input;
    return key.empty() ? -1 : key[0];
  }

  std::vector<std::size_t> order_;
};

void AddBuiltInSmileys() {
  const KeysByFirstUnit keys;
  for (const char16_t* smiley : {u":s", u":p", u":S", u":P", u":O", u":o", u":D", u":lol:", u"^o)"})
    SymbolTable.push_back({smiley, keys.Estimate(smiley)});
  MaxSymbolLength = 5;
}

}  // namespace

void LoadSmileys() { LoadSmileysFrom(SmileyFileName); }

void LoadSmileysFrom(const Text& fileName) {
  if (!FileExists(fileName)) {
    AddBuiltInSmileys();
    return;
  }
  const std::vector<Text> lines = ReadTextLines(fileName);
  const KeysByFirstUnit keys;
  for (const Text& line : lines) {
    if (line.empty()) continue;
    // MaxSymbolLength is one byte: a longer smiley could never be held in
    // SymbolBuffer, so it is left out.
    if (line.size() > std::numeric_limits<std::uint8_t>::max()) continue;
    SymbolTable.push_back({line, keys.Estimate(line)});
    MaxSymbolLength = std::max(MaxSymbolLength, static_cast<std::uint8_t>(line.size()));
  }
}

void AddSymbol(const Text& text) { SymbolTable.push_back({text, EstimateOutputLength(text)}); }

std::int32_t EstimateOutputLength(const Text& text) { return KeysByFirstUnit().Estimate(text); }

bool CheckSymbols() {
  const std::u16string_view buffer(SymbolBuffer);
  for (const TSymbolRec& smiley : SymbolTable) {
    const std::u16string_view symbol(smiley.Symbol);
    if (buffer.size() < symbol.size() ||
        buffer.compare(buffer.size() - symbol.size(), symbol.size(), symbol) != 0)
      continue;
    EraseChars(smiley.EraseCount);
    PasteText(smiley.Symbol);
    SymbolBuffer.clear();
    EmittedLength = 0;
    return true;
  }
  return false;
}

}  // namespace tivolen
