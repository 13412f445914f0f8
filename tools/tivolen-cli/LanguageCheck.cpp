#include "tivolen-cli/LanguageCheck.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/LanguageFile.h"
#include "engine/LanguageSource.h"
#include "engine/LanguageTable.h"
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

std::string Quote(const Text& text) { return "\"" + TextToUtf8(text) + "\""; }

std::string Unit(char16_t unit) { return UnitName(unit); }

std::string Where(const EntryOrigin& origin) {
  std::string where = "line " + std::to_string(origin.entry->line);
  if (origin.sign != nullptr) {
    where += " (" + Quote(origin.entry->key) + ") + line " + std::to_string(origin.sign->line) +
             " (" + Quote(origin.sign->key) + ")";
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

bool LooksLikeMarker(const Text& key) {
  if (key.size() != 5) return false;
  Text lower = key;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower == u"<end>";
}

// The findings that a single line shows, on the reader's own reading of it.
void CheckLine(const SourceLine& line, const Text& text, std::vector<Finding>& findings) {
  const int number = line.number;
  if (line.kind == LineKind::Skipped) return;
  if (line.kind == LineKind::NeverRead) {
    findings.push_back({number, "never read: it comes after the fourth <end>, <end> line"});
    return;
  }

  bool lookalike = false;
  if (number == 1 && StartsWith(text, u"\u00EF\u00BB\u00BF")) {
    findings.push_back({number,
                        "the file starts with a UTF-8 byte-order mark, which the program reads "
                        "as text: save the file as ANSI text"});
    lookalike = true;
  } else if (StartsWith(Trim(text), u"#")) {
    findings.push_back({number, "not a comment: the # must be the very first character"});
    lookalike = true;
  }

  if (line.kind == LineKind::Suffix) {
    CheckNumbers(number, line.value, findings);
    return;
  }
  if (line.kind == LineKind::Marker) return;

  if (LooksLikeMarker(line.key)) {
    findings.push_back({number,
                        "not a section marker: the marker line is exactly <end>, <end> (with "
                        "nothing after the second <end>)"});
  }
  if (!line.hasComma && !lookalike && line.section < 3) {
    findings.push_back({number, line.section == 2
                                    ? "no comma: the line adds a vowel sign with an empty key"
                                    : "no comma: the line has no key and is ignored"});
  } else if (line.key.empty() && line.hasComma && line.section < 2) {
    findings.push_back({number, "no key before the comma: the line is ignored"});
  }
  if (line.section == 2 || (line.section < 2 && !line.key.empty())) {
    CheckNumbers(number, line.value, findings);
  }
}

// The findings about the combination step's inputs.
void CheckCombinations(const LanguageSource& source, std::vector<Finding>& findings) {
  const std::size_t dropped = source.suffix.size();
  if (!source.vowelSigns.empty()) {
    for (const SourceEntry& c : source.consonants) {
      if (c.suffixWhenRead == source.suffix) continue;
      findings.push_back({c.line, "consonant " + Quote(c.key) +
                                      " got the suffix of the ex line in force here, " +
                                      "but its combinations drop " + std::to_string(dropped) +
                                      " unit(s), the length of the last ex line (line " +
                                      std::to_string(source.suffixLine) +
                                      "): put that line before the consonants"});
    }
  }

  std::set<Text> consonantKeys;
  for (const SourceEntry& c : source.consonants) consonantKeys.insert(c.key);
  std::set<Text> signKeys;
  for (const SourceEntry& s : source.vowelSigns) signKeys.insert(s.key);
  for (const SourceExclusion& e : source.exclusions) {
    if (consonantKeys.count(e.consonantKey) == 0) {
      findings.push_back({e.line, "the exclusion names no consonant: there is no consonant " +
                                      Quote(e.consonantKey)});
    }
    if (signKeys.count(e.signKey) == 0) {
      findings.push_back({e.line, "the exclusion names no vowel sign: there is no vowel sign " +
                                      Quote(e.signKey)});
    }
  }
}

// Typing a key from an empty buffer only ever looks at entries whose keys are
// pieces of it: the buffer (a start of the key), the shorter keys that end
// the buffer, the restart letter, and the longer keys that begin with the
// buffer, of which the key itself is one. So each key is typed against the
// table cut down to the entries whose keys occur in it, in table order: the
// program's own step decides exactly as on the whole table, in time that
// does not grow with the table.
class KeyPieces {
 public:
  KeyPieces() {
    for (std::size_t p = 0; p < SinhalaTable.size(); ++p)
      positions_[SinhalaTable[p].Input].push_back(p);
  }

  std::vector<TSinhalaRec> TableFor(const Text& key) const {
    std::vector<std::size_t> picked;
    for (std::size_t begin = 0; begin < key.size(); ++begin) {
      for (std::size_t length = 1; begin + length <= key.size(); ++length) {
        const auto found = positions_.find(key.substr(begin, length));
        if (found != positions_.end()) {
          picked.insert(picked.end(), found->second.begin(), found->second.end());
        }
      }
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    std::vector<TSinhalaRec> table;
    table.reserve(picked.size());
    for (const std::size_t p : picked) table.push_back(SinhalaTable[p]);
    return table;
  }

 private:
  std::unordered_map<Text, std::vector<std::size_t>> positions_;
};

// Types the key's letters one by one from an empty buffer with the program's
// own step. Returns "" when the key's own entry is what ends up typed.
std::string WhyUnreachable(const Text& key, const Text& output,
                           const std::map<Text, std::vector<EntryOrigin>>& origins,
                           const KeyPieces& pieces) {
  for (const char16_t c : key) {
    if (!IsAsciiLetter(c)) {
      return Quote(Text(1, c)) + " is not a letter, and only letters reach the program";
    }
  }
  std::vector<TSinhalaRec> table = pieces.TableFor(key);
  std::swap(table, SinhalaTable);
  const auto letterIndex = LetterIndex;
  BuildLetterIndex();

  TextBufferOutput window;
  SetOutput(&window);
  InputBuffer.clear();
  EmittedLength = 0;
  std::string why;
  for (std::size_t i = 0; i < key.size() && why.empty(); ++i) {
    InputBuffer.push_back(key[i]);
    ApplyEdit(TransliterateStep());
    const Text typed = key.substr(0, i + 1);
    if (InputBuffer == typed) continue;
    why = "after " + Quote(typed) + " typing starts again from " + Quote(InputBuffer);
    // The step restarts only on a shorter key that ends the letters typed.
    for (std::size_t p = static_cast<std::size_t>(FirstIndex(typed)); p < SinhalaTable.size();
         ++p) {
      const Text& other = SinhalaTable[p].Input;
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
  std::swap(table, SinhalaTable);
  LetterIndex = letterIndex;
  return why;
}

}  // namespace

std::vector<Finding> CheckLanguageFile(const Text& path) {
  const std::vector<Text> lines = ReadTextLines(path);
  const LanguageSource source = ParseLanguageSource(lines);
  std::vector<Finding> findings;
  for (const SourceLine& line : source.lines) {
    CheckLine(line, lines[static_cast<std::size_t>(line.number - 1)], findings);
  }
  CheckCombinations(source, findings);

  // The program's own build, limits included.
  LanguageTable table = BuildLanguageTable(source, DefaultLanguageLimits);
  for (const LanguageProblem& problem : table.problems) {
    findings.push_back(
        {problem.line, TextToUtf8(problem.reason) + ": the program refuses the file"});
  }
  if (table.problemCount > table.problems.size()) {
    findings.push_back({0, std::to_string(table.problemCount - table.problems.size()) +
                               " more reasons to refuse the file, not listed"});
  }

  std::map<Text, std::vector<EntryOrigin>> origins;
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    origins[table.entries[i].Input].push_back(table.origins[i]);
  }

  ResetEngineState();
  {
    CollectMessages messages;
    InstallLanguageTable(source, std::move(table));
  }

  for (const auto& [key, from] : origins) {
    if (from.size() < 2) continue;
    std::string where;
    for (const EntryOrigin& origin : from) where += (where.empty() ? "" : "; ") + Where(origin);
    findings.push_back({from.front().entry->line,
                        "key " + Quote(key) + " is defined " + std::to_string(from.size()) +
                            " times (" + where + "): only one of its entries can ever be typed"});
  }

  // The entry that typing a key reaches: the last one with that key.
  std::map<Text, const TSinhalaRec*> winners;
  for (const TSinhalaRec& rec : SinhalaTable) winners[rec.Input] = &rec;
  const KeyPieces pieces;
  for (const auto& [key, rec] : winners) {
    const std::string why = WhyUnreachable(key, rec->Output, origins, pieces);
    if (why.empty()) continue;
    const EntryOrigin& origin = origins.at(key).front();
    findings.push_back({origin.entry->line, "key " + Quote(key) + " (" + Where(origin) +
                                                ") can never be typed: " + why});
  }

  // In file order; findings about no single line last.
  const auto order = [](const Finding& f) { return f.line == 0 ? INT_MAX : f.line; };
  std::stable_sort(findings.begin(), findings.end(),
                   [&](const Finding& a, const Finding& b) { return order(a) < order(b); });
  return findings;
}

}  // namespace tivolen::cli
