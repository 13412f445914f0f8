#include "engine/learning/MemoryWriter.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace tivolen {

using Clock = std::chrono::steady_clock;

struct MemoryWriter::Schedule {
  Schedule(Duration p, Duration r) : pause(p), retry(r) {}

  // A change to write: due Pause from now, and no later than Longest after
  // the first change not yet written.
  void Note() {
    {
      const std::lock_guard<std::mutex> guard(mutex);
      const Clock::time_point now = Clock::now();
      if (!due) first = now;
      due = true;
      when = std::min(now + pause, first + Longest);
    }
    wake.notify_one();
  }

  const Duration pause;
  const Duration retry;
  std::mutex mutex;
  std::condition_variable wake;
  bool due = false;
  Clock::time_point first;
  Clock::time_point when;
  std::vector<std::function<void(bool)>> forgets;  // ForgetAll calls waiting
  bool forget = false;
  bool stop = false;
};

MemoryWriter::MemoryWriter(LearningFolder& folder, std::shared_ptr<WriterMemory> memory,
                           Duration pause, Duration retry)
    : memory_(std::move(memory)), schedule_(std::make_shared<Schedule>(pause, retry)) {
  memory_->OnChange([schedule = schedule_] { schedule->Note(); });
  // A change made before the writer came (while the file was read) is
  // written too; with none, the first turn writes nothing.
  schedule_->Note();
  thread_ = std::thread(
      [&folder, schedule = schedule_, memory = memory_] { Run(*schedule, folder, *memory); });
}

MemoryWriter::~MemoryWriter() {
  memory_->OnChange({});
  {
    const std::lock_guard<std::mutex> guard(schedule_->mutex);
    schedule_->stop = true;
  }
  schedule_->wake.notify_one();
  thread_.join();
}

void MemoryWriter::Changed() { schedule_->Note(); }

void MemoryWriter::ForgetAll(std::function<void(bool deleted)> done) {
  {
    const std::lock_guard<std::mutex> guard(schedule_->mutex);
    schedule_->forget = true;
    schedule_->forgets.push_back(std::move(done));
  }
  schedule_->wake.notify_one();
}

void MemoryWriter::Run(Schedule& s, LearningFolder& folder, WriterMemory& memory) {
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    if (s.forget) {
      std::vector<std::function<void(bool)>> done = std::move(s.forgets);
      s.forgets.clear();
      s.forget = false;
      s.due = false;
      lock.unlock();
      const bool deleted = folder.ForgetAll(memory);
      for (const auto& tell : done)
        if (tell) tell(deleted);
      lock.lock();
      continue;
    }
    if (s.due && (s.stop || Clock::now() >= s.when)) {
      s.due = false;
      lock.unlock();
      bool written = false;
      try {
        written = folder.Save(memory);
      } catch (...) {
        // As a failed write: the old file stays.
      }
      lock.lock();
      // Held by another program, say: tried again later, unless a change
      // came meanwhile and is due anyway.
      if (!written && folder.Writable() && !s.stop && !s.due) {
        s.due = true;
        s.first = s.when = Clock::now() + s.retry;
      }
      continue;
    }
    if (s.stop) return;
    if (s.due) {
      s.wake.wait_until(lock, s.when);
    } else {
      s.wake.wait(lock);
    }
  }
}

}  // namespace tivolen
