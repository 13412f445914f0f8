// Checking, ordering and indexing the mapping table.
#pragma once

#include <cstdint>

#include "Global.h"

namespace tivolen {

// One message box for every ordered pair of entries with equal keys.
void CheckDuplicates();
// Selection sort on the first unit of Input (not stable; the order inside a
// group is visible to the user).
void SortTable();
// Fills LetterIndex from the sorted table, and builds the key index.
void BuildLetterIndex();
// Where a search for keys that begin like text starts; it runs to the table's end.
std::int32_t FirstIndex(const Text& text);

}  // namespace tivolen
