#include "engine/SmileyGuard.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/KeyIndex.h"
#include "engine/Output.h"
#include "engine/TextFile.h"

namespace tivolen {

namespace {

constexpr char16_t SmileyFileName[] = u"smileys.txt";

void AddBuiltInSmileys() {
  for (const char16_t* smiley : {u":s", u":p", u":S", u":P", u":O", u":o", u":D", u":lol:", u"^o)"})
    AddSymbol(smiley);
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
  for (const Text& line : lines) {
    if (line.empty()) continue;
    // MaxSymbolLength is one byte: a longer smiley could never be held in
    // SymbolBuffer, so it is left out.
    if (line.size() > std::numeric_limits<std::uint8_t>::max()) continue;
    AddSymbol(line);
    MaxSymbolLength = std::max(MaxSymbolLength, static_cast<std::uint8_t>(line.size()));
  }
}

void AddSymbol(const Text& text) { SymbolTable.push_back({text, EstimateOutputLength(text)}); }

std::int32_t EstimateOutputLength(const Text& text) {
  // Greedy: at each position the longest key that fits, the first of equal
  // ones; a unit that begins no key adds nothing.
  const KeyIndex& index = TableIndex();
  const std::u16string_view view(text);
  std::int64_t sum = 0;
  for (std::size_t pos = 0; pos < view.size();) {
    const std::int32_t best = index.FirstLongestKeyAt(view.substr(pos));
    if (best < 0) {
      ++pos;
      continue;
    }
    const TSinhalaRec& rec = SinhalaTable[static_cast<std::size_t>(best)];
    sum += static_cast<std::int64_t>(rec.Output.size());
    pos += rec.Input.size();
  }
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum + 1, std::numeric_limits<std::int32_t>::max()));
}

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
