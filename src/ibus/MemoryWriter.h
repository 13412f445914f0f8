// Writes the writer's memory to learned.txt on a thread of its own, a few
// seconds after the last change, so that the key path never waits for the
// disk and a pick survives the engine being ended soon after.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/learning/LearningFolder.h"
#include "engine/learning/WriterMemory.h"

namespace tivolen::ibus {

class MemoryWriter {
 public:
  static constexpr std::chrono::seconds Delay{2};

  // folder is used by the writing thread only, from now on.
  MemoryWriter(LearningFolder& folder, std::shared_ptr<WriterMemory> memory);
  // Writes what is still unwritten, then stops the thread.
  ~MemoryWriter();
  MemoryWriter(const MemoryWriter&) = delete;
  MemoryWriter& operator=(const MemoryWriter&) = delete;

  // Something was learned: learned.txt is written Delay after the last call.
  void Changed();
  // Forgets what was learned and deletes learned.txt, on the writing thread
  // (words.txt stays).
  void ForgetAll();

 private:
  void Run();

  LearningFolder& folder_;
  std::shared_ptr<WriterMemory> memory_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool forget_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point when_;
  std::thread thread_;
};

}  // namespace tivolen::ibus
