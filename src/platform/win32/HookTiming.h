// How long the program's low-level hook calls take: their number, their sum,
// the slowest and the first, never anything about the keys; and how often the
// watchdog installed the hooks again. With
// TIVOLEN_HOOK_REPORT=path in the environment the program writes these
// figures to path when it ends (benchmarks and the end-to-end tests read it).
#pragma once

#include <cstdint>

namespace tivolen {

// Times one hook call, from construction to destruction.
class HookCallTimer {
 public:
  HookCallTimer();
  ~HookCallTimer();
  HookCallTimer(const HookCallTimer&) = delete;
  HookCallTimer& operator=(const HookCallTimer&) = delete;

 private:
  std::int64_t start_;
};

// Counts an installation of the hooks by the watchdog.
void NoteHooksReinstalled();

// Writes the report if one was asked for.
void WriteHookTimingReport();

}  // namespace tivolen
