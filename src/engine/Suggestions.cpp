#include "engine/Suggestions.h"

#include <algorithm>

#include "engine/KeyIndex.h"
#include "engine/MappingTable.h"

namespace tivolen {

Text BuildSuggestions(const Text& text) {
  constexpr std::size_t MaxItems = 11;
  const auto keys = TableIndex().LongerKeys(text, static_cast<std::size_t>(FirstIndex(text)));
  Text result = u"|";
  for (const std::int32_t p : keys.first(std::min(keys.size(), MaxItems))) {
    const TSinhalaRec& rec = SinhalaTable[static_cast<std::size_t>(p)];
    result += rec.Output;
    result += u" - ";
    result += rec.Input;
    result += u" | ";
  }
  return result;
}

}  // namespace tivolen
