// Scratch space of the calling thread: made at its first use there and
// kept until the process ends. Never a thread_local object with a
// destructor instead: with MinGW-w64's thread-local storage (emutls over
// winpthreads) a thread that ends frees such an object's storage first and
// runs its destructor after, which then frees whatever it finds there. The
// decoder's scratch on the hook thread made the program fault at exit.
#pragma once

namespace tivolen {

namespace detail {
// Keeps a scratch space reachable for the whole process (leak checkers see it).
void KeepForProcess(const void* scratch);
}  // namespace detail

// Tag tells apart two scratch spaces of the same type.
template <typename T, typename Tag = T>
T& ThreadScratch() {
  thread_local T* scratch = nullptr;
  if (scratch == nullptr) {
    scratch = new T();
    detail::KeepForProcess(scratch);
  }
  return *scratch;
}

}  // namespace tivolen
