// When a word typed in place of letters erased one by one teaches those
// letters. A writer who erases mama and writes api has changed their mind,
// not corrected a spelling; one who erases rawul and types රාවුල් with the
// exact keys has corrected the list. So the word teaches the erased letters
// only when it could be what they meant: one of the candidates offered for
// them, or a word they spell within RetypeCostBound (the decoder's spelling
// costs, the same as for the writer's own words).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/WordDecoder.h"

namespace tivolen {

// The spelling cost within which erased letters may still mean a word.
float RetypeCostBound(std::size_t letters);

// Whether `word`, typed in place of the erased `letters` (for which
// `offered` were listed), teaches them. A null decoder knows no spellings.
bool RetypeTeaches(const WordDecoder* decoder, std::u16string_view letters,
                   const std::vector<Text>& offered, const Text& word);

}  // namespace tivolen
