// The letters of a Sinhala word as the units people spell in Latin letters:
// each code point of the Sinhala block, the joiner, and the vowel a consonant
// carries when no sign follows it. tools/everyday/sinhala.py cuts words the
// same way when it learns the spelling model; the two must agree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tivolen::everyday {

using Symbol = std::uint16_t;

// The offset of a code point from U+0D80 (0x00-0x7F), or one of these.
inline constexpr Symbol JoinerSymbol = 0x80;
inline constexpr Symbol InherentSymbol = 0x81;
// Marks: the last symbol of a word; a consonant doubled after the virama.
inline constexpr Symbol FinalMark = 0x100;
inline constexpr Symbol GeminateMark = 0x200;
// Every symbol with its marks is below this.
inline constexpr std::size_t SymbolLimit = 0x400;

inline constexpr char16_t Joiner = 0x200D;
inline constexpr char16_t Virama = 0x0DCA;

inline bool IsSinhalaConsonant(char16_t c) { return c >= 0x0D9A && c <= 0x0DC6; }
// අ to ඖ, whatever marks the symbol carries.
inline bool IsIndependentVowel(Symbol s) {
  const Symbol unit = s & static_cast<Symbol>(~(FinalMark | GeminateMark));
  return unit >= 0x05 && unit <= 0x16;
}
// Vowel signs and the virama: they follow a consonant.
inline bool IsDependentSign(char16_t c) {
  return c == Virama || (c >= 0x0DCF && c <= 0x0DDF) || c == 0x0DF2 || c == 0x0DF3;
}
// A unit a model word may hold: the Sinhala block or the joiner.
inline bool IsWordUnit(char16_t c) { return (c >= 0x0D80 && c <= 0x0DFF) || c == Joiner; }

// The symbols of a word (units of the Sinhala block and the joiner), the last
// marked final. Appends to out.
void AppendSymbols(std::u16string_view word, std::vector<Symbol>& out);

// The text a symbol stands for: nothing for the inherent vowel.
inline char16_t SymbolUnit(Symbol s) {
  s &= static_cast<Symbol>(~(FinalMark | GeminateMark));
  if (s == InherentSymbol) return 0;
  if (s == JoinerSymbol) return Joiner;
  return static_cast<char16_t>(0x0D80 + s);
}

}  // namespace tivolen::everyday
