#include "engine/Transliterate.h"

#include <algorithm>
#include <string_view>

#include "engine/Global.h"
#include "engine/KeyIndex.h"
#include "engine/MappingTable.h"

namespace tivolen {

WordEdit TransliterateStep(Text& inputBuffer, std::int32_t& emittedLength) {
  if (inputBuffer.empty()) return {};
  // Every search covers the entries from FirstIndex to the table's end; the
  // index answers for that range without visiting it.
  const KeyIndex& index = TableIndex();
  const std::u16string_view buffer(inputBuffer);
  const auto start = static_cast<std::size_t>(FirstIndex(inputBuffer));

  const std::int32_t exact = index.LastExact(buffer, start);
  if (exact >= 0) {
    const Text& output = SinhalaTable[static_cast<std::size_t>(exact)].Output;
    WordEdit edit{emittedLength, output};
    emittedLength = static_cast<std::int32_t>(output.size());
    return edit;
  }

  if (!index.HasLongerKey(buffer, start) || index.HasShorterSuffixKey(buffer, start)) {
    // Give up on the buffer: the letters before the last one stay as typed.
    emittedLength = 0;
    inputBuffer.erase(0, inputBuffer.size() - 1);
    const auto restartStart = static_cast<std::size_t>(FirstIndex(inputBuffer));
    const std::int32_t match = index.LastExact(inputBuffer, restartStart);
    if (match >= 0) {
      const Text& output = SinhalaTable[static_cast<std::size_t>(match)].Output;
      emittedLength = static_cast<std::int32_t>(output.size());
      return WordEdit{0, output};
    }
  }
  // Otherwise wait: a longer key may still complete the buffer.
  return {};
}

WordEdit TransliterateStep() { return TransliterateStep(InputBuffer, EmittedLength); }

Text ExactReading(std::u16string_view letters) {
  Text window;
  Text buffer;
  std::int32_t emitted = 0;
  for (const char16_t letter : letters) {
    buffer.push_back(letter);
    const WordEdit edit = TransliterateStep(buffer, emitted);
    const auto erase = static_cast<std::size_t>(std::max<std::int32_t>(edit.erase, 0));
    window.erase(window.size() - std::min(erase, window.size()));
    window += edit.text;
  }
  return window;
}

}  // namespace tivolen
