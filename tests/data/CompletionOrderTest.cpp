// The helper window's completions for every consonant of the shipped
// code.txt begin with its common syllables (ka kaa ki kii ku kuu ke kee ...),
// which the order of the file's lines decides.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/LanguageTestSupport.h"
#include "engine/Global.h"
#include "engine/Suggestions.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::test {
namespace {

struct FileKeys {
  std::vector<Text> consonants;  // in file order
  std::set<Text> vowelSigns;
};

Text Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return Text();
  const std::size_t last = s.find_last_not_of(" \t\r");
  return cli::Utf8ToText(s.substr(first, last - first + 1));
}

// The keys of the consonant and vowel-sign parts of the shipped file.
FileKeys ReadFileKeys() {
  std::ifstream in(TIVOLEN_SHIPPED_DATA_DIR "/code.txt");
  FileKeys keys;
  int section = 0;
  for (std::string line; std::getline(in, line) && section < 3;) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t comma = line.find(',');
    const Text key = Trimmed(line.substr(0, comma));
    if (key == u"<end>") {
      ++section;
    } else if (section == 1 && !key.empty() && key != u"ex") {
      keys.consonants.push_back(key);
    } else if (section == 2) {
      keys.vowelSigns.insert(key);
    }
  }
  return keys;
}

const TSinhalaRec* Entry(const Text& key) {
  for (const TSinhalaRec& rec : SinhalaTable)
    if (rec.Input == key) return &rec;
  return nullptr;
}

// The items of a suggestion text: "|" then "output - key | " each.
std::vector<std::pair<Text, Text>> Items(const Text& suggestions) {
  std::vector<std::pair<Text, Text>> items;
  std::size_t at = 1;
  for (std::size_t end; (end = suggestions.find(u" | ", at)) != Text::npos; at = end + 3) {
    const Text item = suggestions.substr(at, end - at);
    const std::size_t dash = item.find(u" - ");
    items.emplace_back(item.substr(0, dash), item.substr(dash + 3));
  }
  return items;
}

TEST(CompletionOrderTest, EveryConsonantListsItsCommonSyllablesFirst) {
  LoadShippedLanguageFile();
  const FileKeys keys = ReadFileKeys();
  ASSERT_GT(keys.consonants.size(), 40u);
  const std::set<Text> consonants(keys.consonants.begin(), keys.consonants.end());
  const std::pair<Text, Text> common[] = {
      {u"a", u""},       {u"aa", u"\u0DCF"}, {u"i", u"\u0DD2"}, {u"ii", u"\u0DD3"},
      {u"u", u"\u0DD4"}, {u"uu", u"\u0DD6"}, {u"e", u"\u0DD9"}, {u"ee", u"\u0DDA"},
      {u"o", u"\u0DDC"}, {u"oo", u"\u0DDD"},
  };
  for (const Text& c : keys.consonants) {
    const TSinhalaRec* consonant = Entry(c);
    ASSERT_NE(consonant, nullptr);
    const Text bare = consonant->Output.substr(0, consonant->Output.size() - 1);
    // The syllables of c that the table has (mr + u is not one: mru is m + ru).
    std::vector<std::pair<Text, Text>> expected;
    for (const auto& [sign, signOutput] : common) {
      const TSinhalaRec* syllable = Entry(c + sign);
      if (syllable != nullptr && syllable->Output == bare + signOutput)
        expected.emplace_back(bare + signOutput, c + sign);
    }
    // Before them may stand only longer consonant keys (kh after k) and the
    // syllables of a shorter consonant that begin like c (mru after mr).
    auto mayComeFirst = [&](const Text& key) {
      if (consonants.count(key) != 0) return true;
      for (const Text& shorter : keys.consonants) {
        if (shorter.size() < c.size() && key.compare(0, shorter.size(), shorter) == 0 &&
            keys.vowelSigns.count(key.substr(shorter.size())) != 0)
          return true;
      }
      return false;
    };
    const auto items = Items(BuildSuggestions(c));
    std::size_t matched = 0;
    for (const auto& item : items) {
      if (matched == expected.size()) break;
      if (item == expected[matched]) {
        ++matched;
      } else {
        EXPECT_TRUE(mayComeFirst(item.second))
            << cli::TextToUtf8(item.second) << " is listed for " << cli::TextToUtf8(c) << " before "
            << cli::TextToUtf8(expected[matched].second);
      }
    }
    EXPECT_GE(matched, std::min<std::size_t>(expected.size(), 6))
        << cli::TextToUtf8(c) << " lists " << cli::TextToUtf8(BuildSuggestions(c));
  }
  ResetEngineState();
}

}  // namespace
}  // namespace tivolen::test
