// A language file read into its lines and entries, each with the line it
// stands on. The loader builds the mapping table from this, and the checker
// of tivolen-cli finds its defects in it: the grammar exists only here.
#pragma once

#include <vector>

#include "Global.h"

namespace tivolen {

enum class LineKind {
  Skipped,    // empty or a comment
  Suffix,     // key "ex"
  Marker,     // <end>, <end>
  Entry,      // handled by its section
  NeverRead,  // neither empty nor a comment, after the fourth marker
};

// One line of the file as the reader saw it (1-based number).
struct SourceLine {
  int number = 0;
  LineKind kind = LineKind::Skipped;
  int section = 0;  // the section the line stands in
  bool hasComma = false;
  Text key;    // trimmed
  Text value;  // trimmed, as written
};

// A direct entry, a consonant or a vowel sign.
struct SourceEntry {
  int line = 0;
  Text key;
  Text output;          // decoded; a consonant's with the suffix in force when it was read
  Text suffixWhenRead;  // consonants only
};

struct SourceExclusion {
  int line = 0;
  Text consonantKey;
  Text signKey;  // as written, not decoded
};

struct LanguageSource {
  std::vector<SourceLine> lines;  // every line of the file, in order
  std::vector<SourceEntry> direct;
  std::vector<SourceEntry> consonants;
  std::vector<SourceEntry> vowelSigns;
  std::vector<SourceExclusion> exclusions;
  Text suffix;  // the last suffix line's, as combinations use it
  int suffixLine = 0;
};

// Reads the lines of a language file (as ReadTextLines gives them).
LanguageSource ParseLanguageSource(const std::vector<Text>& lines);

// The UTF-16 text a list of decimal code points stands for.
Text DecodeCodePoints(const Text& text);

}  // namespace tivolen
