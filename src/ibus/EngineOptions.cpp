#include "ibus/EngineOptions.h"

#include <optional>

#include "engine/OptionsText.h"
#include "engine/Utf8.h"
#include "engine/learning/PlainLearningFiles.h"

namespace tivolen::ibus {

namespace {

std::optional<std::string> ReadOptions(PlainLearningFiles& files, const Text& path) {
  try {
    if (!files.Exists(path)) return std::string();
    std::string bytes = files.Read(path, MaxOptionsFileSize + 1);
    if (bytes.size() > MaxOptionsFileSize) return std::nullopt;
    return bytes;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

EngineOptions LoadEngineOptions(const std::string& path) {
  PlainLearningFiles files;
  const std::optional<std::string> bytes = ReadOptions(files, Utf8ToText(path));
  if (!bytes) return EngineOptions();
  return EngineOptions{SpellingInOptions(*bytes), LearningInOptions(*bytes),
                       CompletionInOptions(*bytes)};
}

bool SaveEngineOptions(const std::string& path, const EngineOptions& options) {
  PlainLearningFiles files;
  const Text name = Utf8ToText(path);
  // Read again now: the user may have edited the file since start-up.
  const std::optional<std::string> old = ReadOptions(files, name);
  if (!old) return false;
  const std::string out = WithCompletion(
      WithLearning(WithSpelling(*old, options.spelling), options.learn), options.complete);
  if (out == *old) return true;
  try {
    files.WriteReplacing(name, out);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tivolen::ibus
