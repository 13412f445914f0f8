// --user-data FOLDER: what the everyday spelling learned of a writer, read
// from (and, for session, written to) learned.txt and words.txt in FOLDER
// with the C++ library's file calls (PlainLearningFiles), the way the program keeps them in the
// writer's folder.
#pragma once

#include <memory>
#include <string>

#include "engine/learning/LearningFolder.h"
#include "engine/learning/PlainLearningFiles.h"
#include "engine/learning/WriterMemory.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::cli {

class UserData {
 public:
  // Reads what FOLDER holds (a missing folder holds nothing); notes on
  // standard error what was skipped or set aside.
  explicit UserData(const std::string& folder);
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  const std::shared_ptr<WriterMemory>& Memory() const { return memory_; }
  // Writes learned.txt as the program does at exit (the folder made if
  // needed). False, with a note, when it could not.
  bool Save();

 private:
  std::string folderName_;
  std::shared_ptr<WriterMemory> memory_ = std::make_shared<WriterMemory>();
  PlainLearningFiles files_;
  LearningFolder folder_;
};

inline const ExtraOption UserDataOption{"--user-data", true};
// The memory of --user-data FOLDER; nullptr without the option.
std::unique_ptr<UserData> OpenUserData(const Options& options);

}  // namespace tivolen::cli
