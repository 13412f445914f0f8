// tivolen-cli: its UTF-8 conversions and option parsing, and the tool itself
// run as users run it (exit status, standard output, standard error).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "tivolen-cli/CliCommon.h"
#include "tools/CliRun.h"

namespace tivolen::cli {
namespace {

using test::CliRun;
using test::RunCli;
using test::TempFile;

TEST(CliCommonTest, Utf8RoundTripsAndReplacesMalformedInput) {
  const Text text = u"ka \u0D9A\u0DCA\u200D \U0001F600 \u00E9";
  EXPECT_EQ(Utf8ToText(TextToUtf8(text)), text);
  EXPECT_EQ(TextToUtf8(u"\u0D9A"), "\xE0\xB6\x9A");
  struct {
    std::string bytes;
    Text text;
  } const malformed[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},                            // not a lead byte
      {"\xE0\xB6", u"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const auto& m : malformed) EXPECT_EQ(Utf8ToText(m.bytes), m.text);
  EXPECT_EQ(TextToUtf8(Text(1, u'\xD800') + u"a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(CodePoints(Text(u"\0\u0D9Aa", 3)), "U+0000 U+0D9A U+0061");
}

TEST(CliCommonTest, ParsesCommonAndExtraOptions) {
  const Options options = ParseOptions(
      {"k", "-l", "x.txt", "--smileys", "s.txt", "--codepoints", "--width", "9", "--", "-l"},
      {{"--width", true}});
  EXPECT_EQ(options.languageFile, "x.txt");
  EXPECT_EQ(options.smileyFile, "s.txt");
  EXPECT_TRUE(options.codepoints);
  EXPECT_EQ(options.extra.at("--width"), "9");
  EXPECT_EQ(options.positional, (std::vector<std::string>{"k", "-l"}));
  EXPECT_EQ(ParseOptions({}).languageFile, "code.txt");
  EXPECT_THROW(ParseOptions({"--nope"}), UsageError);
  EXPECT_THROW(ParseOptions({"-l"}), UsageError);
}

TEST(CliCommonTest, NamedSmileyFileMustExistButTheDefaultFallsBack) {
  ResetEngineState();
  Options options;
  options.smileyFile = "/nonexistent/smileys.txt";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadSmileyList(options));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "File not found: /nonexistent/smileys.txt\nLooked in: /nonexistent\n");
  EXPECT_TRUE(SymbolTable.empty());

  const TempFile smileys(":x\n", "smileys.txt");
  options.smileyFile = (smileys.Folder() / "smileys.txt").string();
  EXPECT_TRUE(LoadSmileyList(options));
  ASSERT_EQ(SymbolTable.size(), 1u);
  EXPECT_EQ(SymbolTable[0].Symbol, u":x");
  ResetEngineState();
}

constexpr char ElevenKeys[] =
    "a, 3461\nh, 3524 3530\nk, 3482 3530\nka, 3482\nkh, 3483 3530\nkha, 3483\n"
    "kri, 3482 3530 8205 3515 3538\nr, 3515 3530\nra, 3515\nt, 3495 3530\ntha, 3501\n";

TEST(CliToolTest, SuggestPrintsTheCompletionList) {
  const TempFile code(ElevenKeys);
  struct {
    const char* arguments;
    std::string out;
  } const cases[] = {
      {"suggest kh", "|\xE0\xB6\x9B - kha | \n"},
      {"suggest kha", "|\n"},
      {"suggest kh --codepoints",
       "U+007C U+0D9B U+0020 U+002D U+0020 U+006B U+0068 U+0061 U+0020 U+007C U+0020\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(code.Folder(), c.arguments);  // code.txt of the working directory
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
}

// The message names the file as given and the absolute folder it was
// looked for in (the working directory, or the folder the name points into).
TEST(CliToolTest, FilesThatCannotBeReadAreNamedWithTheirFolder) {
  const TempFile code(ElevenKeys);
  const TempFile elsewhere("", "other.txt");  // a folder without code.txt
  const std::string folder = std::filesystem::canonical(code.Folder()).string();
  const std::string emptyFolder = std::filesystem::canonical(elsewhere.Folder()).string();
  std::filesystem::create_directory(code.Folder() / "sub");
  std::filesystem::create_directory(code.Folder() / "code_dir.txt");
  struct {
    std::filesystem::path in;
    const char* arguments;
    std::string err;
  } const cases[] = {
      {code.Folder(), "type -l nonexist.txt", "File not found: nonexist.txt\nLooked in: " + folder},
      {code.Folder(), "suggest k --smileys none.txt",
       "File not found: none.txt\nLooked in: " + folder},
      {code.Folder(), "type --smileys none.txt", "File not found: none.txt\nLooked in: " + folder},
      {code.Folder(), "type -l sub/../sub/x.txt",
       "File not found: sub/../sub/x.txt\nLooked in: " + folder + "/sub"},
      {code.Folder(), "type -l code_dir.txt", "Access denied: code_dir.txt\nLooked in: " + folder},
      {elsewhere.Folder(), "type", "File not found: code.txt\nLooked in: " + emptyFolder},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.in, c.arguments, "ka\n");
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, c.err + "\n") << c.arguments;
  }
}

TEST(CliToolTest, TypeTakesLfCrLfAndALoneCrAsOneLineEnd) {
  const TempFile code(ElevenKeys);
  // ka, Enter, kha; the last line end is not typed.
  const std::string expected = "U+0D9A U+000A U+0D9B\n";
  for (const char* input : {"ka\nkha\n", "ka\r\nkha\r\n", "ka\rkha\r", "ka\rkha"}) {
    const CliRun run = RunCli(code.Folder(), "type --codepoints", input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << CodePoints(Utf8ToText(input));
  }
}

// Digits, punctuation, Tab and Enter reach the window between two words;
// the letters after them start a new word.
TEST(CliToolTest, TypeEndsAWordAtEveryOtherKey) {
  const TempFile code(ElevenKeys);
  const CliRun run = RunCli(code.Folder(), "type --codepoints", "ka1a\nka-ka\tka\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "U+0D9A U+0031 U+0D85 U+000A U+0D9A U+002D U+0D9A U+0009 U+0D9A\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliToolTest, ReportsDuplicatesRefusalsAndBadUsage) {
  const TempFile code("ka, 49\nka, 50\n", "other.txt");
  const CliRun duplicates = RunCli(code.Folder(), "suggest k -l other.txt");
  EXPECT_EQ(duplicates.status, 0);
  EXPECT_EQ(duplicates.out, "|1 - ka | 2 - ka | \n");
  const std::string box =
      "Error: Tivolen input \"ka\" has two or more entries, please change the code.txt.\n";
  EXPECT_EQ(duplicates.err, box + box);

  // Five copies: twenty pairs, ten lines and one that counts the other ten.
  const TempFile many("ka, 3482\nka, 3482\nka, 3482\nka, 3482\nka, 3482\n", "many.txt");
  const CliRun capped = RunCli(many.Folder(), "suggest k -l many.txt");
  EXPECT_EQ(capped.status, 0);
  std::string tenBoxes;
  for (int i = 0; i < 10; ++i) tenBoxes += box;
  EXPECT_EQ(capped.err, tenBoxes +
                            "Error: 10 more pairs of entries with equal keys were found. Of each "
                            "repeated key only one entry can ever be typed; please change the "
                            "code.txt.\n");

  const TempFile refused("ka, 3482\nk, 13 10\n", "refused.txt");
  const CliRun refusal = RunCli(refused.Folder(), "suggest k -l refused.txt");
  EXPECT_EQ(refusal.status, 1);
  EXPECT_EQ(refusal.err.rfind("Line 2: the output of \"k\" holds U+000D", 0), 0u) << refusal.err;

  for (const char* arguments :
       {"", "suggest", "suggest a b -l other.txt", "suggest k --nope", "no-such-command"}) {
    const CliRun bad = RunCli(code.Folder(), arguments);
    EXPECT_EQ(bad.status, 2) << arguments;
    EXPECT_NE(bad.err.find("usage: tivolen-cli"), std::string::npos) << arguments;
  }
}

// Everyday spelling with the shipped model and language file.
const std::string Shipped = TIVOLEN_SHIPPED_DATA_DIR;

TEST(CliToolTest, TypeInEverydaySpellingTakesEachWordsFirstCandidate) {
  const TempFile scratch("");
  const CliRun run =
      RunCli(scratch.Folder(), "type --spelling everyday -l " + Shipped + "/code.txt",
             "mama gedara yanawa \n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "මම ගෙදර යනවා \n");
  EXPECT_EQ(run.err, "");
}

// One line a word, in the helper's order: the decoder's words, then the
// exact-keys reading and the letters as typed.
TEST(CliToolTest, CandidatesListsWhatTheHelperShows) {
  const TempFile scratch("");
  const CliRun run =
      RunCli(scratch.Folder(), "candidates --spelling everyday -l " + Shipped + "/code.txt",
             "mama\r\nyanawa\nka1\n\nKa\n");
  EXPECT_EQ(run.status, 1);  // the word with a digit
  EXPECT_EQ(run.err, "line 3: a word is Latin letters only\n");
  std::vector<std::vector<std::string>> lines;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    std::vector<std::string>& fields = lines.emplace_back();
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '\t');) fields.push_back(field);
  }
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0].front(), "මම");
  EXPECT_EQ(lines[0].back(), "mama");
  EXPECT_EQ(lines[1].front(), "යනවා");
  // yanavaa in the language file: what its exact keys make of yanawa is offered.
  EXPECT_NE(std::find(lines[1].begin(), lines[1].end(), "යනව"), lines[1].end());
  EXPECT_EQ(lines[1].back(), "yanawa");
  EXPECT_TRUE(lines[2].empty());
  EXPECT_TRUE(lines[3].empty());
  EXPECT_EQ(lines[4].back(), "Ka");
  for (const auto& fields : lines) EXPECT_LE(fields.size(), 9u);
}

// --outcomes tells how each counted word went, in the order typed, before
// the count: what figures on some of the words (those taught before) need.
TEST(CliToolTest, SessionOutcomesFollowTheWordsTyped) {
  const TempFile scratch("");
  const CliRun session =
      RunCli(scratch.Folder(), "session --spelling everyday --outcomes -l " + Shipped + "/code.txt",
             "mama eka\tමම එක\nhello\tone two\neka kiyala\tඑක කියල\n");
  ASSERT_EQ(session.status, 0) << session.err;
  EXPECT_EQ(session.out,
            "first\npicked\nfirst\npicked\n"
            "words=4 first=2 picked=2 retyped=0 keys=18 plain_keys=20\n");
}

// session teaches, in --user-data FOLDER, what type and candidates then use
// without writing; its last line counts the writer's keys.
TEST(CliToolTest, SessionTeachesWhatTypeAndCandidatesThenUse) {
  const TempFile scratch("");
  const std::string code = " -l " + Shipped + "/code.txt";
  const std::string folder = (scratch.Folder() / "user").string();
  const CliRun session =
      RunCli(scratch.Folder(), "session --spelling everyday --user-data user" + code,
             "mama eka\tමම එක\n"
             "eka kiyala\tඑක කියල\n"
             "hello\tone two\n");  // the counts differ: typed, not counted
  ASSERT_EQ(session.status, 0) << session.err;
  // මම stands; එක is picked over ඒක once and stands first the next time
  // (also at a sentence's start, where ඒක is likelier), and කියල is picked
  // (the standard කියලා comes first), each as soon as the list offers it.
  // Keys: the letters typed, the digits and a Space or Enter each word of
  // the counted lines.
  EXPECT_EQ(session.out, "words=4 first=2 picked=2 retyped=0 keys=18 plain_keys=20\n");
  const std::string learned = std::filesystem::path(folder) / "learned.txt";
  ASSERT_TRUE(std::filesystem::exists(learned));
  const auto written = std::filesystem::last_write_time(learned);

  const CliRun type =
      RunCli(scratch.Folder(), "type --spelling everyday --user-data user" + code, "eka kiyala");
  EXPECT_EQ(type.out, "ඒක කියල\n");
  const CliRun untaught = RunCli(scratch.Folder(), "type --spelling everyday" + code, "eka kiyala");
  EXPECT_NE(untaught.out, type.out);
  const CliRun candidates =
      RunCli(scratch.Folder(), "candidates --user-data user" + code, "kiyala\n");
  EXPECT_EQ(candidates.out.substr(0, candidates.out.find('\t')), "කියල");
  EXPECT_EQ(std::filesystem::last_write_time(learned), written);
}

TEST(CliToolTest, EverydaySpellingNamesAMissingModelFileAndItsFolder) {
  const TempFile code(ElevenKeys);
  const std::string folder = std::filesystem::canonical(code.Folder()).string();
  for (const char* arguments :
       {"type --spelling everyday", "candidates", "type --spelling everyday --model ."}) {
    const CliRun run = RunCli(code.Folder(), arguments, "mama\n");
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(run.err, "File not found: everyday-words.bin\nLooked in: " + folder + "\n")
        << arguments;
  }
  for (const char* arguments : {"type --spelling dictionary", "candidates --spelling exact"}) {
    const CliRun bad = RunCli(code.Folder(), arguments, "mama\n");
    EXPECT_EQ(bad.status, 2) << arguments;
    EXPECT_NE(bad.err.find("usage: tivolen-cli"), std::string::npos) << arguments;
  }
}

}  // namespace
}  // namespace tivolen::cli
