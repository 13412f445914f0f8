#include "ibus/MemoryWriter.h"

namespace tivolen::ibus {

MemoryWriter::MemoryWriter(LearningFolder& folder, std::shared_ptr<WriterMemory> memory)
    : folder_(folder), memory_(std::move(memory)), thread_([this] { Run(); }) {}

MemoryWriter::~MemoryWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void MemoryWriter::Changed() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    due_ = true;
    when_ = std::chrono::steady_clock::now() + Delay;
  }
  wake_.notify_one();
}

void MemoryWriter::ForgetAll() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    forget_ = true;
  }
  wake_.notify_one();
}

void MemoryWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (forget_) {
      forget_ = false;
      due_ = false;
      lock.unlock();
      folder_.ForgetAll(*memory_);
      lock.lock();
      continue;
    }
    if (due_ && (stop_ || std::chrono::steady_clock::now() >= when_)) {
      due_ = false;
      lock.unlock();
      // A failed write is tried again at the next change.
      try {
        folder_.Save(*memory_);
      } catch (...) {
      }
      lock.lock();
      continue;
    }
    if (stop_) return;
    if (due_) {
      wake_.wait_until(lock, when_);
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace tivolen::ibus
