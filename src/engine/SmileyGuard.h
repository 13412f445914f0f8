// Emoticons typed in Sinhala mode are put back exactly as typed.
#pragma once

#include <cstdint>

#include "Global.h"

namespace tivolen {

// Reads "smileys.txt" from the working directory, or uses the built-in list.
// Throws FileError when the file exists but cannot be read, or when a line
// holds a control character other than Tab (the text names the line).
void LoadSmileys();
// As LoadSmileys, with another file name (tools).
void LoadSmileysFrom(const Text& fileName);
void AddSymbol(const Text& text);
// Greedy count of the units the table gives for text, plus one.
std::int32_t EstimateOutputLength(const Text& text);
// How a character appended to SymbolBuffer reaches the window: a letter is
// swallowed and transliterated; any other key passes unless a smiley fires.
enum class SymbolSource { Letter, PassingKey };

// Appends a key's character to SymbolBuffer, noting how many units the
// program and the passing keys had put in the window before it.
void AppendSymbol(const Text& text, SymbolSource source);

// How much of the window a smiley that fires erases.
enum class SmileyErase {
  // Its EraseCount, but never more units than the program and the passing
  // keys put in the window since its first character (when that character
  // came through AppendSymbol).
  Estimated,
  // Everything its keys put in the window since its first character, when
  // that is known (otherwise its EraseCount): the everyday style types words
  // that the table's estimate knows nothing of.
  AllItsKeysTyped,
};

// Erases and pastes the smiley that SymbolBuffer ends with; true when one
// fired.
bool CheckSymbols(SmileyErase erase = SmileyErase::Estimated);

}  // namespace tivolen
