/*
 * Sorts the lines of a language file into four entry lists in one pass, steered by a section
 * counter that marker lines advance. Consonants take the suffix in force as they are read, so the
 * order of lines matters, while source.suffix ends up as the last one given.
 */
#include "engine/LanguageSource.h"

#include <cstdint>
#include <utility>

#include "engine/TextHelpers.h"

namespace tivolen {

// A number above 65535 wraps: 65601 becomes 65, the letter A. A character beyond U+FFFF therefore
// has to be written as its two surrogates.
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

LanguageSource ParseLanguageSource(const std::vector<Text>& lines) {
  static const Text SuffixKey = u"ex";
  static const Text Marker = u"<end>";
  static const Text Comma = u",";

  LanguageSource source;
  source.lines.reserve(lines.size());
  int section = 0;
  bool ended = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text& text = lines[i];
    SourceLine& line = source.lines.emplace_back();
    line.number = static_cast<int>(i) + 1;
    line.section = section;
    // The line's record is already stored, so skipped lines keep their place in source.lines. The
    // test sees untrimmed text: a # after a space starts no comment.
    if (text.empty() || text[0] == u'#') continue;
    if (ended) {
      line.kind = LineKind::NeverRead;
      continue;
    }

    const std::int64_t comma = PosFrom(text, Comma, 0);
    line.hasComma = comma >= 0;
    line.key = Trim(SubStr(text, 0, comma));
    line.value = Trim(SubStr(text, comma + 1, 0));

    // Tested before the section is looked at, so a suffix line works in each of them.
    if (line.key == SuffixKey) {
      line.kind = LineKind::Suffix;
      source.suffix = DecodeCodePoints(line.value);
      source.suffixLine = line.number;
      continue;
    }
    if (line.key == Marker && line.value == Marker) {
      line.kind = LineKind::Marker;
      // Three markers lead from section 0 to 3; the fourth ends the reading.
      if (section == 3) {
        ended = true;
      } else {
        ++section;
      }
      continue;
    }
    line.kind = LineKind::Entry;
    switch (section) {
      case 0:
        if (!line.key.empty()) {
          source.direct.push_back({line.number, line.key, DecodeCodePoints(line.value), {}});
        }
        break;
      case 1:
        if (!line.key.empty()) {
          source.consonants.push_back(
              {line.number, line.key, DecodeCodePoints(line.value) + source.suffix, source.suffix});
        }
        break;
      case 2:
        // An empty key is kept here, unlike above: its combinations have the consonant's own key.
        source.vowelSigns.push_back({line.number, line.key, DecodeCodePoints(line.value), {}});
        break;
      default:
        source.exclusions.push_back({line.number, line.key, line.value});
        break;
    }
  }
  return source;
}

}  // namespace tivolen
