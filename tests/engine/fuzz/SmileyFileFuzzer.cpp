// libFuzzer target: any bytes as a smiley list against a small table, then
// the bytes typed through the guard as letters and passing keys. A smiley
// must never erase more than the keys put in the window.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzInputFile.h"
#include "engine/Global.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/TextBufferOutput.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  const std::optional<Text> path = test::WriteFuzzInputFile("smiley-fuzz", data, size);
  if (!path) return 0;

  ResetEngineState();
  SinhalaTable = {{u"\u0DB4\u0DCA", u"p"}, {u"\u0DB4", u"pa"}, {u"\u0D9A\u0D9A\u0D9A", u":R"}};
  SortTable();
  BuildLetterIndex();
  try {
    LoadSmileysFrom(*path);
  } catch (const FileError&) {
    if (!SymbolTable.empty()) __builtin_trap();  // a refused file adds nothing
    return 0;
  }

  TextBufferOutput window;
  SetOutput(&window);
  for (std::size_t i = 0; i < size && i < 64; ++i) {
    const auto c = static_cast<char16_t>(data[i]);
    if (IsLetter(c)) {
      InputBuffer += c;
      AppendSymbol(Text(1, c), SymbolSource::Letter);
      ApplyEdit(TransliterateStep());
      CheckSymbols();
    } else if (c > 0x20 && c < 0x7F) {
      AppendSymbol(Text(1, c), SymbolSource::PassingKey);
      if (!CheckSymbols()) window.text += c;
    } else {
      InputBuffer.clear();
      EmittedLength = 0;
      SymbolBuffer.clear();
    }
    if (SymbolBuffer.size() > MaxSymbolLength) {
      SymbolBuffer = SymbolBuffer.substr(SymbolBuffer.size() - MaxSymbolLength);
    }
  }
  // The guard's count of the window's units is exact when nothing else types.
  if (static_cast<std::int64_t>(window.text.size()) != SymbolTracking.WindowUnits) __builtin_trap();
  SetOutput(nullptr);
  return 0;
}
