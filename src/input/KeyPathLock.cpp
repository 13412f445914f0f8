#include "input/KeyPathLock.h"

#include "platform/Os.h"

namespace tivolen {

std::recursive_mutex& KeyPathMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void RunOnHookThread(std::function<void()> work) {
  Os& os = TheOs();
  if (os.OnHookThread()) {
    work();
    return;
  }
  os.PostToHookThread([work = std::move(work)] {
    const KeyPathLock lock;
    try {
      work();
    } catch (...) {
      // A failure on the keyboard path must never stop the user's typing.
    }
  });
}

void RunOnWindowThread(std::function<void()> work) {
  TheOs().PostToWindowThread([work = std::move(work)] {
    try {
      work();
    } catch (...) {
      // Work from the message loop must not throw into it.
    }
  });
}

}  // namespace tivolen
