#include "settings/UserLearning.h"

#include "engine/Utf8.h"
#include "platform/Os.h"

namespace tivolen {

Text UserDataFolder() {
  const Text local = TheOs().LocalAppDataFolder();
  return local.empty() ? Text() : local + u"\\Tivolen";
}

UserLearningFiles::UserLearningFiles(const Text& folder)
    : path_(folder),
      folder_(folder + u"\\" + LearnedFileName, folder + u"\\" + WordListFileName, *this) {}

bool UserLearningFiles::Exists(const Text& path) { return TheOs().FileExists(path); }

std::string UserLearningFiles::Read(const Text& path, std::size_t maxBytes) {
  const std::vector<std::uint8_t> bytes = TheOs().ReadFileBytes(path, maxBytes);
  return std::string(bytes.begin(), bytes.end());
}

void UserLearningFiles::WriteReplacing(const Text& path, const std::string& bytes) {
  Os& os = TheOs();
  os.CreateFolder(path_);
  os.WriteFileReplacing(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void UserLearningFiles::Rename(const Text& from, const Text& to) { TheOs().MoveFileTo(from, to); }

bool UserLearningFiles::Delete(const Text& path) { return TheOs().DeleteFileAt(path); }

Text UserLearningFiles::Today() { return TheOs().LocalDate(); }

void UserLearningFiles::Pause(std::uint32_t milliseconds) { TheOs().Sleep(milliseconds); }

void TellWriterAboutLearnedFile(const LearningFolder::LoadReport& report) {
  if (const auto notice = report.TellWriter())
    TheOs().ShowTrayBalloon(Utf8ToText(notice->title), Utf8ToText(notice->text));
}

}  // namespace tivolen
