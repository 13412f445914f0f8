/*
 * Checks a parsed language file against the limits and expands it into table entries, pairing each
 * consonant with the vowel signs not excluded for it. Problems are collected instead of ending the
 * work at the first, then sorted by line so that the refusal text can quote the earliest one kept.
 * The size of the table is worked out before any entry is made, so a small file that would
 * multiply into a huge table is turned down without building it.
 */
#include "engine/LanguageTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/TextHelpers.h"
#include "engine/Utf8.h"

namespace tivolen {

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely about "..." + key + "...".
Text Quoted(const Text& key) {
  Text quoted;
  quoted.reserve(key.size() + 2);
  quoted += u'"';
  quoted += key;
  quoted += u'"';
  return quoted;
}

Text Number(std::uint64_t value) {
  // Decimal digits are ASCII, so widening them one by one gives valid UTF-16.
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

Text Unit(char16_t unit) {
  const std::string name = UnitName(unit);
  return Text(name.begin(), name.end());
}

// Counts each problem but stores no more than MaxKeptProblems, which bounds the memory a badly
// broken file can take: 130 problems leave 100 stored and a count of 130.
class ProblemList {
 public:
  explicit ProblemList(LanguageTable& table) : table_(table) {}
  void Add(int line, Text reason) {
    ++table_.problemCount;
    if (table_.problems.size() < MaxKeptProblems)
      table_.problems.push_back({line, std::move(reason)});
  }

 private:
  LanguageTable& table_;
};

// what: "the output of "k"", "the suffix", "the vowel sign "aa"".
void CheckUnits(int line, const Text& what, const Text& units, const LanguageLimits& limits,
                ProblemList& problems) {
  if (!limits.refuseControlUnits) return;
  // Stops at the first control unit, so one text yields at most one problem here however many it
  // holds.
  const auto control = std::find_if(units.begin(), units.end(), IsControlUnit);
  if (control == units.end()) return;
  problems.Add(line, what + u" holds " + Unit(*control) +
                         u", a control character; no output may hold U+0000 to U+001F or U+007F");
}

void CheckLength(int line, const Text& what, std::size_t length, const LanguageLimits& limits,
                 ProblemList& problems) {
  // The limit itself is accepted: with 32, a length of 32 passes and 33 is reported. Taking a
  // length instead of a text lets a combination be checked before it is put together.
  if (length <= limits.maxOutputLength) return;
  problems.Add(line, what + u" is " + Number(length) + u" units long; at most " +
                         Number(limits.maxOutputLength) + u" are accepted");
}

using ExclusionSet = std::set<std::pair<Text, Text>>;

// How many combinations each consonant key loses to exclusions: a pair
// excludes every vowel sign written with its key.
std::map<Text, std::uint64_t> ExcludedPerConsonant(const LanguageSource& source,
                                                   const ExclusionSet& exclusions) {
  // Vowel signs may share a key, so they are counted per key. With signs "a", "a" and "i",
  // excluding "a" for a consonant costs it two combinations; a pair naming an unknown sign costs
  // none.
  std::map<Text, std::uint64_t> signsWithKey;
  for (const SourceEntry& sign : source.vowelSigns) ++signsWithKey[sign.key];
  std::map<Text, std::uint64_t> excluded;
  for (const auto& [consonantKey, signKey] : exclusions) {
    const auto signs = signsWithKey.find(signKey);
    if (signs != signsWithKey.end()) excluded[consonantKey] += signs->second;
  }
  return excluded;
}

// The line of the entry that takes the table past maxEntries, and the total
// the file would give; line 0 when it stays within.
std::pair<int, std::uint64_t> TableOverflow(const LanguageSource& source,
                                            const ExclusionSet& exclusions, std::size_t max) {
  // Example with max 10, 2 direct entries, 3 consonants and 4 signs, nothing excluded: the total
  // starts at 5, reaches 9 after the first consonant and 13 after the second, whose line is
  // blamed. It ends at 17.
  const auto excluded = ExcludedPerConsonant(source, exclusions);
  const std::uint64_t signs = source.vowelSigns.size();
  std::uint64_t total = source.direct.size() + source.consonants.size();
  int line = 0;
  if (source.direct.size() > max) {
    line = source.direct[max].line;
  } else if (total > max) {
    // Consonants follow the direct entries in the table. With max 10 and 8 direct entries, index 2
    // is the eleventh entry, the first too many.
    line = source.consonants[max - source.direct.size()].line;
  }
  for (const SourceEntry& consonant : source.consonants) {
    const auto lost = excluded.find(consonant.key);
    // This unsigned subtraction cannot wrap: the exclusions are a set, so a repeated pair counts
    // once and a consonant loses at most all its signs. Summing goes on after the line is found,
    // because the message states the full total.
    total += signs - (lost == excluded.end() ? 0 : lost->second);
    if (line == 0 && total > max) line = consonant.line;
  }
  return {line, total};
}

}  // namespace

LanguageTable BuildLanguageTable(const LanguageSource& source, const LanguageLimits& limits) {
  LanguageTable table;
  ProblemList problems(table);

  // Parsed lines are numbered from 1, so 0 means the file has no suffix line.
  if (source.suffixLine != 0) {
    CheckUnits(source.suffixLine, u"the suffix (ex)", source.suffix, limits, problems);
  }
  for (const SourceEntry& entry : source.direct) {
    CheckUnits(entry.line, u"the output of " + Quoted(entry.key), entry.output, limits, problems);
    CheckLength(entry.line, u"the output of " + Quoted(entry.key), entry.output.size(), limits,
                problems);
  }
  for (const SourceEntry& consonant : source.consonants) {
    // The suffix it carries is blamed on the suffix line.
    const Text own =
        consonant.output.substr(0, consonant.output.size() - consonant.suffixWhenRead.size());
    // The units are checked without the suffix, but the length below includes it, as the stored
    // output does.
    CheckUnits(consonant.line, u"the output of " + Quoted(consonant.key), own, limits, problems);
    CheckLength(consonant.line, u"the output of " + Quoted(consonant.key), consonant.output.size(),
                limits, problems);
  }
  // A sign's length is not checked alone; it counts as part of each combination.
  for (const SourceEntry& sign : source.vowelSigns) {
    CheckUnits(sign.line, u"the vowel sign " + Quoted(sign.key), sign.output, limits, problems);
  }

  ExclusionSet exclusions;
  for (const SourceExclusion& e : source.exclusions) exclusions.emplace(e.consonantKey, e.signKey);

  const auto [overflowLine, total] = TableOverflow(source, exclusions, limits.maxEntries);
  if (overflowLine != 0) {
    problems.Add(overflowLine,
                 u"the table passes " + Number(limits.maxEntries) +
                     u" entries here, the most that is accepted; with every consonant combined "
                     u"with every vowel sign the file would give " +
                     Number(total) + u" entries");
  } else {
    // The total is exact, exclusions taken off, so neither vector has to grow while it is filled.
    table.entries.reserve(static_cast<std::size_t>(total));
    table.origins.reserve(static_cast<std::size_t>(total));
    for (const SourceEntry& entry : source.direct) {
      table.entries.push_back({entry.output, entry.key});
      // The origin points at the element inside source, hence the loops by reference. Both vectors
      // are filled in step, so one index serves an entry and its origin.
      table.origins.push_back({&entry, nullptr});
    }
    for (const SourceEntry& consonant : source.consonants) {
      table.entries.push_back({consonant.output, consonant.key});
      table.origins.push_back({&consonant, nullptr});
    }
    // Combinations replace the suffix with the vowel sign. The cut goes by the file's final
    // suffix, not by suffixWhenRead. With a one-unit suffix, an output of 2 units keeps 1, and a
    // one-unit sign makes it 2 again; an output no longer than the suffix keeps nothing.
    const std::size_t dropped = source.suffix.size();
    for (const SourceEntry& consonant : source.consonants) {
      const std::size_t kept =
          consonant.output.size() > dropped ? consonant.output.size() - dropped : 0;
      for (const SourceEntry& sign : source.vowelSigns) {
        if (exclusions.count({consonant.key, sign.key}) != 0) continue;
        Text key = consonant.key + sign.key;
        const std::size_t length = kept + sign.output.size();
        // Testing here as well avoids building the message text for each combination that fits.
        // One that is too long is still added below; the recorded problem is what makes the loader
        // refuse the table.
        if (length > limits.maxOutputLength) {
          CheckLength(consonant.line,
                      u"the output of " + Quoted(key) + u", consonant " + Quoted(consonant.key) +
                          u" with vowel sign " + Quoted(sign.key) + u" (line " +
                          Number(static_cast<std::uint64_t>(sign.line)) + u"),",
                      length, limits, problems);
        }
        table.entries.push_back({consonant.output.substr(0, kept) + sign.output, std::move(key)});
        table.origins.push_back({&consonant, &sign});
      }
    }
  }

  // Problems were found by kind, not by line. The stable sort leaves those of one line in the
  // order they were found.
  std::stable_sort(
      table.problems.begin(), table.problems.end(),
      [](const LanguageProblem& a, const LanguageProblem& b) { return a.line < b.line; });
  return table;
}

std::string RefusalText(const LanguageTable& table) {
  if (table.problems.empty()) return {};
  const LanguageProblem& first = table.problems.front();
  std::string text = "Line ";
  text += std::to_string(first.line);
  text += ": ";
  text += TextToUtf8(first.reason);
  text += '.';
  // Uses the full count, not the stored list: with 130 problems the text says 129 more.
  if (table.problemCount > 1) {
    const std::size_t more = table.problemCount - 1;
    text += ' ';
    text += std::to_string(more);
    text += more == 1 ? " more problem in the file." : " more problems in the file.";
  }
  return text;
}

}  // namespace tivolen
