// tivolen-cli how: the search for the shortest letters, on small tables.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/LanguageTestSupport.h"
#include "engine/EngineTestSupport.h"
#include "harness/Typist.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/KeySearch.h"

namespace tivolen::test {
namespace {

using cli::CodePoints;
using cli::HowResult;
using cli::KeySearch;

// The worked example of the incremental step: exact matches, a wait (th),
// a restart on a suffix key (kr), and a key that can never be typed (kri).
constexpr char ElevenKeys[] =
    "a, 3461\nh, 3524 3530\nk, 3482 3530\nka, 3482\nkh, 3483 3530\nkha, 3483\n"
    "kri, 3482 3530 8205 3515 3538\nr, 3515 3530\nra, 3515\nt, 3495 3530\ntha, 3501\n";

// Generated combinations, a capital, an empty output, a joiner form, and a
// key that letters never complete (g1 makes g wait).
constexpr char Generated[] =
    "a, 3461\nq,\ng1, 3484\nex, 3530\n<end>, <end>\nk, 3482\nK, 3483\n<end>, <end>\na,\n"
    "aa, 3535\nA, 3535\nr, 3530 8205 3515 3530\nra, 3530 8205 3515\n";

std::u32string Letters(const std::string& keys) { return std::u32string(keys.begin(), keys.end()); }

class KeySearchTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetEngineState(); }
};

TEST_F(KeySearchTest, FindsTheShortestLettersThroughWaitsAndRestarts) {
  const TempFile code(ElevenKeys);
  LoadLanguage(code.Path());
  KeySearch search;
  struct {
    Text text;
    std::string keys;
  } const cases[] = {
      {u"\u0D9B", "kha"},                   // three exact matches
      {u"\u0DAD", "tha"},                   // th is no key: the h waits
      {u"\u0D9A\u0DCA\u0DBB", "kra"},       // kr starts again from r, ra replaces its output
      {u"\u0D9A\u0D85", "kaa"},             // kaa is no key: the second a adds its own output
      {u"\u0D9A \u0D85\u0DAD", "ka atha"},  // words are searched one by one
      {u"", ""},
  };
  for (const auto& c : cases) {
    const HowResult result = search.HowToType(c.text);
    EXPECT_TRUE(result.found) << CodePoints(c.text) << ": " << result.problem;
    EXPECT_EQ(result.keys, c.keys) << CodePoints(c.text);
  }
}

TEST_F(KeySearchTest, UsesALetterThatBeginsNoKeyToEndAKey) {
  const TempFile code("a, 3461\nk, 3482 3530\nka, 3482\nkaa, 3482 3535\n");
  LoadLanguage(code.Path());
  KeySearch search;
  // kaa would be one key; b (the first letter in no key) ends ka first.
  EXPECT_EQ(search.HowToType(u"\u0D9A\u0D85").keys, "kaba");
}

TEST_F(KeySearchTest, SaysWhichPartCannotBeTyped) {
  const TempFile code(ElevenKeys);
  LoadLanguage(code.Path());
  KeySearch search;
  struct {
    Text text;
    std::string problem;
  } const cases[] = {
      // Only kri has the joiner, and kri can never be typed.
      {u"\u0D9A\u0DCA\u200D\u0DBB\u0DD2",
       "cannot type \"\u0D9A\u0DCA\u200D\u0DBB\u0DD2\": nothing types U+200D after "
       "\"\u0D9A\u0DCA\""},
      {u"\u0D9A \u0DFE", "cannot type \"\u0DFE\": nothing types U+0DFE"},
      {u"ka", "cannot type \"ka\": nothing types U+006B"},
  };
  for (const auto& c : cases) {
    const HowResult result = search.HowToType(cli::Utf8ToText(cli::TextToUtf8(c.text)));
    EXPECT_FALSE(result.found) << result.keys;
    EXPECT_EQ(result.problem, c.problem);
  }
}

// Every text that a few letters can type: the search finds letters as few
// as the fewest that type it, and they do type it. Two letters that occur in
// no key are in the alphabet, so the search's one stand-in for them is
// tested too.
struct ShortSequencesCase {
  std::string name;
  std::string table;
  std::string alphabet;
  std::size_t longest;  // letters
  std::string smileys;  // "" for the built-in list
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ShortSequencesCase& c, std::ostream* os) { *os << c.name; }

class KeySearchShortSequencesTest : public ::testing::TestWithParam<ShortSequencesCase> {
 protected:
  void TearDown() override { ResetEngineState(); }
};

TEST_P(KeySearchShortSequencesTest, MatchesTheShortestOfAllSequences) {
  const ShortSequencesCase& c = GetParam();
  const TempFile code(c.table);
  const TempFile smileys(c.smileys, "smileys.txt");
  LoadLanguage(code.Path(), c.smileys.empty() ? Text() : smileys.Path());

  std::map<Text, std::size_t> fewest;  // text -> fewest letters that type it
  std::vector<std::pair<std::string, sim::Typist>> level;
  level.emplace_back("", sim::Typist());
  for (std::size_t length = 1; length <= c.longest; ++length) {
    std::vector<std::pair<std::string, sim::Typist>> next;
    for (const auto& [keys, typist] : level) {
      for (const char letter : c.alphabet) {
        sim::Typist longer = typist;
        longer.Type(static_cast<char32_t>(letter));
        if (!longer.WindowText().empty()) fewest.emplace(longer.WindowText(), length);
        next.emplace_back(keys + letter, std::move(longer));
      }
    }
    level = std::move(next);
  }

  KeySearch search;
  for (const auto& [text, length] : fewest) {
    const HowResult result = search.FindWord(text);
    ASSERT_TRUE(result.found) << CodePoints(text) << ": " << result.problem;
    EXPECT_EQ(result.keys.size(), length) << CodePoints(text) << " found as " << result.keys;
    sim::Typist typist;
    typist.Type(Letters(result.keys));
    EXPECT_EQ(CodePoints(typist.WindowText()), CodePoints(text)) << result.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, KeySearchShortSequencesTest,
    ::testing::Values(ShortSequencesCase{"WorkedExample", ElevenKeys, "ahikrtbc", 4, ""},
                      ShortSequencesCase{"Generated", Generated, "aqgkKrAbc", 4, ""},
                      // Smileys of letters fire while a word is typed; nothing
                      // is pruned then, so the texts are kept short.
                      ShortSequencesCase{"LetterSmileys", ElevenKeys, "akrtbc", 3, "tk\nra\n"}),
    [](const ::testing::TestParamInfo<ShortSequencesCase>& testInfo) {
      return testInfo.param.name;
    });

TEST(KeySearchToolTest, BatchAnswersEveryLineAndFailsWhenOneCannotBeTyped) {
  const TempFile code(ElevenKeys);
  const CliRun run = RunCli(code.Folder(), "how --batch",
                            "\xE0\xB6\x9A\n"                 // ka
                            "\xE0\xB6\x9A \xE0\xB6\x9B\r\n"  // ka kha
                            "\xE0\xB6\x9C\n");               // ga: no key
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "\xE0\xB6\x9A\tka\n"
            "\xE0\xB6\x9A \xE0\xB6\x9B\tka kha\n"
            "\xE0\xB6\x9C\t!cannot type \"\xE0\xB6\x9C\": nothing types U+0D9C\n");

  const CliRun one = RunCli(code.Folder(), "how '\xE0\xB6\xAD'");  // tha
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, "tha\n");
}

}  // namespace
}  // namespace tivolen::test
