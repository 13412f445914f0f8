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

// Equal keys get at most ten boxes and one that counts the rest.
constexpr int MaxBoxes = 11;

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
    if (++boxes > MaxBoxes) __builtin_trap();
  });
  const Text name(path.begin(), path.end());
  try {
    LoadLanguageFile(name);
  } catch (const FileError& error) {
    // Refused: the text names the line, and nothing was appended.
    if (std::string(error.what()).rfind("Line ", 0) != 0 || !SinhalaTable.empty()) __builtin_trap();
    return 0;
  }
  // The same bytes as a smiley list, for the greedy erase counts.
  try {
    LoadSmileysFrom(name);
  } catch (const FileError&) {
    if (!SymbolTable.empty()) __builtin_trap();
  }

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
