#include "tivolen-cli/UserData.h"

#include <iostream>

#include "engine/Utf8.h"

namespace tivolen::cli {

UserData::UserData(const std::string& folder)
    : folderName_(folder),
      folder_(PathInFolder(folder, LearnedFileName), PathInFolder(folder, WordListFileName),
              files_) {
  const LearningFolder::LoadReport report = folder_.Load(*memory_);
  if (report.skippedEntries != 0)
    std::cerr << "learned.txt: " << report.skippedEntries << " lines skipped\n";
  if (report.skippedWords != 0)
    std::cerr << "words.txt: " << report.skippedWords << " lines skipped (not a Sinhala word)\n";
  if (const auto notice = report.TellWriter()) std::cerr << notice->title << ". " << notice->text;
  if (report.unreadable) std::cerr << " (" << report.readError << ")";
  if (report.TellWriter()) std::cerr << '\n';
}

bool UserData::Save() {
  if (folder_.Save(*memory_)) return true;
  std::cerr << "could not write learned.txt in " << folderName_ << '\n';
  return false;
}

std::unique_ptr<UserData> OpenUserData(const Options& options) {
  const auto folder = options.extra.find(UserDataOption.name);
  if (folder == options.extra.end()) return nullptr;
  return std::make_unique<UserData>(folder->second);
}

}  // namespace tivolen::cli
