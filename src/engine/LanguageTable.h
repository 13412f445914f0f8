// Building the mapping table's entries from a language file's source, within
// limits that keep a broken or hostile file from costing start-up, memory or
// a key press more than a real language ever needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "Global.h"
#include "LanguageSource.h"

namespace tivolen {

struct LanguageLimits {
  // Entries after combining consonants with vowel signs; real files hold a
  // few thousand.
  std::size_t maxEntries = 200000;
  // UTF-16 units of one output; a real letter needs a handful.
  std::size_t maxOutputLength = 32;
  // U+0000..U+001F and U+007F: no letter needs them, and Enter or Tab typed
  // into a console is a command.
  bool refuseControlUnits = true;
};

inline constexpr LanguageLimits DefaultLanguageLimits{};
inline constexpr LanguageLimits NoLanguageLimits{std::numeric_limits<std::size_t>::max(),
                                                 std::numeric_limits<std::size_t>::max(), false};

// Why a file is refused, and the line to blame.
struct LanguageProblem {
  int line = 0;
  Text reason;
};

// Where an entry comes from: its line, and for a combination the vowel sign.
struct EntryOrigin {
  const SourceEntry* entry = nullptr;  // direct entry or consonant
  const SourceEntry* sign = nullptr;   // vowel sign of a combination, else nullptr
};

struct LanguageTable {
  // In the order the loader appends them: direct entries, consonants, then
  // the combinations consonant by consonant. Empty when the table would
  // exceed maxEntries.
  std::vector<TSinhalaRec> entries;
  std::vector<EntryOrigin> origins;  // one per entry; points into the source
  // The first problems, by line; problemCount counts them all.
  std::vector<LanguageProblem> problems;
  std::size_t problemCount = 0;
};

inline constexpr std::size_t MaxKeptProblems = 100;

// Generates the combinations and checks every limit. The source must outlive
// the result's origins.
LanguageTable BuildLanguageTable(const LanguageSource& source, const LanguageLimits& limits);

// The text of the error that refuses a file: the first problem with its line.
std::string RefusalText(const LanguageTable& table);

// True for U+0000..U+001F and U+007F.
inline bool IsControlUnit(char16_t unit) { return unit < 0x20 || unit == 0x7F; }

}  // namespace tivolen
