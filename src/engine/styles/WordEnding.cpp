#include "engine/styles/WordEnding.h"

#include <string_view>

namespace tivolen {

WordEnd HowCharacterEndsWord(char16_t c) {
  if (c == u' ' || c == u'\r' || c == u'\n') return WordEnd::Kept;
  if (c == u'.' || c == u'!' || c == u'?') return WordEnd::SentenceEnd;
  return std::u16string_view(u",;:'\"()-[]{}/").find(c) != std::u16string_view::npos
             ? WordEnd::Kept
             : WordEnd::Forgotten;
}

}  // namespace tivolen
