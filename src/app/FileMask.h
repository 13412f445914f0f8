// Wildcard match of a file name against a mask such as "code*.txt".
#pragma once

#include <string_view>

namespace tivolen {

// '*' matches any run of units, '?' exactly one; letters A-Z match without
// regard to case, as file names do on Windows. The whole name must match.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);

}  // namespace tivolen
