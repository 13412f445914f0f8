// Files a user could write by mistake, or someone could plant: each limit
// refuses the file with a message that names the line and the reason, and
// duplicate keys end in one box that counts the rest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/TextFile.h"
#include "engine/Utf8.h"

namespace tivolen::test {
namespace {

// n code points of U+0D9A, as a value.
std::string Units(int n) {
  std::string value;
  for (int i = 0; i < n; ++i) value += " 3482";
  return value;
}

// A marker, `consonants` consonants c0.., a marker, `signs` vowel signs s0..
std::string Grid(int consonants, int signs, const std::string& tail = "") {
  std::string file = "<end>,<end>\n";
  for (int i = 0; i < consonants; ++i) file += "c" + std::to_string(i) + ", 3482\n";
  file += "<end>,<end>\n";
  for (int i = 0; i < signs; ++i) file += "s" + std::to_string(i) + ", 3535\n";
  return file + tail;
}

struct LimitCase {
  const char* name;
  std::string file;
  std::string error;  // the whole text of the refusal; "" when the file is accepted
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LanguageLimitsTest : public EngineTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LanguageLimitsTest, RefusesWithTheLineAndTheReason) {
  const TempFile file(GetParam().file);
  SetTable({{"x", u"\u0D9A"}});
  try {
    LoadLanguageFile(file.Path());
    EXPECT_EQ(GetParam().error, "") << "accepted";
    EXPECT_GT(SinhalaTable.size(), 1u);
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), GetParam().error);
    // As for a file that cannot be read: nothing appended, nothing indexed.
    EXPECT_EQ(Keys(), "x");
    EXPECT_EQ(LetterIndex, (std::array<std::int32_t, 52>{}));
    EXPECT_TRUE(ConsonantSuffix.empty());
  }
}

const std::string ControlRule =
    ", a control character; no output may hold U+0000 to U+001F or U+007F.";

const LimitCase LimitCases[] = {
    {"EnterAndLineFeedAfterACommand", "a, 3461\nk, 101 99 104 111 32 112 119 110 101 100 13 10\n",
     "Line 2: the output of \"k\" holds U+000D" + ControlRule},
    {"Tab", "k, 3482 9\n", "Line 1: the output of \"k\" holds U+0009" + ControlRule},
    {"Delete", "k, 127\n", "Line 1: the output of \"k\" holds U+007F" + ControlRule},
    {"WrappedNumber", "k, 65536\n", "Line 1: the output of \"k\" holds U+0000" + ControlRule},
    {"TokenThatIsNoNumber", "k, 3482 x\n",
     "Line 1: the output of \"k\" holds U+0000" + ControlRule},
    {"SpaceAndAboveAreFine", "k, 32 126 128 159 8205\n", ""},
    {"InTheSuffixBlamesTheSuffixLineOnly", "ex, 27\n<end>,<end>\nk, 3482\n",
     "Line 1: the suffix (ex) holds U+001B" + ControlRule},
    {"InAConsonant", "<end>,<end>\nk, 3482 31\n",
     "Line 2: the output of \"k\" holds U+001F" + ControlRule},
    {"InAVowelSign", "<end>,<end>\n<end>,<end>\naa, 3535 0\n",
     "Line 3: the vowel sign \"aa\" holds U+0000" + ControlRule},
    {"TwoLinesNameTheFirstAndCountTheOther", "k, 0\nkh, 3483\ng, 1\n",
     "Line 1: the output of \"k\" holds U+0000" + ControlRule + " 1 more problem in the file."},
    {"ThirtyTwoUnitsAreAccepted", "k," + Units(32) + "\n", ""},
    {"ThirtyThreeUnitsAreNot", "a, 3461\nk," + Units(33) + "\n",
     "Line 2: the output of \"k\" is 33 units long; at most 32 are accepted."},
    {"TheSuffixCountsInAConsonant", "ex, 3530\n<end>,<end>\nk," + Units(32) + "\n",
     "Line 3: the output of \"k\" is 33 units long; at most 32 are accepted."},
    {"CombinationBlamesConsonantAndVowelSign",
     "<end>,<end>\nk," + Units(20) + "\n<end>,<end>\na, 3535\naa," + Units(20) + "\n",
     "Line 2: the output of \"kaa\", consonant \"k\" with vowel sign \"aa\" (line 5), is 40 units "
     "long; at most 32 are accepted."},
    // 400 consonants and 1 direct entry, 400 × 499 combinations less the one
    // excluded: 200,000 entries.
    {"TwoHundredThousandEntriesAreAccepted", "a, 3461\n" + Grid(400, 499, "<end>,<end>\nc0, s0\n"),
     ""},
    {"OneMoreEntryIsNot", "a, 3461\n" + Grid(400, 499),
     "Line 402: the table passes 200000 entries here, the most that is accepted; with every "
     "consonant combined with every vowel sign the file would give 200001 entries."},
    {"ProductOfFiveThousandLines", Grid(5000, 5000),
     "Line 41: the table passes 200000 entries here, the most that is accepted; with every "
     "consonant combined with every vowel sign the file would give 25005000 entries."},
};

INSTANTIATE_TEST_SUITE_P(Files, LanguageLimitsTest, ::testing::ValuesIn(LimitCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct DuplicateCase {
  int copies;
  std::size_t pairBoxes;
  std::string summary;  // the last box's text, or "" when there is none
};

// Names the case in test listings instead of its bytes.
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.copies << " copies"; }

class DuplicateBoxesTest : public EngineTest,
                           public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateBoxesTest, AtMostTenBoxesThenOneThatCountsTheRest) {
  std::string file;
  for (int i = 0; i < GetParam().copies; ++i) file += "ka, 3482\n";
  const TempFile language(file + "k, 3482\n");
  LoadLanguageFile(language.Path());

  const std::size_t boxes = GetParam().pairBoxes + (GetParam().summary.empty() ? 0 : 1);
  ASSERT_EQ(messages.size(), boxes);
  for (std::size_t i = 0; i < GetParam().pairBoxes; ++i) {
    EXPECT_EQ(messages[i].first,
              u"Tivolen input \"ka\" has two or more entries, please change the code.txt.");
  }
  if (!GetParam().summary.empty()) {
    EXPECT_EQ(messages.back().first, Utf8ToText(GetParam().summary));
    EXPECT_EQ(messages.back().second, u"Error");
  }
  EXPECT_EQ(SinhalaTable.size(), static_cast<std::size_t>(GetParam().copies) + 1);
}

const std::string Summary =
    " more pairs of entries with equal keys were found. Of each repeated key only one entry can "
    "ever be typed; please change the code.txt.";

INSTANTIATE_TEST_SUITE_P(Copies, DuplicateBoxesTest,
                         ::testing::Values(DuplicateCase{2, 2, ""}, DuplicateCase{3, 6, ""},
                                           DuplicateCase{4, 10, "2" + Summary},
                                           DuplicateCase{4000, 10, "15995990" + Summary}),
                         [](const auto& param) { return std::to_string(param.param.copies); });

}  // namespace
}  // namespace tivolen::test
