#include "input/HookWatchdog.h"

#include "input/DesktopEvents.h"
#include "input/KeyboardHook.h"
#include "platform/Os.h"

namespace tivolen {
namespace {

struct WatchdogState {
  bool wanted = false;
  std::uint32_t keyboardCall = 0;  // tick of the last call of each hook
  std::uint32_t mouseCall = 0;
  bool mouseCalledSinceLook = false;
  bool inputUnheard = false;  // the last look found input no hook heard
  std::uint32_t lastInput = 0;
  bool seenInput = false;  // lastInput holds a value
};

WatchdogState state;

// Tick counts wrap after 49.7 days; differences stay right.
bool Later(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

// Keys typed where no hook of ours can hear them.
bool InputBeyondTheHooks(const DesktopLook& desktop) {
  return InputOutOfReach() || !desktop.inputDesktopIsOurs || desktop.foregroundAboveProgram;
}

void Rebaseline() {
  state.inputUnheard = false;
  state.seenInput = false;
  state.mouseCalledSinceLook = false;
}

}  // namespace

void NoteKeyboardHookCalled() { state.keyboardCall = TheOs().TickCount(); }

void NoteMouseHookCalled() {
  state.mouseCall = TheOs().TickCount();
  state.mouseCalledSinceLook = true;
}

void SetHooksWanted(bool wanted) {
  state.wanted = wanted;
  Rebaseline();  // input from before does not count against the new hook
}

DesktopLook LookAtDesktop() {
  Os& os = TheOs();
  return {os.InputDesktopIsOurs(), os.WindowAboveProgram(os.ForegroundWindow())};
}

bool WatchHook(std::uint32_t lastInputTick, const DesktopLook& desktop) {
  if (!state.wanted || InputBeyondTheHooks(desktop)) {
    Rebaseline();
    return false;
  }
  const bool newInput = state.seenInput && lastInputTick != state.lastInput;
  state.lastInput = lastInputTick;
  state.seenInput = true;
  const std::uint32_t lastCall =
      Later(state.mouseCall, state.keyboardCall) ? state.mouseCall : state.keyboardCall;
  const bool unheard = newInput && Later(lastInputTick, lastCall);
  const bool mouseQuiet = !state.mouseCalledSinceLook;
  state.mouseCalledSinceLook = false;
  // Unheard input at two looks running: a single event that low-level hooks
  // never see (Wine sends some of its own) must not cost the user a
  // reinstall, which moves the hook ahead of the user's key remappers.
  if (!state.inputUnheard || !unheard) {
    state.inputUnheard = unheard;
    return false;
  }
  ReinstallHooks(mouseQuiet);
  Rebaseline();
  return true;
}

void ResetHookWatchdog() { state = WatchdogState{}; }

}  // namespace tivolen
