// Reading language files: sections, markers, the suffix, combinations, the
// line rules of the format, and what a failed open leaves behind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace std::string_literals;

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/TextFile.h"

namespace tivolen::test {
namespace {

// "key=U+0D9A U+0DCA, ..." for the whole table; non-ASCII key units as <U+XXXX>.
std::string Dump() {
  std::string out;
  for (const auto& rec : SinhalaTable) {
    if (!out.empty()) out += ", ";
    for (const char16_t unit : rec.Input) {
      // A blank or control unit in a key takes the Hex branch too, so the ", " between entries
      // cannot be mistaken for part of a key: the line ", 3482" dumps as ",<U+0020>3482=U+0D9A".
      if (unit >= 0x21 && unit < 0x7F)
        out += static_cast<char>(unit);
      else
        out += "<" + Hex(Text(1, unit)) + ">";
    }
    out += "=" + Hex(rec.Output);
  }
  return out;
}

class LanguageFileTest : public EngineTest {};

TEST_F(LanguageFileTest, ReadsSectionsGeneratesCombinationsAndSorts) {
  // The suffix 3530 (U+0DCA) ends each consonant, so k is U+0D9A U+0DCA. A vowel sign replaces it:
  // "aa" gives kaa as U+0D9A U+0DCF, and the valueless "a" leaves ka as U+0D9A alone. The pair "g,
  // i" keeps gi out, and x lies past the fourth marker, so neither appears below.
  const TempFile file(
      "# direct entries\n"
      "a, 3461\n"
      "aa, 3462\n"
      "A, 3463\n"
      "ex, 3530\n"
      "<end>, <end>\n"
      "k, 3482\n"
      "g, 3484\n"
      "<end>,<end>\n"
      "a,\n"
      "aa, 3535\n"
      "i, 3538\n"
      "<end>, <end>\n"
      "g, i\n"
      "<end>, <end>\n"
      "x, 3501\n");
  LoadLanguageFile(file.Path());

  // Sorting compares only the first unit of a key and swaps entries, so order within a letter can
  // change: A trades places with the leading a, which puts a behind aa.
  EXPECT_EQ(Dump(),
            "A=U+0D87, aa=U+0D86, a=U+0D85, g=U+0D9C U+0DCA, ga=U+0D9C, gaa=U+0D9C U+0DCF, "
            "kaa=U+0D9A U+0DCF, ki=U+0D9A U+0DD2, k=U+0D9A U+0DCA, ka=U+0D9A");
  EXPECT_EQ(Hex(ConsonantSuffix), "U+0DCA");
  EXPECT_TRUE(messages.empty());
  // Slots 0 to 25 stand for A to Z and 26 to 51 for a to z, so g is 26 + 6 = 32. Letters that
  // begin no key keep 0, the same value that A has here for its real position.
  std::array<std::int32_t, 52> index{};
  index[0] = 0;   // A
  index[26] = 1;  // a
  index[32] = 3;  // g
  index[36] = 6;  // k
  EXPECT_EQ(LetterIndex, index);
}

struct FileCase {
  const char* name;
  // A std::string, because a row may hold NUL bytes; such a literal needs the s suffix, or the
  // text would end at the first NUL.
  std::string file;
  std::string table;  // Dump() after loading
  // Each ordered pair of equal keys counts, so a key present twice gives two boxes, and two such
  // keys give four.
  std::size_t boxes = 0;
  // A file whose outputs hold control characters is refused, naming this
  // line; its table is then shown as read without limits.
  int refusedAtLine = 0;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class LanguageFileCases : public EngineTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileCases, LoadsAsTheFormatSays) {
  const TempFile file(GetParam().file);
  if (GetParam().refusedAtLine != 0) {
    const std::string line = "Line " + std::to_string(GetParam().refusedAtLine) + ": ";
    try {
      LoadLanguageFile(file.Path());
      ADD_FAILURE() << "not refused";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(line, 0), 0u) << error.what();
    }
    // This has to come before the second load, which fills the table.
    EXPECT_TRUE(SinhalaTable.empty());
    LoadLanguageFile(file.Path(), NoLanguageLimits);
  } else {
    LoadLanguageFile(file.Path());
  }
  EXPECT_EQ(Dump(), GetParam().table);
  // Refused rows expect 0 here, so neither of their two loads may show a box.
  EXPECT_EQ(messages.size(), GetParam().boxes);
}

// Combinations drop as many units as the suffix has, whatever those units are: in
// SuffixAfterTheConsonantsStillShortensCombinations k was stored without a suffix, so its only
// unit goes and ka is U+0DCF alone. They also use a suffix read as late as the exclusion section.
// Numbers keep their low 16 bits: 69018 − 65536 = 3482, which is U+0D9A.
const FileCase FileCases[] = {
    {"EmptyFile", "", ""},
    {"NoMarkersMeansDirectEntriesOnly", "ex, 3530\nk, 3482\nka, 3482 3535\n",
     "k=U+0D9A, ka=U+0D9A U+0DCF"},
    {"ThreeMarkersLeaveExclusionsOpenToTheEnd",
     "ex,3530\n<end>,<end>\nk,3482\n<end>,<end>\na,\naa,3535\n<end>,<end>\nk,a\n<end>\n",
     "k=U+0D9A U+0DCA, kaa=U+0D9A U+0DCF"},
    {"NothingAfterTheFourthMarkerIsRead",
     "<end>,<end>\n<end>,<end>\n<end>,<end>\n<end>,<end>\nk,3482\nex,3530\n\xff\x00garbage\n"s, ""},
    {"EmptyAndBlankLinesAreSkipped", "k,3482\n\n   \t \nka,3482\n", "k=U+0D9A, ka=U+0D9A"},
    {"BlankVowelSignGivesEachConsonantItsOwnKeyAgain",
     "<end>,<end>\nk,3482\ng,3484\n<end>,<end>\n   \na,3535\n",
     "g=U+0D9C, g=U+0D9C, ga=U+0D9C U+0DCF, ka=U+0D9A U+0DCF, k=U+0D9A, k=U+0D9A", 4},
    {"OnlyAHashInTheFirstColumnMakesAComment", "# k, 1\n  # no comma\n  #k, 3482\n", "#k=U+0D9A"},
    {"LeadingCommaMakesTheWholeLineTheKey", ", 3482\n", ",<U+0020>3482=U+0D9A"},
    {"SecondCommaBelongsToTheValue", "ka, 3482, 3535\n", "ka=U+0000 U+0DCF", 0, 1},
    {"MarkerWithBlanksIsStillAMarker", "  <end>  ,   <end>  \nk,3482\n", "k=U+0D9A"},
    {"MarkerWithASecondCommaIsAnEntry", "<end>,<end>,x\n", "<end>=U+0000", 0, 1},
    {"CapitalisedWordsAreOrdinaryKeys", "EX, 3530\n<END>,<END>\n", "<END>=U+0000, EX=U+0DCA", 0, 2},
    {"SuffixAfterTheConsonantsStillShortensCombinations",
     "<end>,<end>\nk,3482\nex,3530\n<end>,<end>\na,3535\n", "k=U+0D9A, ka=U+0DCF"},
    {"OnlyTheLastSuffixLineCounts", "ex,1\nex,3530\n<end>,<end>\nk,3482\n<end>,<end>\na,3535\n",
     "k=U+0D9A U+0DCA, ka=U+0D9A U+0DCF"},
    {"EmptySuffixDropsNothing", "ex,\n<end>,<end>\nk,3482\n<end>,<end>\na,3535\n",
     "k=U+0D9A, ka=U+0D9A U+0DCF"},
    {"ConsonantWithoutValueIsJustTheSuffix", "ex,3530\n<end>,<end>\nk,\n<end>,<end>\na,3535\n",
     "k=U+0DCA, ka=U+0DCF"},
    {"SuffixLineCountsInTheExclusionSection",
     "<end>,<end>\nk,3482 3530\n<end>,<end>\na,3535\n<end>,<end>\nex,3530\n",
     "k=U+0D9A U+0DCA, ka=U+0D9A U+0DCF"},
    {"NumbersWrapAt65536AndBadTokensGiveZero",
     "a, 69018 -1 $D9A 0x0D9A 2147483648 3482x \"3482\"\n",
     "a=U+0D9A U+FFFF U+0D9A U+0D9A U+0000 U+0000 U+0D9A", 0, 1},
    {"ExclusionsCompareKeysAsWritten",
     "<end>,<end>\nk,3482\n<end>,<end>\na,\naa,3535\n<end>,<end>\nk, aa\nk, AA\nK, a\n",
     "k=U+0D9A, ka=U+0D9A"},
    {"ByteOrderMarkIsText", "\xEF\xBB\xBF# k, 3482\n", "<U+00EF><U+00BB><U+00BF>#<U+0020>k=U+0D9A"},
    {"CrLfEndsALineAndALoneCrIsDropped", "k,34\r82\r\nka,3482\r\r\n", "k=U+0D9A, ka=U+0D9A"},
    {"CtrlZInsideALineEndsItsText", "k,3482\x1A 3535\nka,3482\n", "k=U+0D9A, ka=U+0D9A"},
    {"CtrlZAtTheStartOfALineEndsTheFile", "k,3482\n\x1Aka,3482\nkb,1\n", "k=U+0D9A"},
    {"DirectAndGeneratedDuplicatesAreKeptAndReported",
     "ka,3461\n<end>,<end>\nk,3482\n<end>,<end>\na,\n", "ka=U+0D85, k=U+0D9A, ka=U+0D9A", 2},
};

// GoogleTest builds test names from these strings, so each must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Files, LanguageFileCases, ::testing::ValuesIn(FileCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LanguageFileTest, SuffixAfterTheFourthMarkerIsNeverRead) {
  // If the last line were read, the suffix would become U+0001. One marker earlier, in the
  // exclusion section, an ex line still counts.
  const TempFile file("ex,3530\n<end>,<end>\n<end>,<end>\n<end>,<end>\n<end>,<end>\nex,1\n");
  LoadLanguageFile(file.Path());
  EXPECT_EQ(Hex(ConsonantSuffix), "U+0DCA");
}

TEST_F(LanguageFileTest, FailedOpenLeavesTableAndIndexUntouched) {
  SetTable({{"k", u"\u0D9A"}, {"a", u"\u0D85"}});
  // This file is never loaded; it only supplies an existing folder and a path that names nothing
  // once ".missing" is added.
  const TempFile folder("");
  struct Failure {
    Text name;
    std::string text;
  };
  const Failure failures[] = {
      {folder.Path() + u".missing", "File not found."},
      {Text(), "File not found."},
      {T(folder.Folder().string()), "Access denied."},
  };
  // All three failures run against the same table, so the checks after the loop cover each of
  // them.
  for (const auto& failure : failures) {
    try {
      LoadLanguageFile(failure.name);
      ADD_FAILURE() << "no error for " << failure.text;
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), failure.text);
    }
  }
  EXPECT_EQ(Keys(), "k, a");  // not sorted: the load never got that far
  // An index built for these two keys would hold a 1 somewhere, for instance in slot 36 (k) once a
  // is sorted first, so all zeros show that none was built.
  EXPECT_EQ(LetterIndex, (std::array<std::int32_t, 52>{}));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace tivolen::test
