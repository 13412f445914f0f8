#include "input/output/EraseDiff.h"

#include <algorithm>

namespace tivolen {

namespace {

// Units that never begin a cluster (Grapheme_Cluster_Break Extend, ZWJ or
// SpacingMark) among the scripts the program types: combining diacritics,
// the Sinhala signs, the joiners, variation selectors, low surrogates.
bool JoinsPrevious(char16_t unit) {
  return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x0D81 && unit <= 0x0D83) ||
         unit == 0x0DCA || (unit >= 0x0DCF && unit <= 0x0DDF) || unit == 0x0DF2 || unit == 0x0DF3 ||
         unit == 0x200C || unit == 0x200D || (unit >= 0xFE00 && unit <= 0xFE0F) ||
         (unit >= 0xDC00 && unit <= 0xDFFF);
}

}  // namespace

std::size_t ClusterStart(const Text& text, std::size_t end) {
  std::size_t start = std::min(end, text.size());
  while (start > 0 && JoinsPrevious(text[start - 1])) --start;
  return start > 0 ? start - 1 : 0;
}

PlannedEdit PlanEdit(const Text& onScreen, std::int32_t erase, const Text& text, bool byCluster,
                     bool diff) {
  const auto known = static_cast<std::int32_t>(onScreen.size());
  if (erase > known) return {erase, text};
  const Text target =
      onScreen.substr(0, onScreen.size() - static_cast<std::size_t>(std::max(erase, 0))) + text;
  std::size_t common = 0;
  if (!diff) {
    common = onScreen.size() - static_cast<std::size_t>(std::max(erase, 0));
  } else {
    while (common < onScreen.size() && common < target.size() &&
           onScreen[common] == target[common]) {
      ++common;
    }
  }
  if (!byCluster) {
    return {static_cast<std::int32_t>(onScreen.size() - common), target.substr(common)};
  }
  // Back to a cluster boundary at or before the common beginning, counting
  // the clusters erased on the way from the caret.
  std::int32_t clusters = 0;
  std::size_t keep = onScreen.size();
  while (keep > common) {
    keep = ClusterStart(onScreen, keep);
    ++clusters;
  }
  return {clusters, target.substr(keep)};
}

}  // namespace tivolen
