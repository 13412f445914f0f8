#include "engine/styles/Retyping.h"

#include <algorithm>

#include "engine/SinhalaJoiner.h"

namespace tivolen {

// Chosen on held-out typing (retype-bench, docs/benchmarks.md): it keeps
// about 92% of the writer's corrections that any spelling could keep and
// refuses 94% of the nearest other words; wider bounds let far more of
// those through for a correction or two more.
float RetypeCostBound(std::size_t letters) { return 2.0f + 0.5f * static_cast<float>(letters); }

bool RetypeTeaches(const WordDecoder* decoder, std::u16string_view letters,
                   const std::vector<Text>& offered, const Text& word) {
  if (letters.empty() || word.empty()) return false;
  if (std::any_of(offered.begin(), offered.end(),
                  [&](const Text& listed) { return SameButJoiners(listed, word); }))
    return true;
  return decoder && decoder->SpellingCost(letters, word) <= RetypeCostBound(letters.size());
}

}  // namespace tivolen
