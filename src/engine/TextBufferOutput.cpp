#include "engine/TextBufferOutput.h"

#include <algorithm>

namespace tivolen {

void TextBufferOutput::EraseChars(std::int32_t n) {
  if (n <= 0) return;
  // erase() rather than resize(): GCC 12 at -O3 warns falsely about resize here.
  text.erase(text.size() - std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

void TextBufferOutput::EmitText(const Text& t) { text += t; }

void TextBufferOutput::PasteText(const Text& t) {
  clipboard = t;
  text += t;
}

}  // namespace tivolen
