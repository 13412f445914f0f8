// The shared records and the global state of the transliteration engine.
// Everything runs on the user-interface thread (the hook is called through
// its message loop), so none of this is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

// One mapping entry: the Sinhala text typed for a romanized key.
struct TSinhalaRec {
  Text Output;  // may be empty, may hold any unit
  Text Input;   // never empty inside SinhalaTable
};

// One emoticon and the number of units to erase before pasting it.
struct TSymbolRec {
  Text Symbol;
  std::int32_t EraseCount = 0;
};

// Mapping table, in search order once loading has finished.
extern std::vector<TSinhalaRec> SinhalaTable;
// Start positions for keys beginning with A..Z (slots 0..25) and a..z (26..51).
extern std::array<std::int32_t, 52> LetterIndex;
// Appended to every consonant's output; its length is dropped from combinations.
extern Text ConsonantSuffix;

// Romanized letters typed since the last reset.
extern Text InputBuffer;
// Units typed for the current InputBuffer; the next exact match erases them.
extern std::int32_t EmittedLength;
// Letters and symbols typed most recently, at most MaxSymbolLength units after an event.
extern Text SymbolBuffer;

// What the smiley guard notes while typing, so that a smiley never erases
// more than its own keys put in the window.
struct TSymbolTracking {
  // Net UTF-16 units the program and the passing keys have put in the
  // focused window: typed and pasted units count up, erased ones down.
  std::int64_t WindowUnits = 0;
  // Per unit of SymbolBuffer, oldest first: WindowUnits before its key, or
  // UnknownSymbolStart when it did not come through AppendSymbol.
  std::vector<std::int64_t> SymbolStarts;
  // Units of a passing key's character, counted once the key has passed.
  std::int64_t PendingPassingUnits = 0;
};
inline constexpr std::int64_t UnknownSymbolStart = INT64_MIN;
extern TSymbolTracking SymbolTracking;

// Emoticon list in load order.
extern std::vector<TSymbolRec> SymbolTable;
// Length of the longest emoticon loaded (0 before loading).
extern std::uint8_t MaxSymbolLength;

// Puts every global of the engine back to its process-start value. The
// installed Output and message-box handler are wiring, not state: they stay.
void ResetEngineState();

}  // namespace tivolen
