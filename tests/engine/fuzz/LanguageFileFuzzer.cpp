// libFuzzer target: any bytes as a language file, then a few letters typed
// against whatever table they make.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInputFile.h"
#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace {

// Equal keys get at most ten boxes and one that counts the rest.
constexpr int MaxBoxes = 11;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  const std::optional<Text> path = test::WriteFuzzInputFile("fuzz", data, size);
  if (!path) return 0;

  ResetEngineState();
  int boxes = 0;
  SetMessageBoxHandler([&boxes](const Text&, const Text&) {
    if (++boxes > MaxBoxes) __builtin_trap();
  });
  const Text& name = *path;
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
    ApplyEdit(TransliterateStep());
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
