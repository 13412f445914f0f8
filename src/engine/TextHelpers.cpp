/*
 * Helpers for cutting, searching, parsing and splitting UTF-16 text, and for naming its units in
 * messages. Positions and counts are signed 64-bit values, so a caller's subtraction may go below
 * zero and is clamped here. Input that does not fit gives a plain answer (empty text, -1 or 0) and
 * not an exception.
 */
#include "engine/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

namespace tivolen {

namespace {

bool IsBlankOrControl(char16_t c) { return c <= 0x20; }

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

// A count of 0 means up to the end, and a negative count gives empty text. For "abcde", start 3
// and count 9 give "de", as only two units are available.
Text SubStr(const Text& s, std::int64_t start, std::int64_t count) {
  if (count < 0) return Text();
  const auto size = static_cast<std::int64_t>(s.size());
  start = std::max<std::int64_t>(start, 0);
  if (start >= size) return Text();
  const std::int64_t available = size - start;
  const std::int64_t taken = (count == 0) ? available : std::min(count, available);
  return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(taken));
}

Text RightStr(const Text& s, std::int64_t n) {
  // An n beyond the length makes the start negative, which SubStr raises to 0: the whole text
  // comes back.
  return SubStr(s, static_cast<std::int64_t>(s.size()) - n, 0);
}

Text LeftStr(const Text& s, std::int64_t n) { return SubStr(s, 0, n); }

std::int64_t PosFrom(const Text& s, const Text& sub, std::int64_t start) {
  // An empty text occurs nowhere, as in the usual Pascal-style search.
  if (sub.empty()) return -1;
  start = std::max<std::int64_t>(start, 0);
  if (start >= static_cast<std::int64_t>(s.size())) return -1;
  const auto pos = s.find(sub, static_cast<std::size_t>(start));
  return pos == Text::npos ? -1 : static_cast<std::int64_t>(pos);
}

Text ReverseStr(const Text& s) { return Text(s.rbegin(), s.rend()); }

Text Trim(const Text& s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && IsBlankOrControl(s[first])) ++first;
  while (last > first && IsBlankOrControl(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// Takes leading spaces, a sign, a base mark ($, x or 0x) and then digits up to the end; anything
// else, even a trailing space, gives 0. " -$1F" gives -31.
std::int32_t StrToIntOrZero(const Text& s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i == n) return 0;  // no digits at all

  // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
  const std::int64_t limit =
      static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (; i < n; ++i) {
    const int digit = HexDigitValue(s[i]);
    // HexDigitValue knows the letters in either base, so the base check is what refuses "1F" as a
    // decimal number.
    if (digit < 0 || digit >= base) return 0;
    value = value * base + digit;
    // Checked after each digit, so value stays small enough that the next multiplication cannot
    // overflow 64 bits.
    if (value > limit) return 0;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Runs of separators count as one, so only a quoted "" gives an empty piece. With a comma as
// delimiter, a,,"b ""c""" gives two pieces: a and b "c".
void SplitText(char16_t delimiter, const Text& s, std::vector<Text>& list) {
  list.clear();
  const std::size_t n = s.size();
  const auto isSeparator = [delimiter](char16_t c) {
    return c == delimiter || (c >= 0x01 && c <= 0x20);
  };
  std::size_t i = 0;
  while (true) {
    while (i < n && isSeparator(s[i])) ++i;
    if (i == n) break;
    if (s[i] == u'"') {
      // A quoted piece runs to its closing quote; a doubled quote inside
      // stands for one quote, and an unclosed one runs to the end.
      Text piece;
      ++i;
      while (i < n) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            piece += u'"';
            i += 2;
            continue;
          }
          // Text right after the closing quote starts a new piece, with no separator needed: "a"b
          // gives a and b.
          ++i;
          break;
        }
        piece += s[i++];
      }
      list.push_back(std::move(piece));
    } else {
      const std::size_t begin = i;
      while (i < n && !isSeparator(s[i])) ++i;
      list.emplace_back(s, begin, i - begin);
    }
  }
}

std::string UnitName(char32_t unit) {
  // The longest name, U+ with eight digits, takes 11 characters with its final zero. Short values
  // are padded to four digits: Tab is U+0009.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(unit));
  return buffer;
}

std::string UnitNames(const Text& text) {
  std::string out;
  for (const char16_t unit : text) {
    if (!out.empty()) out += ' ';
    out += UnitName(unit);
  }
  return out;
}

}  // namespace tivolen
