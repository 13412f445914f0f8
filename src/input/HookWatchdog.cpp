#include "input/HookWatchdog.h"

#include "input/KeyboardHook.h"

namespace tivolen {
namespace {

struct WatchdogState {
  bool wanted = false;
  bool called = false;          // a hook call since the last look
  bool inputUnheard = false;    // the last look saw input that no hook call followed
  std::uint32_t lastInput = 0;  // the last-input time at the last look
  bool seenInput = false;       // lastInput holds a value
};

WatchdogState state;

}  // namespace

void NoteHookCalled() { state.called = true; }

void SetHooksWanted(bool wanted) {
  state.wanted = wanted;
  state.inputUnheard = false;
  state.seenInput = false;  // input from before does not count against the new hook
}

bool WatchHook(std::uint32_t lastInputTick) {
  const bool newInput = state.seenInput && lastInputTick != state.lastInput;
  state.lastInput = lastInputTick;
  state.seenInput = true;
  if (!state.wanted || state.called) {
    state.called = false;
    state.inputUnheard = false;
    return false;
  }
  // Input that no hook heard in two intervals running: one stray event that
  // never passes low-level hooks must not cost the user a reinstall, which
  // can drop a key that is on its way.
  if (!state.inputUnheard || !newInput) {
    state.inputUnheard = newInput;
    return false;
  }
  RemoveHook();
  InstallHook();
  state.called = false;
  state.inputUnheard = false;
  return true;
}

void ResetHookWatchdog() { state = WatchdogState{}; }

}  // namespace tivolen
