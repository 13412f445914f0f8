#include "engine/SmileyGuard.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/KeyIndex.h"
#include "engine/LanguageTable.h"
#include "engine/Output.h"
#include "engine/TextFile.h"
#include "engine/TextHelpers.h"

namespace tivolen {

namespace {

constexpr char16_t SmileyFileName[] = u"smileys.txt";

// Everything that shortens SymbolBuffer keeps its end, so the last
// SymbolBuffer.size() starts are the ones that still count.
void SyncSymbolStarts() {
  auto& starts = SymbolTracking.SymbolStarts;
  const std::size_t size = SymbolBuffer.size();
  if (starts.size() > size) {
    starts.erase(starts.begin(), starts.end() - static_cast<std::ptrdiff_t>(size));
  } else {
    starts.resize(size, UnknownSymbolStart);
  }
}

// A passing key's character is in the window once the key has passed.
void CountPassedKey() {
  SymbolTracking.WindowUnits += std::exchange(SymbolTracking.PendingPassingUnits, 0);
}

// At most what the program and the passing keys put in the window since the
// symbol's first unit: more would erase what the user typed before it.
std::int32_t BoundedEraseCount(const TSymbolRec& smiley, SmileyErase erase) {
  const auto& starts = SymbolTracking.SymbolStarts;
  const std::int64_t start = starts[starts.size() - smiley.Symbol.size()];
  if (start == UnknownSymbolStart) return smiley.EraseCount;
  const std::int64_t typed = std::max<std::int64_t>(SymbolTracking.WindowUnits - start, 0);
  const std::int64_t count = erase == SmileyErase::AllItsKeysTyped
                                 ? typed
                                 : std::min<std::int64_t>(smiley.EraseCount, typed);
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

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
  // A smiley is pasted wherever the focus is: Enter or a control character
  // in it would act there, so the whole file is refused (Tab is allowed).
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text& line = lines[i];
    const auto control = std::find_if(line.begin(), line.end(),
                                      [](char16_t u) { return u != u'\t' && IsControlUnit(u); });
    if (control == line.end()) continue;
    throw FileError("Line " + std::to_string(i + 1) + ": the smiley holds " + UnitName(*control) +
                    ", a control character; a smiley may hold Tab but no other unit from "
                    "U+0000 to U+001F nor U+007F.");
  }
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

void AppendSymbol(const Text& text, SymbolSource source) {
  SyncSymbolStarts();
  CountPassedKey();
  SymbolBuffer += text;
  auto& starts = SymbolTracking.SymbolStarts;
  starts.insert(starts.end(), text.size(), SymbolTracking.WindowUnits);
  if (source == SymbolSource::PassingKey) {
    SymbolTracking.PendingPassingUnits = static_cast<std::int64_t>(text.size());
  }
}

bool CheckSymbols(SmileyErase erase) {
  SyncSymbolStarts();
  const std::u16string_view buffer(SymbolBuffer);
  for (const TSymbolRec& smiley : SymbolTable) {
    const std::u16string_view symbol(smiley.Symbol);
    if (buffer.size() < symbol.size() ||
        buffer.compare(buffer.size() - symbol.size(), symbol.size(), symbol) != 0)
      continue;
    // The key that completed the smiley is swallowed: its character never
    // reaches the window.
    SymbolTracking.PendingPassingUnits = 0;
    EraseChars(BoundedEraseCount(smiley, erase));
    PasteText(smiley.Symbol);
    SymbolBuffer.clear();
    SymbolTracking.SymbolStarts.clear();
    EmittedLength = 0;
    return true;
  }
  CountPassedKey();
  return false;
}

}  // namespace tivolen
