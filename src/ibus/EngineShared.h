// What every input context's engine shares in one engine process: the
// language file's table (the engine's own), the everyday decoder, the
// writer's memory and its writer, the options, and what went wrong loading
// them, each message naming its file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/learning/LearningFolder.h"
#include "engine/learning/MemoryWriter.h"
#include "engine/learning/PlainLearningFiles.h"
#include "engine/learning/WriterMemory.h"
#include "engine/styles/WordDecoder.h"
#include "ibus/EngineOptions.h"

namespace tivolen::ibus {

class EngineShared {
 public:
  // Loads code.txt (the user's own copy first), the everyday model, the
  // options and the writer's memory. Never throws: a file that cannot be
  // used is a message, and the engine types without it (exact keys in
  // place of everyday spelling, untaught in place of the memory).
  EngineShared();
  EngineShared(const EngineShared&) = delete;
  EngineShared& operator=(const EngineShared&) = delete;

  // Whether code.txt loaded; without it the exact keys type nothing.
  bool ExactReady() const { return exactReady_; }
  const std::shared_ptr<const WordDecoder>& Decoder() const { return decoder_; }
  const std::shared_ptr<WriterMemory>& Memory() const { return memory_; }
  MemoryWriter& Writer() { return *writer_; }

  const EngineOptions& Options() const { return options_; }
  // Takes the options and keeps them in options.ini.
  void SetOptions(const EngineOptions& options);

  // What went wrong loading, one line each; empty when nothing did.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  void LoadLanguage();
  void LoadModel();
  void LoadMemory();

  bool exactReady_ = false;
  std::shared_ptr<const WordDecoder> decoder_;
  std::shared_ptr<WriterMemory> memory_ = std::make_shared<WriterMemory>();
  PlainLearningFiles files_;
  std::unique_ptr<LearningFolder> folder_;
  std::unique_ptr<MemoryWriter> writer_;
  EngineOptions options_;
  std::vector<std::string> problems_;
};

}  // namespace tivolen::ibus
