// Erasing only what differs. Each step of the engine replaces what it typed
// for the word: erase n units, type a text. Most of the time the new text
// begins like the old one (ක් becomes ක, then කා), so the program sends
// Backspaces only for the units after the common beginning and types only the
// rest. Fewer keys, and fewer chances for a window to mistake them.
//
// Some applications erase a whole letter cluster (a letter with its signs)
// per Backspace; counting units there eats earlier syllables. For those the
// edit goes back to the last cluster boundary within the common beginning
// and counts one Backspace per cluster (ClusterApps.h says which they are).
#pragma once

#include <cstdint>

#include "engine/Text.h"

namespace tivolen {

struct PlannedEdit {
  std::int32_t backspaces = 0;
  Text type;
};

// onScreen: what the program typed for the word, ending at the caret. The
// engine asks to erase `erase` units and type `text`. When it asks for more
// than onScreen holds, what lies before is unknown and the request is sent
// as it is. Without `diff` the units the engine keeps are kept and nothing
// more (only the Backspaces are counted by cluster).
PlannedEdit PlanEdit(const Text& onScreen, std::int32_t erase, const Text& text, bool byCluster,
                     bool diff = true);

// Where the letter cluster that ends at `end` begins: a base letter keeps the
// marks, virama, joiners and Sinhala vowel signs after it; a surrogate pair
// stays whole.
std::size_t ClusterStart(const Text& text, std::size_t end);

}  // namespace tivolen
