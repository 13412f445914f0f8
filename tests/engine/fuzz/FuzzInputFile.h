// The fuzz input as a file that the reader under test opens by name: one file
// per process, rewritten for every input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/Text.h"

namespace tivolen::test {

// Writes the bytes to /tmp/tivolen-<what>-<pid>.txt; none when it cannot.
inline std::optional<Text> WriteFuzzInputFile(const char* what, const std::uint8_t* data,
                                              std::size_t size) {
  static const std::string path =
      std::string("/tmp/tivolen-") + what + "-" + std::to_string(::getpid()) + ".txt";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::nullopt;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  return Text(path.begin(), path.end());
}

}  // namespace tivolen::test
