// The keyboard path's state (the engine's buffers, the mode and modifier
// flags, the output queue, the settings the hook reads) is used by two
// threads: the hook thread, which serves every hook call and the work posted
// to it, and the window thread, where the main window changes settings and
// the watchdog looks at the hooks. One lock guards it. The hook thread holds
// it for each hook call and each piece of posted work; the window thread
// takes it only around short reads and writes of that state, never around
// anything that can wait, so a hook call never waits for more than that.
#pragma once

#include <functional>
#include <mutex>

namespace tivolen {

std::recursive_mutex& KeyPathMutex();

// Holds the lock for its lifetime.
class KeyPathLock {
 public:
  KeyPathLock() : lock_(KeyPathMutex()) {}

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

// Runs work on the hook thread, under the lock: at once when the caller is
// there already, otherwise from its message loop. An error ends the work
// quietly, as on the keyboard path everywhere.
void RunOnHookThread(std::function<void()> work);

// Runs work on the window thread's message loop, after the current call.
void RunOnWindowThread(std::function<void()> work);

}  // namespace tivolen
