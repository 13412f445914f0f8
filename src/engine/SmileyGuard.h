// Emoticons typed in Sinhala mode are put back exactly as typed.
#pragma once

#include <cstdint>

#include "Global.h"

namespace tivolen {

// Reads "smileys.txt" from the working directory, or uses the built-in list.
// Throws FileError when the file exists but cannot be read.
void LoadSmileys();
// As LoadSmileys, with another file name (tools).
void LoadSmileysFrom(const Text& fileName);
void AddSymbol(const Text& text);
// Greedy count of the units the table gives for text, plus one.
std::int32_t EstimateOutputLength(const Text& text);
// Erases and pastes the smiley that SymbolBuffer ends with; true when one fired.
bool CheckSymbols();

}  // namespace tivolen
