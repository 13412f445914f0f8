#include "engine/Suggestions.h"

#include <string_view>

#include "engine/MappingTable.h"

namespace tivolen {

Text BuildSuggestions(const Text& text) {
  constexpr int MaxItems = 11;
  const std::u16string_view prefix(text);
  Text result = u"|";
  int count = 0;
  for (std::size_t p = static_cast<std::size_t>(FirstIndex(text)); p < SinhalaTable.size(); ++p) {
    const TSinhalaRec& rec = SinhalaTable[p];
    if (rec.Input.size() <= prefix.size() ||
        std::u16string_view(rec.Input).compare(0, prefix.size(), prefix) != 0)
      continue;
    result += rec.Output;
    result += u" - ";
    result += rec.Input;
    result += u" | ";
    if (++count >= MaxItems) break;
  }
  return result;
}

}  // namespace tivolen
