#include "tivolen-cli/LanguageCheck.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/TextBufferOutput.h"
#include "engine/TextFile.h"
#include "engine/TextHelpers.h"
#include "engine/Transliterate.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::cli {
namespace {

// Where a key of the table comes from.
struct Origin {
  int line = 0;      // the direct entry's or the consonant's line
  int signLine = 0;  // the vowel sign's line, for a combination
  Text consonantKey;
  Text signKey;
};

struct Consonant {
  int line;
  Text key;
  Text output;  // with the suffix it got when its line was read
  Text suffixWhenRead;
};

struct VowelSign {
  int line;
  Text key;
  Text output;
};

struct Exclusion {
  int line;
  Text consonantKey;
  Text signKey;
};

std::string Quote(const Text& text) { return "\"" + TextToUtf8(text) + "\""; }

std::string Unit(char16_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(unit));
  return buffer;
}

std::string Where(const Origin& origin) {
  std::string where = "line " + std::to_string(origin.line);
  if (origin.signLine != 0) {
    where += " (" + Quote(origin.consonantKey) + ") + line " + std::to_string(origin.signLine) +
             " (" + Quote(origin.signKey) + ")";
  }
  return where;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// StrToIntOrZero answers 0 both for "0" and for text that is no number; a
// zero is a number when the same text ending in 1 reads as one.
bool IsNumber(const Text& token) {
  if (StrToIntOrZero(token) != 0) return true;
  if (token.empty() || token.back() != u'0') return false;
  Text one = token;
  one.back() = u'1';
  const std::int32_t value = StrToIntOrZero(one);
  return value == 1 || value == -1;
}

// The findings about one value's numbers: each token gives one unit.
void CheckNumbers(int line, const Text& value, std::vector<Finding>& findings) {
  std::vector<Text> tokens;
  SplitText(u' ', value, tokens);
  for (const Text& token : tokens) {
    if (!IsNumber(token)) {
      findings.push_back({line, Quote(token) + " is not a number: it types U+0000"});
      continue;
    }
    const std::int32_t number = StrToIntOrZero(token);
    const auto unit = static_cast<char16_t>(static_cast<std::uint32_t>(number) & 0xFFFFu);
    if (number < 0 || number > 0xFFFF) {
      findings.push_back(
          {line, TextToUtf8(token) + " is outside 0 to 65535: it wraps to " + Unit(unit)});
    }
    if (unit <= 0x100) {
      findings.push_back({line, Unit(unit) + " (" + TextToUtf8(token) +
                                    ") is at or below U+0100: every key that types it goes "
                                    "through the clipboard"});
    }
  }
}

bool StartsWith(const Text& text, const Text& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const Text& text, const Text& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Message boxes of the load are collected, not shown, while this lives.
class CollectMessages {
 public:
  CollectMessages()
      : previous_(SetMessageBoxHandler(
            [this](const Text& text, const Text&) { texts.push_back(text); })) {}
  ~CollectMessages() { SetMessageBoxHandler(std::move(previous_)); }
  CollectMessages(const CollectMessages&) = delete;
  CollectMessages& operator=(const CollectMessages&) = delete;

  std::vector<Text> texts;

 private:
  MessageBoxHandler previous_;
};

// The line-by-line reading: the same rules as LoadLanguageFile, keeping the
// line numbers, plus the findings that only a line shows.
class LineReader {
 public:
  explicit LineReader(const std::vector<Text>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) Read(static_cast<int>(i) + 1, lines[i]);
    Combine();
  }

  std::vector<Finding> findings;
  std::map<Text, std::vector<Origin>> origins;
  std::vector<std::pair<Text, Text>> entries;  // (Input, Output), as appended

 private:
  void Read(int number, const Text& line) {
    if (ended_) {
      if (!line.empty() && line[0] != u'#') {
        findings.push_back({number, "never read: it comes after the fourth <end>, <end> line"});
      }
      return;
    }
    if (line.empty() || line[0] == u'#') return;

    bool lookalike = false;
    if (number == 1 && StartsWith(line, u"\u00EF\u00BB\u00BF")) {
      findings.push_back({number,
                          "the file starts with a UTF-8 byte-order mark, which the program reads "
                          "as text: save the file as ANSI text"});
      lookalike = true;
    } else if (StartsWith(Trim(line), u"#")) {
      findings.push_back({number, "not a comment: the # must be the very first character"});
      lookalike = true;
    }

    const std::int64_t comma = PosFrom(line, u",", 0);
    Text key = Trim(SubStr(line, 0, comma));
    Text value = Trim(SubStr(line, comma + 1, 0));

    if (key == u"ex") {
      CheckNumbers(number, value, findings);
      suffix_ = DecodeCodePoints(value);
      suffixLine_ = number;
      return;
    }
    if (key == u"<end>" && value == u"<end>") {
      if (section_ == 3) {
        ended_ = true;
      } else {
        ++section_;
      }
      return;
    }
    if (LooksLikeMarker(key)) {
      findings.push_back({number,
                          "not a section marker: the marker line is exactly <end>, <end> (with "
                          "nothing after the second <end>)"});
    }
    if (comma < 0 && !lookalike && section_ < 3) {
      findings.push_back({number, section_ == 2
                                      ? "no comma: the line adds a vowel sign with an empty key"
                                      : "no comma: the line has no key and is ignored"});
    } else if (key.empty() && comma >= 0 && section_ < 2) {
      findings.push_back({number, "no key before the comma: the line is ignored"});
    }

    switch (section_) {
      case 0:
        if (key.empty()) return;
        CheckNumbers(number, value, findings);
        Add(key, DecodeCodePoints(value), Origin{number, 0, {}, {}});
        break;
      case 1: {
        if (key.empty()) return;
        CheckNumbers(number, value, findings);
        Consonant consonant{number, key, DecodeCodePoints(value) + suffix_, suffix_};
        Add(key, consonant.output, Origin{number, 0, {}, {}});
        consonants_.push_back(std::move(consonant));
        break;
      }
      case 2:
        CheckNumbers(number, value, findings);
        signs_.push_back({number, std::move(key), DecodeCodePoints(value)});
        break;
      default:
        exclusions_.push_back({number, std::move(key), std::move(value)});
        break;
    }
  }

  static bool LooksLikeMarker(const Text& key) {
    if (key.size() != 5) return false;
    Text lower = key;
    for (char16_t& c : lower) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return lower == u"<end>";
  }

  void Add(const Text& key, const Text& output, Origin origin) {
    origins[key].push_back(std::move(origin));
    entries.emplace_back(key, output);
  }

  // The generator, as the program runs it, with the findings about its inputs.
  void Combine() {
    const std::size_t dropped = suffix_.size();
    std::set<std::pair<Text, Text>> excluded;
    for (const Exclusion& e : exclusions_) excluded.emplace(e.consonantKey, e.signKey);

    for (const Consonant& c : consonants_) {
      if (c.suffixWhenRead != suffix_ && !signs_.empty()) {
        findings.push_back({c.line, "consonant " + Quote(c.key) +
                                        " got the suffix of the ex line in force here, " +
                                        "but its combinations drop " + std::to_string(dropped) +
                                        " unit(s), the length of the last ex line (line " +
                                        std::to_string(suffixLine_) +
                                        "): put that line before the consonants"});
      }
      const std::size_t kept = c.output.size() > dropped ? c.output.size() - dropped : 0;
      for (const VowelSign& s : signs_) {
        if (excluded.count({c.key, s.key}) != 0) continue;
        Add(c.key + s.key, c.output.substr(0, kept) + s.output,
            Origin{c.line, s.line, c.key, s.key});
      }
    }

    for (const Exclusion& e : exclusions_) {
      const bool consonant =
          std::any_of(consonants_.begin(), consonants_.end(),
                      [&](const Consonant& c) { return c.key == e.consonantKey; });
      const bool sign = std::any_of(signs_.begin(), signs_.end(),
                                    [&](const VowelSign& s) { return s.key == e.signKey; });
      if (!consonant) {
        findings.push_back({e.line, "the exclusion names no consonant: there is no consonant " +
                                        Quote(e.consonantKey)});
      }
      if (!sign) {
        findings.push_back({e.line, "the exclusion names no vowel sign: there is no vowel sign " +
                                        Quote(e.signKey)});
      }
    }
  }

  int section_ = 0;
  bool ended_ = false;
  Text suffix_;
  int suffixLine_ = 0;
  std::vector<Consonant> consonants_;
  std::vector<VowelSign> signs_;
  std::vector<Exclusion> exclusions_;
};

// Types the key's letters one by one from an empty buffer with the program's
// own step. Returns "" when the key's own entry is what ends up typed.
std::string WhyUnreachable(const Text& key, const Text& output,
                           const std::map<Text, std::vector<Origin>>& origins) {
  for (const char16_t c : key) {
    if (!IsAsciiLetter(c)) {
      return Quote(Text(1, c)) + " is not a letter, and only letters reach the program";
    }
  }
  TextBufferOutput window;
  SetOutput(&window);
  InputBuffer.clear();
  EmittedLength = 0;
  std::string why;
  for (std::size_t i = 0; i < key.size() && why.empty(); ++i) {
    InputBuffer.push_back(key[i]);
    TransliterateStep();
    const Text typed = key.substr(0, i + 1);
    if (InputBuffer == typed) continue;
    why = "after " + Quote(typed) + " typing starts again from " + Quote(InputBuffer);
    // The step restarts only on a shorter key that ends the letters typed.
    const auto& table = SinhalaTable;
    for (std::size_t p = static_cast<std::size_t>(FirstIndex(typed)); p < table.size(); ++p) {
      const Text& other = table[p].Input;
      if (other.size() < typed.size() && EndsWith(typed, other)) {
        why += ", because the key " + Quote(other) + " (" + Where(origins.at(other).front()) +
               ") ends it and sorts at or after " + Quote(typed.substr(0, 1));
        break;
      }
    }
  }
  if (why.empty() && window.text != output) {
    why = "its letters type " + CodePoints(window.text) + ", not its output " + CodePoints(output);
  }
  SetOutput(nullptr);
  InputBuffer.clear();
  EmittedLength = 0;
  return why;
}

}  // namespace

std::vector<Finding> CheckLanguageFile(const Text& path) {
  LineReader reader(ReadTextLines(path));
  std::vector<Finding> findings = std::move(reader.findings);

  ResetEngineState();
  {
    CollectMessages messages;
    LoadLanguageFile(path);
  }

  // The reading above must agree with the program's, or nothing below holds.
  std::vector<std::pair<Text, Text>> loaded;
  for (const TSinhalaRec& rec : SinhalaTable) loaded.emplace_back(rec.Input, rec.Output);
  std::vector<std::pair<Text, Text>> read = reader.entries;
  std::sort(loaded.begin(), loaded.end());
  std::sort(read.begin(), read.end());
  if (loaded != read) {
    findings.push_back({0,
                        "internal error: the checker read this file differently from the "
                        "program, so its findings cannot be trusted"});
    return findings;
  }

  for (const auto& [key, from] : reader.origins) {
    if (from.size() < 2) continue;
    std::string where;
    for (const Origin& origin : from) where += (where.empty() ? "" : "; ") + Where(origin);
    const std::size_t n = from.size();
    findings.push_back(
        {from.front().line, "key " + Quote(key) + " is defined " + std::to_string(n) + " times (" +
                                where + "): the program shows " + std::to_string(n * (n - 1)) +
                                " message boxes at start-up"});
  }

  // The entry that typing a key reaches: the last one with that key.
  std::map<Text, const TSinhalaRec*> winners;
  for (const TSinhalaRec& rec : SinhalaTable) winners[rec.Input] = &rec;
  for (const auto& [key, rec] : winners) {
    const std::string why = WhyUnreachable(key, rec->Output, reader.origins);
    if (why.empty()) continue;
    const Origin& origin = reader.origins.at(key).front();
    findings.push_back(
        {origin.line, "key " + Quote(key) + " (" + Where(origin) + ") can never be typed: " + why});
  }

  // In file order; findings about no single line last.
  const auto order = [](const Finding& f) { return f.line == 0 ? INT_MAX : f.line; };
  std::stable_sort(findings.begin(), findings.end(),
                   [&](const Finding& a, const Finding& b) { return order(a) < order(b); });
  return findings;
}

}  // namespace tivolen::cli
