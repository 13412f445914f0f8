#include "engine/Transliterate.h"

#include <string_view>

#include "engine/Global.h"
#include "engine/KeyIndex.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"

namespace tivolen {

void TransliterateStep() {
  if (InputBuffer.empty()) return;
  // Every search covers the entries from FirstIndex to the table's end; the
  // index answers for that range without visiting it.
  const KeyIndex& index = TableIndex();
  const std::u16string_view buffer(InputBuffer);
  const auto start = static_cast<std::size_t>(FirstIndex(InputBuffer));

  const std::int32_t exact = index.LastExact(buffer, start);
  if (exact >= 0) {
    const Text& output = SinhalaTable[static_cast<std::size_t>(exact)].Output;
    EraseChars(EmittedLength);
    EmitText(output);
    EmittedLength = static_cast<std::int32_t>(output.size());
    return;
  }

  if (!index.HasLongerKey(buffer, start) || index.HasShorterSuffixKey(buffer, start)) {
    // Give up on the buffer: the letters before the last one stay as typed.
    EmittedLength = 0;
    InputBuffer.erase(0, InputBuffer.size() - 1);
    const auto restartStart = static_cast<std::size_t>(FirstIndex(InputBuffer));
    const std::int32_t match = index.LastExact(InputBuffer, restartStart);
    if (match >= 0) {
      const Text& output = SinhalaTable[static_cast<std::size_t>(match)].Output;
      EmittedLength = static_cast<std::int32_t>(output.size());
      EmitText(output);
    }
  }
  // Otherwise wait: a longer key may still complete the buffer.
}

}  // namespace tivolen
