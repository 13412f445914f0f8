// The writer's memory on disk: learned.txt (what was learned) and words.txt
// (the writer's own words) in the writer's folder.
//
// A learned.txt that cannot be opened or read (another program holds it, a
// read fails) is tried again briefly; if it still fails, typing goes on
// untaught and the file is left as it is, never written over, until the
// next start. Only a file whose content is not ours is set aside (renamed
// with the date) and a new one started; lines that make no sense are
// skipped one by one. One of a later version is left as it is and not
// written. Each of these is told to the writer once (LoadReport::TellWriter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Text.h"
#include "engine/learning/WriterMemory.h"

namespace tivolen {

inline constexpr char16_t LearnedFileName[] = u"learned.txt";
inline constexpr char16_t WordListFileName[] = u"words.txt";

// The file calls the memory needs: the program's go through the Os, the
// command-line tool's and the Linux engine's through the C++ library. Read,
// WriteReplacing and Rename throw std::exception when they fail.
class LearningFileCalls {
 public:
  virtual ~LearningFileCalls() = default;
  virtual bool Exists(const Text& path) = 0;
  // Opens the file so that other programs' handles on it (for reading,
  // writing or deleting) do not make the open fail.
  virtual std::string Read(const Text& path, std::size_t maxBytes) = 0;
  // A temporary file of a name no other file has, flushed, then moved over
  // the old one; when that fails the old file stays as it was.
  virtual void WriteReplacing(const Text& path, const std::string& bytes) = 0;
  virtual void Rename(const Text& from, const Text& to) = 0;
  // False when the file could not be deleted.
  virtual bool Delete(const Text& path) = 0;
  // The local date as YYYY-MM-DD.
  virtual Text Today() = 0;
  // Waits, before a file that could not be read is tried again.
  virtual void Pause(std::uint32_t milliseconds) = 0;
};

class LearningFolder {
 public:
  // Pauses before each further try at reading learned.txt.
  static constexpr std::uint32_t ReadRetryMs[] = {250, 750};

  // learnedPath and wordsPath are the two files' full paths.
  LearningFolder(Text learnedPath, Text wordsPath, LearningFileCalls& calls)
      : learnedPath_(std::move(learnedPath)), wordsPath_(std::move(wordsPath)), calls_(calls) {}

  struct LoadReport {
    bool learned = false;     // learned.txt was read
    bool unreadable = false;  // learned.txt could not be opened or read: left as it is
    std::string readError;    // why, when unreadable
    bool newer = false;       // learned.txt is a later version's: left as it is
    Text setAsideTo;          // where a learned.txt whose content was not ours went
    bool blocked = false;     // such a file that could not be set aside: left as it is
    std::size_t skippedEntries = 0;
    std::size_t words = 0;  // words.txt's words
    std::size_t skippedWords = 0;

    // What the writer is told about learned.txt, in plain words: a title
    // and a text (short enough for a tray balloon); none when all is well.
    struct Notice {
      std::string title;
      std::string text;
    };
    std::optional<Notice> TellWriter() const;
  };
  // Reads both files into memory.
  LoadReport Load(WriterMemory& memory);
  // Writes learned.txt when what is learned changed since it was read or
  // last written, whatever the learning setting (a word forgotten with
  // learning off stays forgotten), unless Load found the file not ours to
  // write; first makes room in a memory over its cap. True when the file
  // now holds what memory holds.
  bool Save(WriterMemory& memory);
  // Forgets everything learned and deletes learned.txt (one not ours to
  // write stays); words.txt stays. False when the file is still there.
  bool ForgetAll(WriterMemory& memory);
  // Whether Save may write learned.txt at all.
  bool Writable() const { return writable_; }
  const Text& LearnedPath() const { return learnedPath_; }

 private:
  // learned.txt's bytes, tried again after each pause; none when every try
  // failed (the last error in report.readError).
  std::optional<std::string> ReadLearned(LoadReport& report);
  // Renames a learned.txt whose content is not ours to learned-DATE.txt
  // (-2, -3 ... when taken) beside it.
  void SetAside(LoadReport& report);

  Text learnedPath_;
  Text wordsPath_;
  LearningFileCalls& calls_;
  bool writable_ = true;
  std::uint64_t saved_ = 0;  // memory.Changes() when last read or written
};

}  // namespace tivolen
