// The text helpers, whose corner cases decide how language file lines split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/TextHelpers.h"

namespace tivolen::test {
namespace {

// A count of 0 means "to the end", so {2, 0} gives "cdef", while a negative count gives nothing. A
// negative start is moved to 0 without shortening the count: {-5, 2} still gives two units, "ab".
TEST(TextHelpersTest, SubStrAndItsShortcutsStayInsideTheText) {
  const Text s = u"abcdef";
  struct {
    std::int64_t start, count;
    const char16_t* result;
  } const cases[] = {
      {0, 0, u"abcdef"}, {2, 0, u"cdef"}, {2, 3, u"cde"}, {4, 99, u"ef"},
      {0, -1, u""},      {-5, 2, u"ab"},  {6, 0, u""},    {99, 1, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubStr(s, c.start, c.count), c.result) << c.start << ", " << c.count;

  EXPECT_EQ(RightStr(s, 2), u"ef");
  EXPECT_EQ(RightStr(s, 0), u"");
  EXPECT_EQ(RightStr(s, 6), s);
  EXPECT_EQ(RightStr(s, 60), s);
  EXPECT_EQ(LeftStr(s, 2), u"ab");
  // LeftStr passes on the meaning of a zero count and returns the whole text, whereas RightStr
  // with 0 returns none of it.
  EXPECT_EQ(LeftStr(s, 0), s);
  EXPECT_EQ(ReverseStr(u"ab\u0D9Ac"), u"c\u0D9Aba");
}

// Positions count from 0 and -1 means not found. An empty search text is never found, unlike with
// std::u16string::find, which would return the start.
TEST(TextHelpersTest, PosFromFindsTheFirstOccurrenceAtOrAfterStart) {
  EXPECT_EQ(PosFrom(u"a,b,c", u",", 0), 1);
  EXPECT_EQ(PosFrom(u"a,b,c", u",", 2), 3);
  EXPECT_EQ(PosFrom(u"a,b,c", u",", 4), -1);
  EXPECT_EQ(PosFrom(u"abc", u"", 0), -1);
  EXPECT_EQ(PosFrom(u"", u",", 0), -1);
}

TEST(TextHelpersTest, TrimRemovesControlUnitsAndBlanksAtBothEndsOnly) {
  // The length is given because the text begins with U+0000, which would otherwise make it empty.
  EXPECT_EQ(Trim(Text(u"\0\t a b \x1F\x20", 8)), u"a b");
  EXPECT_EQ(Trim(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // only U+0000..U+0020
  EXPECT_EQ(Trim(u" \t "), u"");
}

// Hex may start with $, x or 0x in either case, after an optional sign. Leading blanks are
// skipped, but a tab or a trailing blank makes the whole text invalid. Values out of range give 0
// and do not wrap, so $80000000 is not a negative number. Leading zeros do not count towards
// overflow. A result of 0 therefore does not tell "0" from bad input.
TEST(TextHelpersTest, StrToIntOrZeroReadsSigned32BitNumbersOnly) {
  struct {
    const char* text;
    std::int32_t value;
  } const cases[] = {
      {"3482", 3482},
      {"  -12", -12},
      {"+7", 7},
      {"$D9A", 3482},
      {"x0d9a", 3482},
      {"X10", 16},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"$80000000", 0},
      {"99999999999999999999", 0},
      {"", 0},
      {"-", 0},
      {"0x", 0},
      {"12 ", 0},
      {"\t12", 0},
      {"1a", 0},
      {"$G", 0},
      {"00000000000000003482", 3482},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(T(c.text)), c.value) << c.text;
}

// Blanks and control units other than U+0000 separate pieces even when the delimiter is a comma,
// and empty pieces are dropped. A quote counts only at the start of a piece: there a doubled quote
// stands for one, the closing quote ends the piece even with no separator after it, and a missing
// one lets the piece run to the end.
TEST(TextHelpersTest, SplitTextSkipsSeparatorRunsAndKeepsQuotedPieces) {
  struct {
    char16_t delimiter;
    Text text;
    std::vector<Text> pieces;
  } const cases[] = {
      {u' ', u"3482 3530", {u"3482", u"3530"}},
      {u' ', u"  3482\t\t3530 \r ", {u"3482", u"3530"}},
      {u' ', u"", {}},
      {u' ', u" \t ", {}},
      {u',', u"a,,b, ,c,", {u"a", u"b", u"c"}},
      {u' ', u"\"a b\" c", {u"a b", u"c"}},
      {u' ', u"\"a \"\"q\"\" b\"x", {u"a \"q\" b", u"x"}},
      {u' ', u"\"open end", {u"open end"}},
      {u' ', u"a\"b c", {u"a\"b", u"c"}},
      {u' ',
       Text(u"1\0"
            u"2 3",
            5),
       {Text(u"1\0"
             u"2",
             3),
        u"3"}},  // U+0000 separates nothing
  };
  // The list starts filled and is reused for each case, so SplitText must replace its content,
  // also when there are no pieces to add.
  std::vector<Text> list{u"stale"};
  for (const auto& c : cases) {
    SplitText(c.delimiter, c.text, list);
    EXPECT_EQ(list, c.pieces) << Hex(c.text);
  }
}

}  // namespace
}  // namespace tivolen::test
