// The hook thread's side of the clipboard route: one queue for everything the
// program sends, sent in order; a paste at its front waits for the window
// thread, and so does an erase whose field the window thread looks at
// (CompletingFields.h).
#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "input/FocusCaretWatch.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/WordBoundary.h"
#include "input/output/ClipboardKeeper.h"
#include "input/output/CompletingFields.h"
#include "input/output/PasteHandoff.h"

namespace tivolen::keeper {

namespace {

// Output that waits, and keys held behind it.
struct Waiting {
  enum class Kind { Erase, Keys, Paste, Key };
  Kind kind = Kind::Erase;
  std::int32_t count = 0;  // Erase
  Text text;               // Keys, Paste
  KeyEvent key;            // Key
  std::uint32_t word = 0;  // WordNumber when it was queued
  // The window it was typed for (the foreground then); keys the user
  // pressed go wherever they would have gone.
  WindowHandle window = 0;
  EraseGuard guard;  // Erase
};

struct QueueState {
  std::deque<Waiting> queue;
  // The paste at the front is with the window thread, under this id.
  bool pasteOut = false;
  std::uint32_t pasteId = 0;
  // The erase at the front waits for the window thread's look, under this id.
  bool lookOut = false;
  std::uint32_t lookId = 0;
  // A paste went out since the window thread last heard that none waits.
  bool pasted = false;
  bool pumping = false;  // Drain is running
  // Shift keys sent again in this round of sending: the system's key state
  // shows them only once the round is over.
  std::optional<bool> resentShift[2];
  // Events sent that have not come back through the hook yet, and when the
  // last were sent.
  std::uint32_t outstanding = 0;
  std::uint32_t lastSent = 0;
  // Releases held back when an elevated window took the focus.
  std::vector<KeyEvent> releasesDue;
};

QueueState state;

constexpr std::uint32_t ComeBackLimitMs = 1000;

// The beep is the window thread's: the hook thread does nothing that waits.
void Beep() {
  RunOnWindowThread([] { TheOs().MessageBeep(MbIconHand); });
}

// All sending goes through here, counting what is still on its way.
std::uint32_t Send(const std::vector<KeyInput>& inputs) {
  Os& os = TheOs();
  const auto count = static_cast<std::uint32_t>(inputs.size());
  state.outstanding += count;  // before: an event may come back during the call
  state.lastSent = os.TickCount();
  const std::uint32_t sent = os.SendKeyInputs(inputs);
  state.outstanding -= std::min(state.outstanding, count - std::min(sent, count));
  return sent;
}

KeyInput VirtualKey(Os& os, std::uint32_t vk, std::uint32_t flags) {
  KeyInput input;
  input.wVk = static_cast<std::uint16_t>(vk);
  input.wScan = static_cast<std::uint16_t>(os.MapVirtualKeyCode(vk, MapVkVkToVsc));
  input.dwFlags = flags;
  input.time = os.TickCount();
  input.dwExtraInfo = InjectedMarker;
  return input;
}

// A Unicode unit as a key-down and its key-up.
void AddUnit(Os& os, char16_t unit, std::vector<KeyInput>& inputs) {
  for (const std::uint32_t up : {0u, KeyEventFKeyUp}) {
    KeyInput input;
    input.wScan = unit;
    input.dwFlags = KeyEventFUnicode | up;
    input.time = os.TickCount();
    input.dwExtraInfo = InjectedMarker;
    inputs.push_back(input);
  }
}

// Guarded, GuardUnit goes first and takes one Backspace more, all in the one
// SendInput call.
void SendErase(std::int32_t n, bool guarded) {
  if (n <= 0) return;
  Os& os = TheOs();
  std::vector<KeyInput> inputs;
  if (guarded) {
    AddUnit(os, GuardUnit, inputs);
    ++n;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    inputs.push_back(VirtualKey(os, VkBack, 0));
    inputs.push_back(VirtualKey(os, VkBack, KeyEventFKeyUp));
  }
  Send(inputs);
}

void SendUnits(const Text& text) {
  if (text.empty()) return;
  Os& os = TheOs();
  std::vector<KeyInput> inputs;
  for (const char16_t unit : text) AddUnit(os, unit, inputs);
  Send(inputs);
}

// A key the hook let pass while it had to wait, sent as it came.
void SendHeldKey(const KeyEvent& event) {
  Os& os = TheOs();
  KeyInput input;
  if (event.vkCode == VkPacket) {
    input.wScan = static_cast<std::uint16_t>(event.scanCode);
    input.dwFlags = KeyEventFUnicode;
  } else {
    input.wVk = static_cast<std::uint16_t>(event.vkCode);
    input.wScan = static_cast<std::uint16_t>(event.scanCode);
    if ((event.flags & LlkhfExtended) != 0) input.dwFlags |= KeyEventFExtendedKey;
  }
  if ((event.flags & LlkhfUp) != 0) input.dwFlags |= KeyEventFKeyUp;
  if (event.vkCode == VkLShift || event.vkCode == VkRShift) {
    state.resentShift[event.vkCode - VkLShift] = (event.flags & LlkhfUp) == 0;
  }
  input.time = os.TickCount();
  input.dwExtraInfo = InjectedMarker;
  Send({input});
}

// Ctrl+V with real scan codes. A Shift held down would make it Ctrl+Shift+V,
// so the Shift keys that are physically down are released around it and
// pressed again, all in one SendInput call.
bool SendCtrlV() {
  Os& os = TheOs();
  std::vector<std::uint32_t> shifts;
  for (const std::uint32_t vk : {VkLShift, VkRShift}) {
    const std::optional<bool>& resent = state.resentShift[vk - VkLShift];
    if (resent ? *resent : os.KeyDownNow(vk)) shifts.push_back(vk);
  }
  std::vector<KeyInput> inputs;
  for (const std::uint32_t vk : shifts) inputs.push_back(VirtualKey(os, vk, KeyEventFKeyUp));
  inputs.push_back(VirtualKey(os, VkLControl, 0));
  inputs.push_back(VirtualKey(os, VkV, 0));
  inputs.push_back(VirtualKey(os, VkV, KeyEventFKeyUp));
  inputs.push_back(VirtualKey(os, VkLControl, KeyEventFKeyUp));
  for (const std::uint32_t vk : shifts) inputs.push_back(VirtualKey(os, vk, 0));
  return Send(inputs) == inputs.size();
}

void SendWaiting(const Waiting& waiting) {
  switch (waiting.kind) {
    case Waiting::Kind::Erase:
      SendErase(waiting.count, waiting.guard.kind == EraseGuard::Kind::Always);
      break;
    case Waiting::Kind::Keys:
      SendUnits(waiting.text);
      break;
    case Waiting::Kind::Key:
      SendHeldKey(waiting.key);
      break;
    case Waiting::Kind::Paste:
      break;
  }
}

// A paste that typed nothing. The Backspaces of its word queued behind it
// counted on its text being there: they erase that much less. A later
// syllable of the same word already waiting replaces it whole and carries the
// word on; without one, nothing of the word is on the screen any more and
// the word ends.
void GiveUp(const Waiting& paste) {
  // What is on screen is no longer known: the next erase goes out as asked.
  TypedWord.clear();
  auto lost = static_cast<std::int32_t>(paste.text.size());
  bool wordGoesOn = false;
  for (Waiting& waiting : state.queue) {
    if (waiting.kind == Waiting::Kind::Key || waiting.word != paste.word) continue;
    wordGoesOn = true;
    if (waiting.kind == Waiting::Kind::Erase && lost > 0) {
      const std::int32_t spared = std::min(waiting.count, lost);
      waiting.count -= spared;
      lost -= spared;
    }
  }
  if (!wordGoesOn && WordNumber == paste.word) EndWord();
}

// Output typed for a window that is no longer in front would land in the
// one that is: its Backspaces would erase that window's text. (No window in
// front is a moment between two, not another window.)
bool BelongsElsewhere(const Waiting& waiting) {
  if (waiting.kind == Waiting::Kind::Key || waiting.window == 0) return false;
  const WindowHandle foreground = TheOs().ForegroundWindow();
  return foreground != 0 && foreground != waiting.window;
}

// Everything that waits to be typed into the window is dropped, a paste
// with the window thread withdrawn; the keys the user pressed stay.
void DropWindow(WindowHandle window) {
  const Waiting& front = state.queue.front();
  if (state.pasteOut && front.kind == Waiting::Kind::Paste && front.window == window) {
    state.pasteOut = false;
    const std::uint32_t id = state.pasteId;
    RunOnWindowThread([id] { window::PasteWithdrawn(id); });
  }
  if (front.window == window) state.lookOut = false;  // its answer is not waited for
  state.queue.erase(std::remove_if(state.queue.begin(), state.queue.end(),
                                   [window](const Waiting& waiting) {
                                     return waiting.kind != Waiting::Kind::Key &&
                                            waiting.window == window;
                                   }),
                    state.queue.end());
  // What that window shows of the word is no longer known.
  TypedWord.clear();
  if (WordWindow == window) EndWord();
}

// An erase that waits for a look at its field before it goes.
bool LooksFirst(const Waiting& waiting) {
  return waiting.kind == Waiting::Kind::Erase && waiting.count > 0 &&
         waiting.guard.kind == EraseGuard::Kind::Look;
}

void StartLook(const Waiting& erase) {
  state.lookOut = true;
  const std::uint32_t id = ++state.lookId;
  const WindowHandle control = erase.guard.control;
  const Text expected = erase.guard.expected;
  RunOnWindowThread([id, control, expected] {
    const Seen seen = LookAtEdit(control, expected);
    RunOnHookThread([id, seen] { hook::EditSeen(id, seen); });
  });
}

// Sends what waits, up to a paste, which goes to the window thread; tells
// the window thread once nothing waits to be pasted any more. Each item
// leaves the queue before it is sent.
void Drain() {
  state.resentShift[0].reset();
  state.resentShift[1].reset();
  while (!state.queue.empty()) {
    if (BelongsElsewhere(state.queue.front())) {
      DropWindow(state.queue.front().window);
      continue;
    }
    if (LooksFirst(state.queue.front())) {
      if (!state.lookOut) StartLook(state.queue.front());
      return;
    }
    if (state.queue.front().kind != Waiting::Kind::Paste) {
      const Waiting waiting = std::move(state.queue.front());
      state.queue.pop_front();
      SendWaiting(waiting);
      continue;
    }
    if (state.pasteOut) return;  // with the window thread already
    state.pasteOut = true;
    state.pasted = true;
    const std::uint32_t id = ++state.pasteId;
    const Text text = state.queue.front().text;
    RunOnWindowThread([id, text] { window::PreparePaste(id, text); });
    return;
  }
  if (state.pasted) {
    state.pasted = false;
    RunOnWindowThread([] { window::NoPasteWaiting(); });
  }
}

// Drain, but never inside itself.
void Pump() {
  if (state.pumping) return;
  state.pumping = true;
  try {
    Drain();
  } catch (...) {
    state.pumping = false;
    throw;
  }
  state.pumping = false;
}

bool FrontIsPaste(std::uint32_t id) {
  return state.pasteOut && id == state.pasteId && !state.queue.empty() &&
         state.queue.front().kind == Waiting::Kind::Paste;
}

// The paste at the front is done, taken or not; what waits behind it goes.
void FinishPaste(bool taken) {
  const Waiting paste = std::move(state.queue.front());
  state.queue.pop_front();
  state.pasteOut = false;
  if (taken) {
    NoteOwnInput(TheOs().TickCount());
  } else {
    GiveUp(paste);
  }
  Pump();
}

void Enqueue(Waiting::Kind kind, std::int32_t count, const Text& text, const KeyEvent& key,
             const EraseGuard& guard = {}) {
  state.queue.push_back({kind, count, text, key, WordNumber, TheOs().ForegroundWindow(), guard});
}

}  // namespace

namespace hook {

void PasteReady(std::uint32_t id) {
  if (!FrontIsPaste(id)) {
    RunOnWindowThread([id] { window::PasteWithdrawn(id); });
    return;
  }
  // The window that has the focus now is the one Ctrl+V reaches: the user
  // may have clicked into another while the paste was being prepared.
  if (BelongsElsewhere(state.queue.front())) {
    Pump();
    return;
  }
  const WindowHandle target = TheOs().ForegroundWindow();
  SetTicket({id, true, target});
  if (SendCtrlV()) {
    RunOnWindowThread([id] { window::PasteReleased(id); });
    return;
  }
  SetTicket({id, false, target});
  RunOnWindowThread([id] { window::PasteWithdrawn(id); });
  Beep();
  FinishPaste(false);
}

void PasteTaken(std::uint32_t id) {
  if (FrontIsPaste(id)) FinishPaste(true);
}

void PasteGivenUp(std::uint32_t id) {
  if (FrontIsPaste(id)) FinishPaste(false);
}

void EditSeen(std::uint32_t id, Seen seen) {
  if (!state.lookOut || id != state.lookId) return;
  state.lookOut = false;
  if (!state.queue.empty() && LooksFirst(state.queue.front())) {
    EraseGuard& guard = state.queue.front().guard;
    if (seen == Seen::Appended) NoteFieldCompletes(guard.control);
    guard.kind = seen == Seen::Appended ? EraseGuard::Kind::Always : EraseGuard::Kind::None;
  }
  Pump();
}

void ResetHookSide() { state = QueueState{}; }

}  // namespace hook

void Erase(std::int32_t n, const EraseGuard& guard) {
  if (n <= 0) return;
  Enqueue(Waiting::Kind::Erase, n, {}, {}, guard);
  Pump();
}

void Keys(const Text& text) {
  Enqueue(Waiting::Kind::Keys, 0, text, {});
  Pump();
}

void Paste(const Text& text) {
  Enqueue(Waiting::Kind::Paste, 0, text, {});
  Pump();
}

void ForegroundUnreachable() {
  for (const Waiting& waiting : state.queue) {
    if (waiting.kind == Waiting::Kind::Key && (waiting.key.flags & LlkhfUp) != 0) {
      state.releasesDue.push_back(waiting.key);
    }
  }
  state.queue.clear();
  state.lookOut = false;
  // A paste with the window thread is dropped too: one that Ctrl+V has not
  // reached yet is offered to no one; one that it has may still be taken by
  // the window it went to, which is no longer waited for here.
  if (state.pasteOut) {
    state.pasteOut = false;
    const std::uint32_t id = state.pasteId;
    RunOnWindowThread([id] { window::PasteWithdrawn(id); });
  }
  Pump();  // nothing waits: the user's content goes back
}

void ForegroundReachable() {
  std::vector<KeyEvent> due;
  due.swap(state.releasesDue);
  for (const KeyEvent& release : due) SendHeldKey(release);
}

void FollowForeground() { Pump(); }

void SendHeldKeys() {
  if (state.pasteOut) {
    state.pasteOut = false;
    const std::uint32_t id = state.pasteId;
    RunOnWindowThread([id] { window::PasteWithdrawn(id); });
  }
  state.lookOut = false;
  std::deque<Waiting> queue;
  queue.swap(state.queue);
  std::vector<KeyEvent> due;
  due.swap(state.releasesDue);
  state.resentShift[0].reset();
  state.resentShift[1].reset();
  for (const Waiting& waiting : queue) {
    if (waiting.kind == Waiting::Kind::Key) SendHeldKey(waiting.key);
  }
  for (const KeyEvent& release : due) SendHeldKey(release);
}

bool OutputWaiting() { return !state.queue.empty(); }

bool PasteOutstanding() {
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [](const Waiting& waiting) { return waiting.kind == Waiting::Kind::Paste; });
}

bool KeysOnTheirWay() {
  if (state.outstanding > 0 && TheOs().TickCount() - state.lastSent <= ComeBackLimitMs) return true;
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [](const Waiting& waiting) { return waiting.kind == Waiting::Kind::Key; });
}

bool HoldBehindPaste(const KeyEvent& event) {
  if (event.dwExtraInfo == InjectedMarker) {
    if (state.outstanding > 0) --state.outstanding;
    return false;
  }
  // Events that never come back (another hook swallowed them) must not keep
  // every later key from passing on its own.
  if (state.outstanding > 0 && TheOs().TickCount() - state.lastSent > ComeBackLimitMs) {
    state.outstanding = 0;
  }
  // A key that reached the hook before the program's last events came back
  // would reach the window before them, and one that comes while output
  // waits would overtake it: it is sent again behind them.
  if (state.queue.empty() && !state.pumping && state.outstanding == 0) return false;
  Enqueue(Waiting::Kind::Key, 0, {}, event);
  Pump();
  return true;
}

}  // namespace tivolen::keeper
