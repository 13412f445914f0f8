#include "engine/Transliterate.h"

#include <string_view>

#include "engine/Global.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"

namespace tivolen {

namespace {

using View = std::u16string_view;

bool StartsWith(View text, View prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(View text, View suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The last entry from the search start whose key equals text, or -1.
std::ptrdiff_t LastExactMatch(View text, std::size_t start) {
  std::ptrdiff_t found = -1;
  for (std::size_t p = start; p < SinhalaTable.size(); ++p) {
    if (View(SinhalaTable[p].Input) == text) found = static_cast<std::ptrdiff_t>(p);
  }
  return found;
}

}  // namespace

void TransliterateStep() {
  if (InputBuffer.empty()) return;
  const View buffer(InputBuffer);
  const char16_t restartLetter = buffer.back();
  const auto start = static_cast<std::size_t>(FirstIndex(InputBuffer));

  std::ptrdiff_t exact = -1;
  bool longerKey = false;
  bool suffixKey = false;
  for (std::size_t p = start; p < SinhalaTable.size(); ++p) {
    const View key(SinhalaTable[p].Input);
    if (key.size() > buffer.size()) {
      longerKey = longerKey || StartsWith(key, buffer);
    } else if (key.size() == buffer.size() && key == buffer) {
      exact = static_cast<std::ptrdiff_t>(p);
    } else {
      suffixKey = suffixKey || EndsWith(buffer, key);
    }
  }

  if (exact >= 0) {
    const Text& output = SinhalaTable[static_cast<std::size_t>(exact)].Output;
    EraseChars(EmittedLength);
    EmitText(output);
    EmittedLength = static_cast<std::int32_t>(output.size());
    return;
  }

  if (!longerKey || suffixKey) {
    // Give up on the buffer: the letters before the last one stay as typed.
    EmittedLength = 0;
    InputBuffer.assign(1, restartLetter);
    const auto restartStart = static_cast<std::size_t>(FirstIndex(InputBuffer));
    const std::ptrdiff_t match = LastExactMatch(View(InputBuffer), restartStart);
    if (match >= 0) {
      const Text& output = SinhalaTable[static_cast<std::size_t>(match)].Output;
      EmittedLength = static_cast<std::int32_t>(output.size());
      EmitText(output);
    }
  }
  // Otherwise wait: a longer key may still complete the buffer.
}

}  // namespace tivolen
