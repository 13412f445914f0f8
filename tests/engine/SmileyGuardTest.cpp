// Emoticons: loading the list, the erase counts, and firing on the key that
// completes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace tivolen::test {
namespace {

class SmileyGuardTest : public EngineTest {
 protected:
  // What the hook does with the engine for one key press in Sinhala mode,
  // ending, like every event, with SymbolBuffer cut to MaxSymbolLength.
  bool PressLetter(char16_t letter) {
    InputBuffer += letter;
    AppendSymbol(Text(1, letter), SymbolSource::Letter);
    ApplyEdit(TransliterateStep());
    const bool fired = CheckSymbols();
    EndEvent();
    return fired;
  }
  // A symbol key: a smiley swallows it, otherwise it reaches the window.
  bool PressSymbol(char16_t symbol) {
    AppendSymbol(Text(1, symbol), SymbolSource::PassingKey);
    const bool fired = CheckSymbols();
    if (!fired) window.text += symbol;
    EndEvent();
    return fired;
  }
  void EndEvent() {
    if (SymbolBuffer.size() > MaxSymbolLength)
      SymbolBuffer = SymbolBuffer.substr(SymbolBuffer.size() - MaxSymbolLength);
  }

  static std::vector<std::string> Symbols() {
    std::vector<std::string> out;
    for (const auto& rec : SymbolTable)
      out.push_back(std::string(rec.Symbol.begin(), rec.Symbol.end()) + "/" +
                    std::to_string(rec.EraseCount));
    return out;
  }
};

TEST_F(SmileyGuardTest, ColonPIsErasedAndPastedAndTheBufferLivesOn) {
  SetTable({{"p", u"\u0DB4\u0DCA"}, {"pa", u"\u0DB4"}, {"a", u"\u0D85"}});
  SortTable();
  BuildLetterIndex();
  LoadSmileysFrom(T("/nonexistent/smileys.txt"));  // the built-in list
  ASSERT_EQ(SymbolTable.size(), 9u);
  EXPECT_EQ(SymbolTable[1].Symbol, u":p");
  EXPECT_EQ(SymbolTable[1].EraseCount, 3);

  EXPECT_FALSE(PressSymbol(u':'));
  EXPECT_EQ(window.TakeActions(), "");
  EXPECT_TRUE(PressLetter(u'p'));
  EXPECT_EQ(window.TakeActions(), "type U+0DB4 U+0DCA; erase 3; paste :p");
  EXPECT_EQ(window.text, u":p");
  EXPECT_EQ(window.clipboard, u":p");
  EXPECT_EQ(InputBuffer, u"p");
  EXPECT_EQ(EmittedLength, 0);
  EXPECT_EQ(SymbolBuffer, u"");

  EXPECT_FALSE(PressLetter(u'a'));
  EXPECT_EQ(window.TakeActions(), "type U+0DB4");
  EXPECT_EQ(Hex(window.text), "U+003A U+0070 U+0DB4");
  EXPECT_EQ(SymbolBuffer, u"a");
}

TEST_F(SmileyGuardTest, BuiltInListInOrderWithMaxLengthFive) {
  // No table: nothing to erase but the one unit added to every count.
  LoadSmileysFrom(T("/nonexistent/smileys.txt"));
  EXPECT_EQ(Symbols(), (std::vector<std::string>{":s/1", ":p/1", ":S/1", ":P/1", ":O/1", ":o/1",
                                                 ":D/1", ":lol:/1", "^o)/1"}));
  EXPECT_EQ(MaxSymbolLength, 5);

  // The first of the list fires, and a smiley ending in a symbol swallows it.
  EXPECT_FALSE(PressSymbol(u':'));
  EXPECT_TRUE(PressLetter(u's'));
  PressSymbol(u':');
  PressLetter(u'l');
  PressLetter(u'o');
  EXPECT_FALSE(PressLetter(u'l'));
  EXPECT_TRUE(PressSymbol(u':'));
  // Case counts: :d is no smiley.
  PressSymbol(u':');
  EXPECT_FALSE(PressLetter(u'd'));
  EXPECT_EQ(window.TakeActions(), "erase 1; paste :s; erase 1; paste :lol:");
}

TEST_F(SmileyGuardTest, FileListKeepsLinesWholeAndFirstMatchWins) {
  const std::string longest(255, 'x');
  const TempFile file("o)\n\n^o) \r\n^o)\n" + longest + "\n" + std::string(256, 'y') + "\n",
                      "smileys.txt");
  LoadSmileysFrom(file.Path());
  ASSERT_EQ(SymbolTable.size(), 4u);  // the 256-unit line does not fit a one-byte length
  EXPECT_EQ(SymbolTable[1].Symbol, u"^o) ");
  EXPECT_EQ(MaxSymbolLength, 255);

  PressSymbol(u'^');
  PressLetter(u'o');
  EXPECT_TRUE(PressSymbol(u')'));
  EXPECT_EQ(window.clipboard, u"o)");
}

TEST_F(SmileyGuardTest, EmptyFileMeansNoSmileysAtAll) {
  const TempFile file("\n\r\n\n", "smileys.txt");
  LoadSmileysFrom(file.Path());
  EXPECT_TRUE(SymbolTable.empty());
  EXPECT_EQ(MaxSymbolLength, 0);
  PressSymbol(u':');
  EXPECT_EQ(SymbolBuffer, u"");
  EXPECT_FALSE(PressLetter(u'p'));
}

TEST_F(SmileyGuardTest, LoadSmileysReadsTheWorkingDirectory) {
  const auto previous = std::filesystem::current_path();
  {
    const TempFile file(":x\n", "smileys.txt");
    std::filesystem::current_path(file.Folder());
    LoadSmileys();
    EXPECT_EQ(Symbols(), std::vector<std::string>{":x/1"});
    std::filesystem::remove(file.Folder() / "smileys.txt");
    ResetEngineState();
    LoadSmileys();
    EXPECT_EQ(SymbolTable.size(), 9u);
    std::filesystem::current_path(previous);
  }
}

TEST_F(SmileyGuardTest, EraseCountIsTheGreedyLongestKeyReading) {
  // Unsorted on purpose: the reading looks at the whole table in table order.
  SetTable({{"b", u"1"},
            {"ab", u"22"},
            {"a", u"4444"},
            {"ab", u"333"},
            {"abc", u""},
            {"\u0D9A", u"55"}});
  struct {
    Text text;
    std::int32_t count;
  } const cases[] = {
      {u"", 1},       {u":)", 1}, {u"abb", 4},  // ab (the first of the two), then b
      {u"abc", 1},                              // the longest key wins although its output is empty
      {u"xa:b", 6},                             // x and : add nothing
      {u"\u0D9A", 3},                           // any unit can start a key
  };
  for (const auto& c : cases) EXPECT_EQ(EstimateOutputLength(c.text), c.count) << Hex(c.text);

  AddSymbol(u"ab:");
  EXPECT_EQ(SymbolTable.back().EraseCount, 3);
}

// The table's greedy count for ":RL" reads the key ":R", which can never be
// typed (":" is no letter): the count is 4, yet the keys put only the colon
// in the window. Erasing 4 would take the user's own text before it.
TEST_F(SmileyGuardTest, NeverErasesMoreThanItsOwnKeysPutInTheWindow) {
  SetTable({{":R", u"\u0D9A\u0DCA\u0D9A"}, {"m", u"\u0DB8"}});
  SortTable();
  BuildLetterIndex();
  AddSymbol(u":RL");
  AddSymbol(u":m");
  MaxSymbolLength = 3;
  ASSERT_EQ(SymbolTable[0].EraseCount, 4);
  window.text = u"\u0DB8\u0DB8 ";  // typed earlier, a Space reset the buffers

  EXPECT_FALSE(PressSymbol(u':'));
  EXPECT_FALSE(PressLetter(u'R'));
  EXPECT_TRUE(PressLetter(u'L'));
  EXPECT_EQ(window.TakeActions(), "erase 1; paste :RL");
  EXPECT_EQ(Hex(window.text), "U+0DB8 U+0DB8 U+0020 U+003A U+0052 U+004C");

  // Where the count is right it is kept: ":m" erases the colon and the letter.
  InputBuffer.clear();
  EXPECT_FALSE(PressSymbol(u':'));
  EXPECT_TRUE(PressLetter(u'm'));
  EXPECT_EQ(window.TakeActions(), "type U+0DB8; erase 2; paste :m");
  EXPECT_EQ(Hex(window.text), "U+0DB8 U+0DB8 U+0020 U+003A U+0052 U+004C U+003A U+006D");
}

struct SmileyFileCase {
  const char* name;
  std::string file;
  std::string error;  // "" when the file is read
};

// Names the case in test listings instead of its bytes.
void PrintTo(const SmileyFileCase& c, std::ostream* os) { *os << c.name; }

class SmileyFileTest : public EngineTest, public ::testing::WithParamInterface<SmileyFileCase> {};

TEST_P(SmileyFileTest, ControlCharactersOtherThanTabAreRefused) {
  const TempFile file(GetParam().file, "smileys.txt");
  try {
    LoadSmileysFrom(file.Path());
    EXPECT_EQ(GetParam().error, "");
    EXPECT_FALSE(SymbolTable.empty());
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), GetParam().error);
    EXPECT_TRUE(SymbolTable.empty());
    EXPECT_EQ(MaxSymbolLength, 0);
  }
}

const std::string SmileyRule =
    ", a control character; a smiley may hold Tab but no other unit from U+0000 to U+001F nor "
    "U+007F.";

INSTANTIATE_TEST_SUITE_P(
    Files, SmileyFileTest,
    ::testing::Values(
        SmileyFileCase{"TabIsAllowed", ":p\n:\t)\n", ""},
        SmileyFileCase{"LoneCrIsDroppedByTheReader", ":p\r)\n", ""},
        SmileyFileCase{"Escape", ":p\n:)\x1B[2J\n", "Line 2: the smiley holds U+001B" + SmileyRule},
        SmileyFileCase{"Nul", std::string(":)\0\n", 4),
                       "Line 1: the smiley holds U+0000" + SmileyRule},
        SmileyFileCase{"Delete", ":)\n\n:\x7F\n", "Line 3: the smiley holds U+007F" + SmileyRule}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tivolen::test
