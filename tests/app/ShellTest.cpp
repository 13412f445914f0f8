// The portable decisions of the application shell: which language file name
// a click in the file list stores, whether a start is hidden, how the Set
// button reads the shifter-key box, which files the file list shows, the
// credits text's shape, and the program's folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/CreditsText.h"
#include "app/FileMask.h"
#include "app/LanguageFileChoice.h"
#include "app/ProgramFolder.h"
#include "app/ShifterKeyText.h"
#include "app/StartHidden.h"

namespace tivolen {
namespace {

TEST(LanguageFileChoice, TakesTheNameAfterTheLastBackslashWhenShorterThan20Units) {
  EXPECT_EQ(LanguageFileNameFromPath(u"C:\\tivolen\\code.txt"), Text(u"code.txt"));
  EXPECT_EQ(LanguageFileNameFromPath(u"C:\\a\\b\\code_with_more1.txt"),
            Text(u"code_with_more1.txt"));  // 19 units: stored
  EXPECT_EQ(LanguageFileNameFromPath(u"C:\\a\\code_with_more12.txt"),
            std::nullopt);  // 20 units: ignored
  // Sinhala letters count one unit each, not their ANSI or UTF-8 bytes.
  EXPECT_EQ(LanguageFileNameFromPath(u"C:\\x\\codeසිංහල.txt"), Text(u"codeසිංහල.txt"));
}

TEST(StartHidden, ConfArgumentInvertsStartMinimized) {
  struct Case {
    std::optional<Text> argument;
    std::uint8_t startMinimized;
    bool hidden;
  };
  const Case cases[] = {
      {std::nullopt, 1, true},
      {std::nullopt, 0, false},
      {u"conf", 1, false},
      {u"conf", 0, true},
      {u"CONF", 1, true},
      {u"conf ", 1, true},
      {u"other", 0, false},
      // A byte other than 0 and 1 matches neither value of the argument test.
      {std::nullopt, 2, false},
      {u"conf", 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartsHidden(c.argument, c.startMinimized), c.hidden)
        << "argument "
        << (c.argument ? std::string(c.argument->begin(), c.argument->end()) : "none")
        << ", StartMinimized " << int(c.startMinimized);
  }
}

TEST(ShifterKeyText, StoresTheLowEightBitsOfADecimalNumber) {
  EXPECT_EQ(ShifterKeyFromText(u"144"), 144);
  EXPECT_EQ(ShifterKeyFromText(u"9"), 9);
  EXPECT_EQ(ShifterKeyFromText(u"300"), 300 & 0xFF);
  EXPECT_EQ(ShifterKeyFromText(u"  -1"), 255);
  EXPECT_EQ(ShifterKeyFromText(u"+2147483647"), 0xFF);
  EXPECT_EQ(ShifterKeyFromText(u"-2147483648"), 0);
}

TEST(ShifterKeyText, RejectsWhatIsNotADecimalNumber) {
  // "0" and a line break is the box's text when start-up ended early.
  for (const Text& text : {Text(u"0\r\n"), Text(u""), Text(u"-"), Text(u"$90"), Text(u"0x90"),
                           Text(u"12a"), Text(u"2147483648"), Text(u"-2147483649")}) {
    EXPECT_THROW(ShifterKeyFromText(text), NotANumberError)
        << std::string(text.begin(), text.end());
  }
  try {
    ShifterKeyFromText(u"0\r\n");
  } catch (const NotANumberError& e) {
    EXPECT_STREQ(e.what(), "'0\\r\\n' is not a valid integer value.");
  }
}

TEST(FileMask, MatchesTheWholeNameWithoutRegardToCase) {
  struct Case {
    const char16_t* name;
    bool matches;
  };
  const Case cases[] = {
      {u"code.txt", true},       {u"CODE.TXT", true},    {u"code_old.txt", true},
      {u"codes.txt.bak", false}, {u"mycode.txt", false}, {u"code.txt1", false},
      {u"code.tx", false},       {u"code", false},       {u"code.txt.txt", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, u"code*.txt"), c.matches)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
  }
  EXPECT_TRUE(MatchesMask(u"a.b", u"?.?"));
  EXPECT_FALSE(MatchesMask(u"ab.b", u"?.?"));
}

TEST(CreditsText, HasThirtyLinesThatFitTheBoxWithoutScrollingSideways) {
  const auto& lines = CreditsLines();
  ASSERT_EQ(lines.size(), 30u);
  // The box is 599 pixels wide, Courier New 13 pixels high: about 70 columns
  // beside the scroll bar.
  for (const Text& line : lines) EXPECT_LE(line.size(), 70u);
  EXPECT_NE(lines.front().find(u"Tivolen 2.01"), Text::npos);
}

TEST(ProgramFolder, IsTheFolderPartOfTheProgramPathAndARootKeepsItsBackslash) {
  struct Case {
    Text path;
    Text folder;
  };
  const Case cases[] = {
      {u"C:\\Program Files\\Tivolen\\tivolen.exe", u"C:\\Program Files\\Tivolen"},
      {u"C:\\tivolen.exe", u"C:\\"},  // "C:" alone is the drive's current folder
      {u"\\\\server\\share\\tivolen.exe", u"\\\\server\\share"},
      {u"\\\\?\\C:\\very\\long\\tivolen.exe", u"\\\\?\\C:\\very\\long"},
      {u"\\\\?\\C:\\tivolen.exe", u"\\\\?\\C:\\"},
      {u"D:/portable/tivolen.exe", u"D:/portable"},
      {u"tivolen.exe", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOfFile(c.path), c.folder) << std::string(c.path.begin(), c.path.end());
  }
}

}  // namespace
}  // namespace tivolen
