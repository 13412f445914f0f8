// Reading 8-bit text files: line ends, Ctrl+Z, the code page, and errors.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/TextFile.h"

using namespace std::string_literals;

namespace tivolen::test {
namespace {

// One file's raw bytes and the lines they should give. The bytes are a std::string, not a const
// char*, so a case can carry U+0000 inside its content.
struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<Text> lines;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class ReadTextLinesCases : public ::testing::TestWithParam<LinesCase> {};

// Comparing whole vectors checks the number of lines too, so a spurious empty line after a final
// line end fails the test.
TEST_P(ReadTextLinesCases, SplitsLikeATextFile) {
  const TempFile file(GetParam().bytes);
  EXPECT_EQ(ReadTextLines(file.Path()), GetParam().lines);
}

// Ctrl+Z has two effects: as the first unit of a line it ends the file, while further in it drops
// only the rest of that line, so "ab\x1A\x63\r\nd\n" still gives "d". The c after it is written
// \x63, and another literal is split, because a hex escape swallows every hex digit that follows.
// The NUL case needs the s suffix and the explicit length 3, or both texts would stop after "a".
const LinesCase LinesCases[] = {
    {"Empty", "", {}},
    {"LastLineNeedsNoEnd", "a\nb", {u"a", u"b"}},
    {"FinalLineEndAddsNoLine", "a\n", {u"a"}},
    {"EmptyLinesAreLines", "\n\na\n\n", {u"", u"", u"a", u""}},
    {"CrLf", "a\r\nb\r\n", {u"a", u"b"}},
    {"LoneCrIsDropped", "a\rb\r\r\nc\r", {u"ab", u"c"}},
    {"CtrlZAtLineStartEndsTheFile", "a\n\x1A\nb\n", {u"a"}},
    {"CtrlZFirstByteGivesNoLines",
     "\x1A"
     "a\n",
     {}},
    {"CtrlZInsideEndsTheLine", "ab\x1A\x63\r\nd\n", {u"ab", u"d"}},
    {"CtrlZInsideTheLastLine", "ab\x1A\x63", {u"ab"}},
    {"NulBytesStay", "a\0b\n"s, {Text(u"a\0b", 3)}},
    {"BytesAreWindows1252", "\x80\x81\x9F\xA0\xFF", {u"\u20AC\u0081\u0178\u00A0\u00FF"}},
    {"ByteOrderMarkIsText", "\xEF\xBB\xBF#", {u"\u00EF\u00BB\u00BF#"}},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadTextLinesCases, ::testing::ValuesIn(LinesCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The counter is an int because a char could not reach 256 to end the loop.
TEST(TextFileTest, Windows1252CoversAll256BytesAndConvertsBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const Text text = AnsiToText(all);
  ASSERT_EQ(text.size(), 256u);
  // The five bytes Windows-1252 leaves undefined keep their value.
  for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b], b);
  EXPECT_EQ(text[0x80], 0x20AC);
  EXPECT_EQ(text[0x9C], 0x0153);
  // The way back must be lossless for the five undefined bytes as well.
  EXPECT_EQ(TextToAnsi(text), all);
  EXPECT_EQ(TextToAnsi(u"a\u0D9A\U0001F600b"), "a??b");  // a surrogate pair is one character
}

// A folder is not a file to FileExists, yet reading one reports "Access denied." and not "File not
// found.", so the two calls tell different things about the same path.
TEST(TextFileTest, FilesThatCannotBeReadRaiseTheirText) {
  const TempFile file("x");
  EXPECT_TRUE(FileExists(file.Path()));
  EXPECT_FALSE(FileExists(T(file.Folder().string())));
  EXPECT_FALSE(FileExists(u""));

  const struct {
    Text path;
    const char* text;
  } cases[] = {
      {file.Path() + u"-missing", "File not found."},
      {T((file.Folder() / "no-folder" / "code.txt").string()), "File not found."},
      {u"", "File not found."},
      {T(file.Folder().string()), "Access denied."},
  };
  for (const auto& c : cases) {
    try {
      ReadTextLines(c.path);
      // Reached only if nothing was thrown. It records a failure without leaving the loop, so the
      // remaining paths are still tried.
      ADD_FAILURE() << "no error: " << c.text;
    } catch (const FileError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
  }
}

// The name on disk is the bytes E0 B6 9A, while the path holds the single unit U+0D9A, so the path
// has to be turned into UTF-8 before the file is opened.
TEST(TextFileTest, NonAsciiFileNamesAreFound) {
  const TempFile file("k, 3482\n", "code-\xE0\xB6\x9A.txt");  // UTF-8 of U+0D9A
  const Text path = T(file.Folder().string()) + u"/code-\u0D9A.txt";
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadTextLines(path), std::vector<Text>{u"k, 3482"});
}

}  // namespace
}  // namespace tivolen::test
