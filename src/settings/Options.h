// options.ini: the options that came after the 27-byte settings record, as
// "Key=Value" lines in a small text file beside it, so that the record and
// its file stay as earlier versions read them. Today it holds two keys:
//
//   Spelling=exact       the language file's exact keys (the default)
//   Spelling=everyday    everyday spelling, words from the dictionary
//   Learn=on             everyday spelling learns from the writer's picks (the default)
//   Learn=off            it learns nothing, and writes nothing
//   Complete=on          everyday spelling lists whole words while a word
//                        is typed (the default)
//   Complete=off         it lists readings of the letters only
//
// Keys and values are read without regard to case or blanks around them;
// the first line of a key counts. Every other line is the user's and is
// written back as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

enum class Spelling : std::uint8_t { Exact, Everyday };

// Larger files are not read (their spelling is exact) and never written.
inline constexpr std::size_t MaxOptionsFileSize = 64 * 1024;

// "<common application-data folder>\tivolen\options.ini". Throws OsError
// when the system names no common application-data folder.
Text OptionsPath();

// The spelling a file's bytes name: exact unless its first Spelling line
// says everyday.
Spelling SpellingInOptions(std::string_view bytes);
// The file's bytes with its first Spelling line set to spelling (added at
// the end when there is none); every other byte stays.
std::string WithSpelling(std::string_view bytes, Spelling spelling);

// The spelling options.ini names. A missing, unreadable or too large file,
// or a bad value, is exact; nothing is reported.
Spelling LoadSpelling();
// Writes the spelling into options.ini, keeping the file's other lines;
// creates the file (and its folder) when there is none. A file that cannot
// be read whole is left alone. True when the file now names spelling; never
// throws.
bool SaveSpelling(Spelling spelling);

// Whether the file's bytes let the everyday spelling learn: yes unless the
// first Learn line says off.
bool LearningInOptions(std::string_view bytes);
// The file's bytes with its first Learn line set (added when there is none).
std::string WithLearning(std::string_view bytes, bool on);
// The Learn option of options.ini; on when the file cannot say.
bool LoadLearning();
// Writes the Learn option as SaveSpelling writes the spelling.
bool SaveLearning(bool on);

// On unless the file's first Complete line says off.
bool CompletionInOptions(std::string_view bytes);
// The file's bytes with its first Complete line set (added when there is none).
std::string WithCompletion(std::string_view bytes, bool on);
// The Complete option of options.ini; on when the file cannot say.
bool LoadCompletion();
// Writes the Complete option as SaveSpelling writes the spelling.
bool SaveCompletion(bool on);

}  // namespace tivolen
