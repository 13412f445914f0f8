// libFuzzer target: any bytes as options.ini on the simulated desktop, the
// first byte choosing a file-system fault and the spelling to write. Reading
// and writing never crash, a file that could not be read whole is never
// written over, and a written file names the spelling written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSettingsFolder.h"
#include "platform/sim/SimDesktop.h"
#include "settings/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  if (size == 0) return 0;
  const std::uint8_t faults = data[0];
  const std::vector<std::uint8_t> file(data + 1, data + size);
  sim::SimDesktop desktop;
  const Text path = test::PutFuzzSettingsFile(desktop, u"options.ini", file, faults);
  const Spelling wanted = (faults & 8) != 0 ? Spelling::Everyday : Spelling::Exact;
  Os* previous = SetOs(&desktop);

  LoadSpelling();
  const bool saved = SaveSpelling(wanted);
  const bool unreadable = (faults & 3) != 0 || file.size() > MaxOptionsFileSize;
  if (unreadable && saved) __builtin_trap();
  if (!saved && desktop.files[path] != file) __builtin_trap();
  if (saved) {
    const std::vector<std::uint8_t>& now = desktop.files[path];
    if (SpellingInOptions(std::string(now.begin(), now.end())) != wanted) __builtin_trap();
  }

  SetOs(previous);
  return 0;
}
