/*
 * Holds the engine's shared state; a global added here needs its line in ResetEngineState too, or
 * its value outlives a reset.
 */
#include "engine/Global.h"

#include "engine/KeyIndex.h"

namespace tivolen {

std::vector<TSinhalaRec> SinhalaTable;
std::array<std::int32_t, 52> LetterIndex{};
Text ConsonantSuffix;

Text InputBuffer;
std::int32_t EmittedLength = 0;
Text SymbolBuffer;
TSymbolTracking SymbolTracking;

std::vector<TSymbolRec> SymbolTable;
std::uint8_t MaxSymbolLength = 0;

void ResetEngineState() {
  SinhalaTable.clear();
  // The index describes the table's entries, so both are emptied together.
  ClearTableIndex();
  LetterIndex.fill(0);
  ConsonantSuffix.clear();
  InputBuffer.clear();
  EmittedLength = 0;
  SymbolBuffer.clear();
  SymbolTable.clear();
  MaxSymbolLength = 0;
  SymbolTracking = {};
}

}  // namespace tivolen
