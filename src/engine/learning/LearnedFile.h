// learned.txt, the writer's memory on disk: readable UTF-8 text, a version
// line, then one entry a line in Tab-separated fields:
//
//   tivolen-learned<Tab>1
//   clock<Tab>CLOCK                          picks and words made so far
//   habit<Tab>NAME<Tab>MARKED<Tab>PLAIN      how the writer chose a habit's sides
//   pick<Tab>LETTERS<Tab>WORD<Tab>COUNT<Tab>LAST
//   after<Tab>BEFORE<Tab>LETTERS<Tab>WORD<Tab>COUNT<Tab>LAST
//                                            the pick after the word BEFORE
//   word<Tab>WORD<Tab>CHOSEN<Tab>LAST        a word the dictionary lacks
//
// LAST is the clock when the entry was last used. A reader skips (and
// counts) the lines it does not know, so a kind of entry added later stays
// version 1: `after` came so, and a program that predates it reads the rest. words.txt, beside it,
// is the writer's own list: one Sinhala word a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/learning/WriterMemory.h"

namespace tivolen {

inline constexpr int LearnedFileVersion = 1;
// Written no larger (the least used entries stay out); a larger file is not
// one of ours and is not read.
inline constexpr std::size_t MaxLearnedFileBytes = 2 * 1024 * 1024;
inline constexpr std::size_t MaxWordListBytes = 1024 * 1024;

// The file's text for a state, the most used entries first, within
// MaxLearnedFileBytes.
std::string LearnedText(const WriterMemory::State& state);

struct LearnedRead {
  enum class Status {
    Read,     // state holds what the file keeps
    Damaged,  // not such a file (no version line, or too large): to be set aside
    Newer,    // a later version's: left as it is and never written
  };
  Status status = Status::Damaged;
  WriterMemory::State state;
  std::size_t skipped = 0;  // entry lines that made no sense (or are not UTF-8)
};
// An empty file reads as nothing learned; a line that is not UTF-8 is
// skipped alone, like any other line that makes no sense.
LearnedRead ReadLearnedText(std::string_view bytes);

struct WordList {
  std::vector<Text> words;
  std::size_t skipped = 0;  // lines that are not one Sinhala word
};
// words.txt: blank lines and lines starting with # are neither words nor
// counted as skipped.
WordList ReadWordList(std::string_view bytes);

}  // namespace tivolen
