// The thread that serves the program's hooks. Windows calls a low-level hook
// procedure through the message loop of the thread that installed it, and
// drops the hook when a call overruns its time limit; so the hooks live on a
// thread whose loop does nothing but serve them and run the short work
// posted to it. It runs at a raised priority, since every key and every mouse
// move of the desktop waits for its answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/Os.h"

namespace tivolen::win32 {

class HookThread {
 public:
  HookThread() = default;
  ~HookThread();
  HookThread(const HookThread&) = delete;
  HookThread& operator=(const HookThread&) = delete;

  // Runs work on the thread (started at the first call), after the call
  // running there has returned. Never waits for it. Work posted after Stop
  // is dropped: the program is ending.
  void Post(Work work);
  bool IsCurrent() const;
  // Ends the loop and waits for the thread; work not yet run is dropped.
  void Stop();

 private:
  void Start();
  void Loop();

  std::mutex startMutex_;
  std::thread thread_;
  std::atomic<bool> stopped_ = false;
  std::atomic<std::uint32_t> threadId_ = 0;  // set before the thread can be posted to
};

}  // namespace tivolen::win32
