// The writer's memory on disk: learned.txt (what was learned) and words.txt
// (the writer's own words) in the writer's folder. learned.txt that cannot
// be read is renamed aside with the date and never written over; one of a
// later version is left as it is and not written; either way typing goes
// on, untaught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Text.h"
#include "engine/learning/WriterMemory.h"

namespace tivolen {

inline constexpr char16_t LearnedFileName[] = u"learned.txt";
inline constexpr char16_t WordListFileName[] = u"words.txt";

// The file calls the memory needs: the program's go through the Os, the
// command-line tool's through the C++ library. Read, WriteReplacing and
// Rename throw std::exception when they fail.
class LearningFileCalls {
 public:
  virtual ~LearningFileCalls() = default;
  virtual bool Exists(const Text& path) = 0;
  virtual std::string Read(const Text& path, std::size_t maxBytes) = 0;
  // A temporary file, flushed, then moved over the old one.
  virtual void WriteReplacing(const Text& path, const std::string& bytes) = 0;
  virtual void Rename(const Text& from, const Text& to) = 0;
  // False when the file could not be deleted.
  virtual bool Delete(const Text& path) = 0;
  // The local date as YYYY-MM-DD.
  virtual Text Today() = 0;
};

class LearningFolder {
 public:
  // learnedPath and wordsPath are the two files' full paths.
  LearningFolder(Text learnedPath, Text wordsPath, LearningFileCalls& calls)
      : learnedPath_(std::move(learnedPath)), wordsPath_(std::move(wordsPath)), calls_(calls) {}

  struct LoadReport {
    bool learned = false;  // learned.txt was read
    bool newer = false;    // learned.txt is a later version's: left alone
    Text setAsideTo;       // where a learned.txt that could not be read went
    bool blocked = false;  // learned.txt is there but could be neither read nor set aside
    std::size_t skippedEntries = 0;
    std::size_t words = 0;  // words.txt's words
    std::size_t skippedWords = 0;
  };
  // Reads both files into memory.
  LoadReport Load(WriterMemory& memory);
  // Writes learned.txt when what is learned changed since it was read or
  // last written, unless Load found it not ours to write. True when the
  // file now holds what memory holds.
  bool Save(const WriterMemory& memory);
  // Forgets everything learned and deletes learned.txt (one not ours to
  // write stays); words.txt stays. False when the file could not be deleted.
  bool ForgetAll(WriterMemory& memory);
  // Whether Save may write learned.txt at all.
  bool Writable() const { return writable_; }

 private:
  Text learnedPath_;
  Text wordsPath_;
  LearningFileCalls& calls_;
  bool writable_ = true;
  std::uint64_t saved_ = 0;  // memory.Changes() when last read or written
};

}  // namespace tivolen
