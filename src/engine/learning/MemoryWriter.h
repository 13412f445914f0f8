// Writes the writer's memory to learned.txt on a thread of its own, once
// typing pauses (Pause after the last change, at the latest Longest after
// the first change not yet written) and when it ends, so that no key ever
// waits for the disk or for the memory being copied and trimmed. Every
// change of the memory is noted (WriterMemory::OnChange), whatever made it
// and whatever the learning setting: a word forgotten with learning off is
// written too. A write that fails (another program holds the file) is
// tried again after RetryAfter; the old file stays as it was meanwhile.
//
// The same in the Windows program and the Linux engine.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/learning/LearningFolder.h"
#include "engine/learning/WriterMemory.h"

namespace tivolen {

class MemoryWriter {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration Pause{2000};
  static constexpr Duration Longest{60000};
  static constexpr Duration RetryAfter{15000};

  // folder is used by the writing thread only from now on; memory's change
  // listener is the writer's while it lives.
  MemoryWriter(LearningFolder& folder, std::shared_ptr<WriterMemory> memory, Duration pause = Pause,
               Duration retry = RetryAfter);
  // Writes what is still unwritten, then stops the thread.
  ~MemoryWriter();
  MemoryWriter(const MemoryWriter&) = delete;
  MemoryWriter& operator=(const MemoryWriter&) = delete;

  // Something was learned or forgotten: learned.txt is written after the
  // pause. The memory says so itself; a front end may too.
  void Changed();
  // Forgets what was learned and deletes learned.txt, on the writing
  // thread (words.txt stays); done, if any, hears there whether the file is
  // gone.
  void ForgetAll(std::function<void(bool deleted)> done = {});

 private:
  struct Schedule;
  static void Run(Schedule& schedule, LearningFolder& folder, WriterMemory& memory);

  std::shared_ptr<WriterMemory> memory_;
  // Outlives the writer for a change noted on another thread as it ends.
  std::shared_ptr<Schedule> schedule_;
  std::thread thread_;
};

}  // namespace tivolen
