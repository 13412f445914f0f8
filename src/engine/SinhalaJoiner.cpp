/*
 * Settles where the joiner belongs in one pass over the text, and compares words by skipping it on
 * both sides.
 */
#include "engine/SinhalaJoiner.h"

namespace tivolen {

namespace {

constexpr char16_t Joiner = 0x200D;
constexpr char16_t Virama = 0x0DCA;
constexpr char16_t Ra = 0x0DBB;
constexpr char16_t Ya = 0x0DBA;

bool IsConsonant(char16_t c) { return c >= 0x0D9A && c <= 0x0DC6; }

}  // namespace

Text WithStandardJoiners(std::u16string_view text) {
  Text out;
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The repaya bare, whatever the symbols read from the letters hold.
    if (text[i] == Joiner && i > 1 && text[i - 1] == Virama && text[i - 2] == Ra) continue;
    out += text[i];
    // A joiner already after the virama is no consonant: the loop goes on and copies it next, so
    // it is not doubled.
    if (text[i] != Virama || i + 1 >= text.size() || !IsConsonant(text[i + 1])) continue;
    if ((text[i + 1] == Ya || text[i + 1] == Ra) && !(i > 0 && text[i - 1] == Ra)) out += Joiner;
  }
  return out;
}

bool SameButJoiners(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && a[i] == Joiner) ++i;
    while (j < b.size() && b[j] == Joiner) ++j;
    // Joiners at either end are skipped by now, so the texts match only if both ran out together.
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

}  // namespace tivolen
