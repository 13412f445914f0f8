#include "engine/ThreadScratch.h"

#include <mutex>
#include <vector>

namespace tivolen::detail {

void KeepForProcess(const void* scratch) {
  static std::mutex mutex;
  // Never destroyed: a thread may still use its scratch while the process ends.
  static auto* kept = new std::vector<const void*>();
  const std::lock_guard<std::mutex> lock(mutex);
  kept->push_back(scratch);
}

}  // namespace tivolen::detail
