#include "engine/LanguageFile.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/MappingTable.h"
#include "engine/TextFile.h"
#include "engine/TextHelpers.h"

namespace tivolen {

namespace {

// (consonant key, vowel-sign key) pairs, compared as written. A set keeps
// the combination step fast however many exclusions a file lists.
using ExclusionList = std::set<std::pair<Text, Text>>;

}  // namespace

Text DecodeCodePoints(const Text& text) {
  std::vector<Text> tokens;
  SplitText(u' ', text, tokens);
  Text out;
  out.reserve(tokens.size());
  for (const auto& token : tokens) {
    // Each number is one UTF-16 unit: its low 16 bits.
    out += static_cast<char16_t>(static_cast<std::uint32_t>(StrToIntOrZero(token)) & 0xFFFFu);
  }
  return out;
}

void LoadLanguageFile(const Text& fileName) {
  // Reading the whole file first means a failed read appends nothing, which
  // is what a failure part-way through a line-by-line read looks like to
  // start-up as well: it sees the error and an unindexed table.
  const std::vector<Text> lines = ReadTextLines(fileName);

  std::vector<TSinhalaRec> consonants;
  std::vector<TSinhalaRec> vowelSigns;
  ExclusionList exclusions;
  static const Text SuffixKey = u"ex";
  static const Text Marker = u"<end>";
  static const Text Comma = u",";

  int section = 0;
  for (const Text& line : lines) {
    if (line.empty() || line[0] == u'#') continue;
    const std::int64_t comma = PosFrom(line, Comma, 0);
    Text key = Trim(SubStr(line, 0, comma));
    Text value = Trim(SubStr(line, comma + 1, 0));

    if (key == SuffixKey) {
      ConsonantSuffix = DecodeCodePoints(value);
      continue;
    }
    if (key == Marker && value == Marker) {
      if (section == 3) break;
      ++section;
      continue;
    }
    switch (section) {
      case 0:
        if (!key.empty()) SinhalaTable.push_back({DecodeCodePoints(value), std::move(key)});
        break;
      case 1:
        if (!key.empty()) {
          TSinhalaRec rec{DecodeCodePoints(value) + ConsonantSuffix, std::move(key)};
          consonants.push_back(rec);
          SinhalaTable.push_back(std::move(rec));
        }
        break;
      case 2:
        vowelSigns.push_back({DecodeCodePoints(value), std::move(key)});
        break;
      default:
        exclusions.emplace(std::move(key), std::move(value));
        break;
    }
  }

  const std::size_t dropped = ConsonantSuffix.size();
  SinhalaTable.reserve(SinhalaTable.size() + consonants.size() * vowelSigns.size());
  for (const auto& consonant : consonants) {
    const std::size_t kept =
        consonant.Output.size() > dropped ? consonant.Output.size() - dropped : 0;
    for (const auto& vowelSign : vowelSigns) {
      if (exclusions.count({consonant.Input, vowelSign.Input}) != 0) continue;
      SinhalaTable.push_back(
          {consonant.Output.substr(0, kept) + vowelSign.Output, consonant.Input + vowelSign.Input});
    }
  }

  CheckDuplicates();
  SortTable();
  BuildLetterIndex();
}

}  // namespace tivolen
