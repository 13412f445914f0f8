// The settings folder of a simulated desktop holding the fuzz input as one of
// its files, with the file-system faults that the low bits of a fuzz byte
// choose: 1 opening fails, 2 reading fails, 4 writing fails.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Text.h"
#include "platform/sim/SimDesktop.h"

namespace tivolen::test {

inline Text PutFuzzSettingsFile(sim::SimDesktop& desktop, const Text& name,
                                const std::vector<std::uint8_t>& file, std::uint8_t faults) {
  const Text folder = u"C:\\ProgramData\\tivolen";
  const Text path = folder + u"\\" + name;
  desktop.folders.insert(folder);
  desktop.files[path] = file;
  desktop.fileFaults.openFails = (faults & 1) != 0;
  desktop.fileFaults.readFails = (faults & 2) != 0;
  desktop.fileFaults.writeFails = (faults & 4) != 0;
  return path;
}

}  // namespace tivolen::test
