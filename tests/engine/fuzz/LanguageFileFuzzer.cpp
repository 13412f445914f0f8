// libFuzzer target: any bytes as a language file, then a few letters typed
// against whatever table they make.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace {

// A file of many equal keys asks for k × (k − 1) boxes, as the program does;
// past this many the input has made its point and the run moves on.
constexpr int MaxBoxes = 100000;
struct TooManyBoxes {};

const std::string& FuzzFilePath() {
  static const std::string path = "/tmp/tivolen-fuzz-" + std::to_string(::getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  const std::string& path = FuzzFilePath();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  } else {
    return 0;
  }

  ResetEngineState();
  int boxes = 0;
  SetMessageBoxHandler([&boxes](const Text&, const Text&) {
    if (++boxes > MaxBoxes) throw TooManyBoxes{};
  });
  const Text name(path.begin(), path.end());
  try {
    LoadLanguageFile(name);
  } catch (const TooManyBoxes&) {
    return 0;
  }
  // The same bytes as a smiley list, for the greedy erase counts.
  LoadSmileysFrom(name);

  for (const char16_t letter : Text(u"kahAZz")) {
    InputBuffer += letter;
    SymbolBuffer += letter;
    TransliterateStep();
    CheckSymbols();
    BuildSuggestions(InputBuffer);
    if (InputBuffer.size() > 1) {
      // A longer buffer must be a prefix of some key.
      bool prefix = false;
      for (const auto& rec : SinhalaTable)
        prefix = prefix || rec.Input.compare(0, InputBuffer.size(), InputBuffer) == 0;
      if (!prefix) __builtin_trap();
    }
  }
  return 0;
}
