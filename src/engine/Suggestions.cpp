/*
 * Formats the longer keys that the index finds for the typed text into one string, measuring the
 * listed items before it writes them.
 */
#include "engine/Suggestions.h"

#include <algorithm>

#include "engine/KeyIndex.h"
#include "engine/MappingTable.h"

namespace tivolen {

Text BuildSuggestions(const Text& text) {
  constexpr std::size_t MaxItems = 11;
  const auto keys = TableIndex().LongerKeys(text, static_cast<std::size_t>(FirstIndex(text)));
  const auto listed = keys.first(std::min(keys.size(), MaxItems));
  // The 1 is the leading bar; the 6 for each item covers " - " and " | ", three units each.
  std::size_t size = 1;
  for (const std::int32_t p : listed) {
    const TSinhalaRec& rec = SinhalaTable[static_cast<std::size_t>(p)];
    size += rec.Output.size() + rec.Input.size() + 6;
  }
  Text result;
  result.reserve(size);  // one allocation per list: this runs on every letter
  result += u'|';
  for (const std::int32_t p : listed) {
    const TSinhalaRec& rec = SinhalaTable[static_cast<std::size_t>(p)];
    result += rec.Output;
    result += u" - ";
    result += rec.Input;
    result += u" | ";
  }
  return result;
}

}  // namespace tivolen
