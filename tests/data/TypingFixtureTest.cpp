// Every line of typing.txt typed through the real keyboard hook into a
// simulated window, against the shipped data/code.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/LanguageTestSupport.h"
#include "engine/Global.h"
#include "harness/Typist.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::test {
namespace {

struct TypingCase {
  std::string name;  // group and line number
  std::string letters;
  std::string expected;  // UTF-8
};

// Names the case in test listings instead of its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

std::vector<TypingCase> ReadTypingCases() {
  std::ifstream in(TIVOLEN_TEST_DATA_DIR "/typing.txt");
  std::vector<TypingCase> cases;
  std::string group = "ungrouped";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << "typing.txt:" << number << ": no tab between letters and expected text";
      continue;
    }
    cases.push_back(
        {group + "_line" + std::to_string(number), line.substr(0, tab), line.substr(tab + 1)});
  }
  return cases;
}

class TypingFixtureTest : public ::testing::TestWithParam<TypingCase> {
 protected:
  static void SetUpTestSuite() { LoadShippedLanguageFile(); }
  static void TearDownTestSuite() { ResetEngineState(); }
};

TEST_P(TypingFixtureTest, TypesTheExpectedSinhala) {
  const TypingCase& c = GetParam();
  sim::Typist typist;
  typist.Type(std::u32string(c.letters.begin(), c.letters.end()));
  const Text expected = cli::Utf8ToText(c.expected);
  EXPECT_EQ(cli::CodePoints(typist.WindowText()), cli::CodePoints(expected))
      << "letters \"" << c.letters << "\" should type " << c.expected << " but typed "
      << cli::TextToUtf8(typist.WindowText());
}

INSTANTIATE_TEST_SUITE_P(Shipped, TypingFixtureTest, ::testing::ValuesIn(ReadTypingCases()),
                         [](const ::testing::TestParamInfo<TypingCase>& testInfo) {
                           return testInfo.param.name;
                         });

}  // namespace
}  // namespace tivolen::test
