// libFuzzer target: any bytes as settings.ini on the simulated desktop, the
// first byte choosing a file-system fault. Loading and saving never crash,
// the language file loaded is always a plain name, and a file that could not
// be read is never written over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSettingsFolder.h"
#include "platform/sim/SimDesktop.h"
#include "settings/PlainFileName.h"
#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  if (size == 0) return 0;
  const std::uint8_t faults = data[0];
  const std::vector<std::uint8_t> file(data + 1, data + size);
  sim::SimDesktop desktop;
  const Text path = test::PutFuzzSettingsFile(desktop, u"settings.ini", file, faults);
  if ((faults & 8) != 0) desktop.fileFaults.readStopsAfter = faults >> 4;
  Os* previous = SetOs(&desktop);

  SettingsRecord = {};
  SetDefaultSettings();
  bool unread = false;
  try {
    LoadSettings();
  } catch (const OsError&) {
    unread = (faults & 3) != 0;
  }
  const std::string name = LanguageFileToLoad();
  if (name != "code.txt" && !IsPlainFileName(name)) __builtin_trap();

  desktop.fileFaults = {};
  SettingsRecord.SmartSwitch ^= 1;
  SaveSettings();
  if (unread && desktop.files[path] != file) __builtin_trap();
  if (!unread && desktop.files[path].size() != SettingsFileSize) __builtin_trap();

  SetOs(previous);
  return 0;
}
