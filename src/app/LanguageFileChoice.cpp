#include "app/LanguageFileChoice.h"

#include "engine/TextHelpers.h"

namespace tivolen {

std::optional<Text> LanguageFileNameFromPath(const Text& path) {
  const std::int64_t afterLastBackslash = PosFrom(ReverseStr(path), u"\\", 0);
  Text name = RightStr(path, afterLastBackslash);
  if (name.size() >= 20) return std::nullopt;
  return name;
}

}  // namespace tivolen
