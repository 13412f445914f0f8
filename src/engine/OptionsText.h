// options.ini's text: the options that came after the 27-byte settings
// record, as "Key=Value" lines in a small text file. Today it holds three
// keys:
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
// written back as it was. Only the text lives here; where the file is and
// how it is read belongs to each front end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/styles/Spelling.h"

namespace tivolen {

// Larger files are not read (their spelling is exact) and never written.
inline constexpr std::size_t MaxOptionsFileSize = 64 * 1024;

// The spelling a file's bytes name: exact unless its first Spelling line
// says everyday.
Spelling SpellingInOptions(std::string_view bytes);
// The file's bytes with its first Spelling line set to spelling (added at
// the end when there is none); every other byte stays.
std::string WithSpelling(std::string_view bytes, Spelling spelling);

// Whether the file's bytes let the everyday spelling learn: yes unless the
// first Learn line says off.
bool LearningInOptions(std::string_view bytes);
// The file's bytes with its first Learn line set (added when there is none).
std::string WithLearning(std::string_view bytes, bool on);

// On unless the file's first Complete line says off.
bool CompletionInOptions(std::string_view bytes);
// The file's bytes with its first Complete line set (added when there is none).
std::string WithCompletion(std::string_view bytes, bool on);

}  // namespace tivolen
