#include "engine/learning/LearningFolder.h"

#include <exception>
#include <string>

#include "engine/Utf8.h"

#include "engine/learning/LearnedFile.h"

namespace tivolen {

LearningFolder::LoadReport LearningFolder::Load(WriterMemory& memory) {
  LoadReport report;
  if (calls_.Exists(wordsPath_)) {
    try {
      WordList list = ReadWordList(calls_.Read(wordsPath_, MaxWordListBytes));
      report.words = list.words.size();
      report.skippedWords = list.skipped;
      memory.SetListedWords(std::move(list.words));
    } catch (const std::exception&) {
      // The writer's list is the writer's: an unreadable one is just not used.
    }
  }
  saved_ = memory.Changes();
  if (!calls_.Exists(learnedPath_)) return report;
  LearnedRead read;
  bool opened = true;
  try {
    // One byte more than allowed tells a file that is too large.
    read = ReadLearnedText(calls_.Read(learnedPath_, MaxLearnedFileBytes + 1));
  } catch (const std::exception&) {
    opened = false;
  }
  if (opened && read.status == LearnedRead::Status::Read) {
    memory.Restore(std::move(read.state));
    report.learned = true;
    report.skippedEntries = read.skipped;
    saved_ = memory.Changes();
    return report;
  }
  writable_ = false;
  if (opened && read.status == LearnedRead::Status::Newer) {
    report.newer = true;
    return report;
  }
  // Damaged, or held open by another program: kept under another name for
  // whoever wants to look at it, and a new one started.
  const Text base = learnedPath_ + u".unreadable-" + calls_.Today();
  for (int n = 1; n <= 20 && report.setAsideTo.empty(); ++n) {
    const Text to = n == 1 ? base : base + u"-" + Utf8ToText(std::to_string(n));
    if (calls_.Exists(to)) continue;
    try {
      calls_.Rename(learnedPath_, to);
      report.setAsideTo = to;
      writable_ = true;
    } catch (const std::exception&) {
      break;
    }
  }
  report.blocked = !writable_;
  return report;
}

bool LearningFolder::Save(const WriterMemory& memory) {
  if (!writable_) return false;
  const std::uint64_t changes = memory.Changes();
  if (changes == saved_) return true;
  try {
    calls_.WriteReplacing(learnedPath_, LearnedText(memory.Snapshot()));
  } catch (const std::exception&) {
    return false;
  }
  saved_ = changes;
  return true;
}

bool LearningFolder::ForgetAll(WriterMemory& memory) {
  memory.ForgetAll();
  if (!writable_) return true;
  saved_ = memory.Changes();
  return !calls_.Exists(learnedPath_) || calls_.Delete(learnedPath_);
}

}  // namespace tivolen
