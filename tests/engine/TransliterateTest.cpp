// The per-letter step: which erase and type actions each letter produces,
// and what the buffers hold afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/ExampleTable.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"
#include "engine/Transliterate.h"

namespace tivolen::test {
namespace {

constexpr const char* ElevenKeys = test::ElevenKeyTable;

// What one letter should cause. emittedAfter is the number of units in the window that belong to
// the current buffer, which is what the next replacement erases; text left behind by a restart no
// longer counts.
struct Step {
  char letter;
  std::string actions;  // as RecordingOutput writes them; "" for a wait
  std::string bufferAfter;
  std::int32_t emittedAfter;
};

// A language file, the letters typed with it one after another, and the resulting window. Each
// step starts from the state the previous one left.
struct Typing {
  const char* name;
  std::string languageFile;
  std::vector<Step> steps;
  std::string window;  // Hex of what the window shows at the end
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Typing& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one EngineTest already has.
class TransliterateTyping : public EngineTest, public ::testing::WithParamInterface<Typing> {};

// The caller's part comes first: the letter goes into InputBuffer, then TransliterateStep works
// out the edit and ApplyEdit carries it out. The actions are taken after every letter, so each
// step is compared with its own output alone.
TEST_P(TransliterateTyping, ActsLetterByLetter) {
  const TempFile file(GetParam().languageFile);
  LoadLanguageFile(file.Path());
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(std::string("letter ") + step.letter);
    InputBuffer += static_cast<char16_t>(step.letter);
    ApplyEdit(TransliterateStep());
    EXPECT_EQ(window.TakeActions(), step.actions);
    EXPECT_EQ(InputBuffer, T(step.bufferAfter));
    EXPECT_EQ(EmittedLength, step.emittedAfter);
  }
  EXPECT_EQ(Hex(window.text), GetParam().window);
}

// In the tha case, "th" is only the beginning of a key, so nothing is typed and the count stays 2
// from "t"; "a" then erases those 2 units and types one. In the thx case no key goes on from
// there, so the buffer restarts at "x" with a count of 0: the output of "t" stays in the window
// and "h" is never shown. With an empty output, "kx" erases 1 and leaves the count at 0, so "kxa"
// types without erasing.
const Typing Typings[] = {
    {"KhaReplacesEachPrefix",
     ElevenKeys,
     {{'k', "type U+0D9A U+0DCA", "k", 2},
      {'h', "erase 2; type U+0D9B U+0DCA", "kh", 2},
      {'a', "erase 2; type U+0D9B", "kha", 1}},
     "U+0D9B"},
    {"ThaWaitsThenErasesTheLastMatchedPrefix",
     ElevenKeys,
     {{'t', "type U+0DA7 U+0DCA", "t", 2},
      {'h', "", "th", 2},
      {'a', "erase 2; type U+0DAD", "tha", 1}},
     "U+0DAD"},
    {"KraRestartsAtASuffixKeyInRange",
     ElevenKeys,
     {{'k', "type U+0D9A U+0DCA", "k", 2},
      {'r', "type U+0DBB U+0DCA", "r", 2},
      {'a', "erase 2; type U+0DBB", "ra", 1}},
     "U+0D9A U+0DCA U+0DBB"},
    {"ThxLosesTheHeldBackLetters",
     ElevenKeys,
     {{'t', "type U+0DA7 U+0DCA", "t", 2}, {'h', "", "th", 2}, {'x', "", "x", 0}},
     "U+0DA7 U+0DCA"},
    {"LetterWithoutKeysScansEverythingAndRestarts",
     ElevenKeys,
     {{'x', "", "x", 0}, {'a', "type U+0D85", "a", 1}, {'k', "type U+0D9A U+0DCA", "k", 2}},
     "U+0D85 U+0D9A U+0DCA"},
    {"LastOfEqualKeysWinsForExactAndRestart",
     "k, 65\nk, 66\nka, 67\nka, 68\na, 69\na, 70\n",
     // Sorted: a 69, a 70, ka 67, ka 68, k 65, k 66; kaa restarts at a.
     {{'k', "type U+0042", "k", 1},
      {'a', "erase 1; type U+0044", "ka", 1},
      {'a', "type U+0046", "a", 1}},
     "U+0044 U+0046"},
    {"EmptyOutputErasesAndTypesNothing",
     "k, 3482\nkx,\nkxa, 3483\n",
     {{'k', "type U+0D9A", "k", 1}, {'x', "erase 1", "kx", 0}, {'a', "type U+0D9B", "kxa", 1}},
     "U+0D9B"},
    {"UpperCaseBufferSeesLowerCaseSuffixKeys",
     // Kh extends K, but h (in a later group) ends Kh: restart at h.
     "K, 3483\nKha, 3484\nh, 3524\nt, 3495\ntha, 3501\n",
     {{'K', "type U+0D9B", "K", 1}, {'h', "type U+0DC4", "h", 1}},
     "U+0D9B U+0DC4"},
    {"EmptyTableSwallowsEveryLetter", "", {{'k', "", "k", 0}, {'a', "", "a", 0}}, ""},
};

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sequences, TransliterateTyping, ::testing::ValuesIn(Typings),
                         [](const auto& param) { return std::string(param.param.name); });

class TransliterateTest : public EngineTest {};

TEST_F(TransliterateTest, EmptyBufferDoesNothing) {
  const TempFile file(ElevenKeys);
  LoadLanguageFile(file.Path());
  // A value other than 0, so that a step which wrongly reset the count would be noticed.
  EmittedLength = 3;
  ApplyEdit(TransliterateStep());
  EXPECT_EQ(window.TakeActions(), "");
  EXPECT_EQ(EmittedLength, 3);
}

// Checks after each of 5000 letters that the buffer cannot grow without limit or get stuck on
// letters that lead to no key.
TEST_F(TransliterateTest, BufferStaysALetterAKeyOrAPrefixOfAKey) {
  const TempFile file(ElevenKeys);
  LoadLanguageFile(file.Path());
  // The fixed seed, with a plain remainder in place of a standard distribution, gives the same
  // letters on every platform, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string letters = "akhrtxiK";
  for (int i = 0; i < 5000; ++i) {
    InputBuffer += static_cast<char16_t>(letters[random() % letters.size()]);
    ApplyEdit(TransliterateStep());
    // A single letter is allowed even if no key begins with it, as with "x", because a restart can
    // leave just the last letter.
    bool prefixOfAKey = InputBuffer.size() == 1;
    for (const auto& rec : SinhalaTable)
      prefixOfAKey = prefixOfAKey || rec.Input.compare(0, InputBuffer.size(), InputBuffer) == 0;
    // Stops at the first bad buffer, since the later letters would only build on it.
    ASSERT_TRUE(prefixOfAKey) << "after " << i << " letters";
    ASSERT_LE(InputBuffer.size(), 3u);
    ASSERT_GE(EmittedLength, 0);
  }
}

}  // namespace
}  // namespace tivolen::test
