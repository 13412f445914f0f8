// The writer's memory's file calls made with the C++ library (std::filesystem
// and file streams), for the front ends that have no Os of their own: the
// command-line tool and the Linux engine. Paths are UTF-16 text, as the
// memory keeps them; the files are written by a temporary file of a name of
// its own renamed over the old one.
#pragma once

#include <string>

#include "engine/Text.h"
#include "engine/learning/LearningFolder.h"

namespace tivolen {

class PlainLearningFiles final : public LearningFileCalls {
 public:
  bool Exists(const Text& path) override;
  std::string Read(const Text& path, std::size_t maxBytes) override;
  // Makes the folder when it is not there.
  void WriteReplacing(const Text& path, const std::string& bytes) override;
  void Rename(const Text& from, const Text& to) override;
  bool Delete(const Text& path) override;
  Text Today() override;
  void Pause(std::uint32_t milliseconds) override;
};

// folder/name, for a folder given as UTF-8.
Text PathInFolder(const std::string& folder, const char16_t* name);

}  // namespace tivolen
