#include "engine/learning/LearningFolder.h"

#include <exception>
#include <iterator>
#include <string>

#include "engine/Utf8.h"

#include "engine/learning/LearnedFile.h"

namespace tivolen {

namespace {

// The name after the last slash or backslash.
Text FileNameOf(const Text& path) {
  const auto slash = path.find_last_of(u"\\/");
  return slash == Text::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<LearningFolder::LoadReport::Notice> LearningFolder::LoadReport::TellWriter() const {
  if (unreadable)
    return Notice{"Tivolen could not read learned.txt",
                  "Another program may have it open. Tivolen types without what it learned "
                  "from you, and leaves the file as it is until it starts again."};
  if (!setAsideTo.empty())
    return Notice{"Tivolen could not use learned.txt",
                  "It did not hold what Tivolen writes there. Tivolen kept it as " +
                      TextToUtf8(FileNameOf(setAsideTo)) + " beside it and learns afresh."};
  if (blocked)
    return Notice{"Tivolen could not use learned.txt",
                  "It did not hold what Tivolen writes there, and it could not be renamed. "
                  "Tivolen types without it and leaves it as it is."};
  if (newer)
    return Notice{"Tivolen left learned.txt as it is",
                  "A later version of Tivolen wrote it. This one types without what it holds "
                  "and does not change it."};
  return std::nullopt;
}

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
  const std::optional<std::string> bytes = ReadLearned(report);
  if (!bytes) {
    // Held by another program, or the disk failed: what it holds is
    // unknown, so it is not ours to write over.
    report.unreadable = true;
    writable_ = false;
    return report;
  }
  LearnedRead read = ReadLearnedText(*bytes);
  switch (read.status) {
    case LearnedRead::Status::Read:
      memory.Restore(std::move(read.state));
      report.learned = true;
      report.skippedEntries = read.skipped;
      saved_ = memory.Changes();
      break;
    case LearnedRead::Status::Newer:
      report.newer = true;
      writable_ = false;
      break;
    case LearnedRead::Status::Damaged:
      SetAside(report);
      break;
  }
  return report;
}

std::optional<std::string> LearningFolder::ReadLearned(LoadReport& report) {
  for (std::size_t attempt = 0;; ++attempt) {
    try {
      // One byte more than allowed tells a file that is too large.
      return calls_.Read(learnedPath_, MaxLearnedFileBytes + 1);
    } catch (const std::exception& error) {
      report.readError = error.what();
    }
    if (attempt == std::size(ReadRetryMs)) return std::nullopt;
    calls_.Pause(ReadRetryMs[attempt]);
  }
}

void LearningFolder::SetAside(LoadReport& report) {
  // Kept under another name for whoever wants to look at it (a name ending
  // in .txt opens in an editor), and a new one started.
  const std::u16string_view path(learnedPath_);
  const bool txt = path.size() >= 4 && path.substr(path.size() - 4) == u".txt";
  const Text base = Text(txt ? path.substr(0, path.size() - 4) : path) + u'-' + calls_.Today();
  for (int n = 1; n <= 20; ++n) {
    Text to = base;
    if (n > 1) to += u'-' + Utf8ToText(std::to_string(n));
    to += u".txt";
    if (calls_.Exists(to)) continue;
    try {
      calls_.Rename(learnedPath_, to);
      report.setAsideTo = to;
      return;
    } catch (const std::exception&) {
      break;
    }
  }
  report.blocked = true;
  writable_ = false;
}

bool LearningFolder::Save(WriterMemory& memory) {
  memory.Trim();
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
  if (!writable_) return !calls_.Exists(learnedPath_);
  saved_ = memory.Changes();
  return !calls_.Exists(learnedPath_) || calls_.Delete(learnedPath_);
}

}  // namespace tivolen
