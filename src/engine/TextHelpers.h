// Small text helpers shared by the engine and the main window.
// Positions are 0-based and count UTF-16 units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Global.h"

namespace tivolen {

// A code point or UTF-16 unit as messages and tests name it: "U+0D9A".
std::string UnitName(char32_t unit);
// Every unit of a text named so, separated by spaces: "U+0D9A U+0DCA".
std::string UnitNames(const Text& text);

// count units from start; count 0 runs to the end, a negative count gives "",
// a negative start counts as 0, never runs past the end.
Text SubStr(const Text& s, std::int64_t start, std::int64_t count);
// The last n units (all of s when n >= its length, "" when n is 0).
Text RightStr(const Text& s, std::int64_t n);
// The first n units (n of 0 gives all of s).
Text LeftStr(const Text& s, std::int64_t n);
// First occurrence of sub at or after start, or -1.
std::int64_t PosFrom(const Text& s, const Text& sub, std::int64_t start);
Text ReverseStr(const Text& s);
// Removes units U+0000..U+0020 at both ends.
Text Trim(const Text& s);
// Signed 32-bit decimal or hexadecimal ("$", "x", "X", "0x", "0X") number, or 0.
std::int32_t StrToIntOrZero(const Text& s);
// Clears list and fills it with the pieces of s (see the language file format).
void SplitText(char16_t delimiter, const Text& s, std::vector<Text>& list);

}  // namespace tivolen
