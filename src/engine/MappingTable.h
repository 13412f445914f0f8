// Checking, ordering and indexing the mapping table.
#pragma once

#include <cstdint>

#include "Global.h"

namespace tivolen {

// Message boxes beyond these many ordered pairs are summed up in one last box.
inline constexpr std::uint64_t MaxDuplicateBoxes = 10;

// One message box for each ordered pair of entries with equal keys, the
// first MaxDuplicateBoxes of them, then one box that counts the rest.
void CheckDuplicates();
// Selection sort on the first unit of Input (not stable; the order inside a
// group is visible to the user).
void SortTable();
// Fills LetterIndex from the sorted table, and builds the key index.
void BuildLetterIndex();
// Where a search for keys that begin like text starts; it runs to the table's end.
std::int32_t FirstIndex(const Text& text);

}  // namespace tivolen
