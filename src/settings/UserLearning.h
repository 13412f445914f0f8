// Where the everyday spelling keeps what it learned of the writer: the
// writer's own folder, %LOCALAPPDATA%\Tivolen (per user and not roaming;
// never the common application-data folder, which every account on the
// machine can read), through the Os's file calls.
#pragma once

#include "engine/Text.h"
#include "engine/learning/LearningFolder.h"

namespace tivolen {

// "<local application-data folder>\Tivolen", or empty when the system names
// no local application-data folder.
Text UserDataFolder();

// Tells the writer, in a balloon from the tray icon, what became of a
// learned.txt that could not be read, was set aside or is a later
// version's; nothing when all was well. Window thread.
void TellWriterAboutLearnedFile(const LearningFolder::LoadReport& report);

// learned.txt and words.txt in a folder (the writer's), read and written
// with the Os's calls; the folder is made when the file is first written.
class UserLearningFiles final : private LearningFileCalls {
 public:
  explicit UserLearningFiles(const Text& folder);
  UserLearningFiles(const UserLearningFiles&) = delete;
  UserLearningFiles& operator=(const UserLearningFiles&) = delete;

  LearningFolder& Folder() { return folder_; }

 private:
  bool Exists(const Text& path) override;
  std::string Read(const Text& path, std::size_t maxBytes) override;
  void WriteReplacing(const Text& path, const std::string& bytes) override;
  void Rename(const Text& from, const Text& to) override;
  bool Delete(const Text& path) override;
  Text Today() override;
  void Pause(std::uint32_t milliseconds) override;

  Text path_;
  LearningFolder folder_;
};

}  // namespace tivolen
