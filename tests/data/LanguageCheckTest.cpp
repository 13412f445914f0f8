// tivolen-cli check on small language files, each with the defect it must
// find (or none), and the tool's exit status.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/LanguageTestSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/Output.h"
#include "engine/TextBufferOutput.h"
#include "engine/Transliterate.h"
#include "tivolen-cli/LanguageCheck.h"

namespace tivolen::test {
namespace {

struct CheckCase {
  std::string name;
  std::string file;
  // Each finding's line and a piece of its message, in order.
  std::vector<std::pair<int, std::string>> findings;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::vector<CheckCase>& CheckCases() {
  static const std::vector<CheckCase> cases = {
      {"CleanFile",
       "# vowels\na, 3461\nex, 3530\n<end>, <end>\nk, 3482\n<end>, <end>\na,\naa, 3535\n"
       "<end>, <end>\n<end>, <end>\n# after the end: only comments\n",
       {}},
      {"DuplicateOfACombination",
       "ka, 3482\nex, 3530\n<end>, <end>\nk, 3482\n<end>, <end>\na,\n",
       {{1, "key \"ka\" is defined 2 times (line 1; line 4 (\"k\") + line 6 (\"a\"))"}}},
      {"KeyBrokenOffByALaterSuffixKey",
       "k, 3482 3530\nkri, 3482 3530 8205 3515 3538\nr, 3515 3530\n",
       {{2,
         "\"kri\" (line 2) can never be typed: after \"kr\" typing starts again from \"r\", "
         "because the key \"r\" (line 3) ends it"}}},
      // h sorts before t, so it lies outside the search range of "th".
      {"SuffixKeyBeforeTheFirstLetterIsHarmless", "h, 3524 3530\nt, 3495 3530\ntha, 3501\n", {}},
      // Every lower-case key sorts after every capital.
      {"CapitalKeyBrokenOffByALowerCaseKey",
       "K, 3483 3530\nKri, 3483 3538\nr, 3515 3530\n",
       {{2, "\"Kri\" (line 2) can never be typed: after \"Kr\" typing starts again from \"r\""}}},
      {"KeyWithAFigure", "k1, 3482\n", {{1, "\"1\" is not a letter"}}},
      {"Numbers",
       "a, 3461 abc\nb, 69018\nc, -1\nd, 65\ne, 0 $D85 0x0D85 x0D85\n",
       {{1, "\"abc\" is not a number: it types U+0000"},
        {1, "the output of \"a\" holds U+0000, a control character"},
        {2, "69018 is outside 0 to 65535: it wraps to U+0D9A"},
        {3, "-1 is outside 0 to 65535: it wraps to U+FFFF"},
        {4, "U+0041 (65) is at or below U+0100"},
        {5, "U+0000 (0) is at or below U+0100"},
        {5, "the output of \"e\" holds U+0000, a control character"}}},
      {"LowUnitInTheSuffixAndInAVowelSign",
       "ex, 32\n<end>, <end>\n<end>, <end>\na, 97\n",
       {{1, "U+0020 (32) is at or below U+0100"}, {4, "U+0061 (97) is at or below U+0100"}}},
      {"ExclusionsThatNameNothing",
       "ex, 3530\n<end>, <end>\nk, 3482\n<end>, <end>\na,\n<end>, <end>\nk, a\ng, a\nk, zz\n",
       {{8, "names no consonant: there is no consonant \"g\""},
        {9, "names no vowel sign: there is no vowel sign \"zz\""}}},
      {"LineAfterTheFourthMarker",
       "<end>, <end>\n<end>, <end>\n<end>, <end>\n<end>, <end>\n# fine\nx, 3501\n",
       {{6, "never read"}}},
      {"LinesThatAreNotWhatTheyLookLike",
       "k 3482\n  # note\n<end>, <end>, <end>\n<end>, <end>\n<end>, <end>\nu 3540\n",
       {{1, "no comma: the line has no key and is ignored"},
        {2, "not a comment"},
        // It is a direct entry: key <end>, value "<end>, <end>".
        {3, "not a section marker"},
        {3, "\"<end>,\" is not a number"},
        {3, "\"<end>\" is not a number"},
        {3,
         "the output of \"<end>\" holds U+0000, a control character; no output may hold "
         "U+0000 to U+001F or U+007F: the program refuses the file"},
        {3, "key \"<end>\" (line 3) can never be typed: \"<\" is not a letter"},
        {6, "no comma: the line adds a vowel sign with an empty key"},
        {6, "\"u\" is not a number"},
        {6, "the vowel sign \"\" holds U+0000"}}},
      {"ByteOrderMark", "\xEF\xBB\xBF# a comment\n", {{1, "byte-order mark"}}},
      {"SuffixAfterTheConsonants",
       "<end>, <end>\nk, 3482\nex, 3530\n<end>, <end>\na,\n",
       {{2, "its combinations drop 1 unit(s), the length of the last ex line (line 3)"}}},
      {"OutputThatTypesEnter",
       "a, 3461\nk, 3482 13 10\n",
       {{2, "U+000D (13) is at or below U+0100"},
        {2, "U+000A (10) is at or below U+0100"},
        {2,
         "the output of \"k\" holds U+000D, a control character; no output may hold U+0000 to "
         "U+001F or U+007F: the program refuses the file"}}},
      {"OutputTooLong",
       "<end>, <end>\nk, 3482\n<end>, <end>\naa, 3535 3535 3535 3535 3535 3535 3535 3535 3535 "
       "3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 3535 "
       "3535 3535 3535 3535 3535\n",
       {{2,
         "the output of \"kaa\", consonant \"k\" with vowel sign \"aa\" (line 4), is 33 units "
         "long; at most 32 are accepted: the program refuses the file"}}},
      {"TableTooBig",
       [] {
         std::string file = "<end>, <end>\n";
         for (int i = 0; i < 450; ++i) file += "c" + std::to_string(i) + ", 3482\n";
         file += "<end>, <end>\n";
         for (int i = 0; i < 450; ++i) file += "v" + std::to_string(i) + ", 3535\n";
         return file;
       }(),
       {{445,
         "the table passes 200000 entries here, the most that is accepted; with every "
         "consonant combined with every vowel sign the file would give 202950 entries: the "
         "program refuses the file"}}},
  };
  return cases;
}

class LanguageCheckTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  void TearDown() override { ResetEngineState(); }
};

TEST_P(LanguageCheckTest, FindsExactlyTheDefects) {
  const CheckCase& c = GetParam();
  const TempFile file(c.file);
  const std::vector<cli::Finding> findings = cli::CheckLanguageFile(file.Path());
  std::string all;
  for (const auto& f : findings) all += std::to_string(f.line) + ": " + f.message + "\n";
  ASSERT_EQ(findings.size(), c.findings.size()) << all;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].line, c.findings[i].first) << all;
    EXPECT_NE(findings[i].message.find(c.findings[i].second), std::string::npos) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageCheckTest, ::testing::ValuesIn(CheckCases()),
                         [](const ::testing::TestParamInfo<CheckCase>& testInfo) {
                           return testInfo.param.name;
                         });

// The checker types each key against the table cut down to the entries whose
// keys occur in it; on random tables of short keys over three letters (many
// shorter keys break longer ones off) it must find exactly the keys that
// typing against the whole table cannot reach.
TEST(LanguageCheckEquivalenceTest, CutDownTablesDecideAsTheWholeTable) {
  std::mt19937 random(7);
  const std::string letters = "abk";
  std::size_t unreachable = 0;
  for (int round = 0; round < 30; ++round) {
    std::string file;
    for (int line = 0; line < 40; ++line) {
      std::string key(1 + random() % 4, 'a');
      for (char& c : key) c = letters[random() % letters.size()];
      file += key + ", " + std::to_string(3456 + random() % 50) + "\n";
    }
    const TempFile language(file);
    std::set<std::string> found;
    for (const cli::Finding& f : cli::CheckLanguageFile(language.Path())) {
      const auto at = f.message.find("can never be typed");
      if (at != std::string::npos) found.insert(f.message.substr(0, f.message.find(" (")));
    }

    // Typing every key against the whole table, as the program does.
    std::set<std::string> expected;
    TextBufferOutput window;
    SetOutput(&window);
    std::map<Text, Text> winners;
    for (const TSinhalaRec& rec : SinhalaTable) winners[rec.Input] = rec.Output;
    for (const auto& [key, output] : winners) {
      window.text.clear();
      InputBuffer.clear();
      EmittedLength = 0;
      bool reached = true;
      for (std::size_t i = 0; i < key.size() && reached; ++i) {
        InputBuffer.push_back(key[i]);
        ApplyEdit(TransliterateStep());
        reached = InputBuffer == key.substr(0, i + 1);
      }
      if (!reached || window.text != output) {
        expected.insert("key \"" + std::string(key.begin(), key.end()) + "\"");
      }
    }
    SetOutput(nullptr);
    EXPECT_EQ(found, expected) << file;
    unreachable += expected.size();
    ResetEngineState();
  }
  EXPECT_GT(unreachable, 30u);  // the tables do break keys off
}

TEST(LanguageCheckToolTest, ExitsWithOneOnADefectAndNamesFileAndLine) {
  const TempFile bad("ka, 3482\nka, 3483\n", "code_bad.txt");
  const CliRun defect = RunCli(bad.Folder(), "check -l code_bad.txt");
  EXPECT_EQ(defect.status, 1);
  EXPECT_NE(defect.out.find("code_bad.txt:1: key \"ka\" is defined 2 times"), std::string::npos)
      << defect.out;

  const TempFile good("ka, 3482\n", "code.txt");
  const CliRun clean = RunCli(good.Folder(), "check");
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out, "code.txt: no defects (1 key, each of which can be typed)\n");

  const CliRun missing = RunCli(good.Folder(), "check -l nothing.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("File not found."), std::string::npos);
}

}  // namespace
}  // namespace tivolen::test
