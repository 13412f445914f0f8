#include "settings/Options.h"

#include <optional>

#include "platform/Os.h"
#include "settings/Settings.h"

namespace tivolen {

namespace {

Text FolderOf(const Text& path) { return path.substr(0, path.rfind(u'\\')); }

// The file's bytes; nothing for a missing, unreadable or too large file.
std::optional<std::string> ReadOptions() {
  try {
    Os& os = TheOs();
    const Text path = OptionsPath();
    if (!os.FileExists(path)) return std::nullopt;
    const std::vector<std::uint8_t> bytes = os.ReadFileBytes(path, MaxOptionsFileSize + 1);
    if (bytes.size() > MaxOptionsFileSize) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
  } catch (...) {
    return std::nullopt;
  }
}

// Rewrites the file with edit applied to its bytes; see SaveSpelling.
template <typename Edit>
bool EditOptions(Edit edit) {
  try {
    Os& os = TheOs();
    const Text path = OptionsPath();
    std::string old;
    if (os.FileExists(path)) {
      // Read again now: the user may have edited the file since start-up.
      const std::vector<std::uint8_t> bytes = os.ReadFileBytes(path, MaxOptionsFileSize + 1);
      if (bytes.size() > MaxOptionsFileSize) return false;
      old.assign(bytes.begin(), bytes.end());
    } else {
      os.CreateFolder(FolderOf(path));
    }
    const std::string out = edit(old);
    if (out == old) return true;
    os.WriteFileReplacing(path, std::vector<std::uint8_t>(out.begin(), out.end()));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

Text OptionsPath() {
  const Text settings = SettingsPath();
  return FolderOf(settings) + u"\\options.ini";
}

Spelling LoadSpelling() {
  const std::optional<std::string> bytes = ReadOptions();
  return bytes ? SpellingInOptions(*bytes) : Spelling::Exact;
}

bool SaveSpelling(Spelling spelling) {
  return EditOptions([&](std::string_view old) { return WithSpelling(old, spelling); });
}

bool LoadLearning() {
  const std::optional<std::string> bytes = ReadOptions();
  return bytes ? LearningInOptions(*bytes) : true;
}

bool SaveLearning(bool on) {
  return EditOptions([&](std::string_view old) { return WithLearning(old, on); });
}

bool LoadCompletion() {
  const std::optional<std::string> bytes = ReadOptions();
  return bytes ? CompletionInOptions(*bytes) : true;
}

bool SaveCompletion(bool on) {
  return EditOptions([&](std::string_view old) { return WithCompletion(old, on); });
}

}  // namespace tivolen
