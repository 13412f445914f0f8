#include "input/ClipboardKeeper.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "input/InputState.h"

namespace tivolen::keeper {

namespace {

// Output that waits behind a paste.
struct Waiting {
  enum class Kind { Erase, Keys, Paste, Key };
  Kind kind = Kind::Erase;
  std::int32_t count = 0;  // Erase
  Text text;               // Keys, Paste
  KeyEvent key;            // Key
};

enum class Phase {
  Idle,
  Opening,    // the paste at the front of the queue waits for the clipboard
  Settling,   // its text is offered; Ctrl+V waits until monitors let go
  Offered,    // Ctrl+V is out; the window has not asked for the text yet
  Returning,  // the user's content waits for the clipboard to go back
};

struct State {
  std::deque<Waiting> queue;
  Phase phase = Phase::Idle;
  int attempts = 0;
  bool taken = false;     // the window asked for the offered text
  bool retryDue = false;  // the time for another try of a busy clipboard has come
  bool pumping = false;   // Drain is running
  std::optional<ClipboardContent> kept;
  std::optional<std::uint32_t> ownSequence;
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

State state;

void Beep() {
  try {
    TheOs().MessageBeep(MbIconHand);
  } catch (...) {
    // Nothing is left to tell the user with.
  }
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

void SendErase(std::int32_t n) {
  if (n <= 0) return;
  Os& os = TheOs();
  std::vector<KeyInput> inputs;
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
  for (const char16_t unit : text) {
    for (const std::uint32_t up : {0u, KeyEventFKeyUp}) {
      KeyInput input;
      input.wScan = unit;
      input.dwFlags = KeyEventFUnicode | up;
      input.time = os.TickCount();
      input.dwExtraInfo = InjectedMarker;
      inputs.push_back(input);
    }
  }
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

void Continue();

void TextTaken() {
  if (state.phase != Phase::Offered || state.taken) return;
  state.taken = true;
  try {
    Os& os = TheOs();
    // Rendering may count as a change; the text is still ours.
    state.ownSequence = os.ClipboardSequence();
    os.ScheduleClipboardWork(0, &Continue);
  } catch (...) {
    // The time limit set with the paste moves on instead.
  }
}

enum class Outcome { Offered, ClipboardBusy };

Outcome Offer(const Text& text) {
  Os& os = TheOs();
  try {
    // Between two pastes the clipboard holds the program's text; anything
    // else is the user's newer content and is what goes back afterwards.
    if (!state.kept || !state.ownSequence || os.ClipboardSequence() != *state.ownSequence) {
      state.kept = os.ReadClipboard();
    }
    os.OfferClipboardText(text, &TextTaken);
    state.ownSequence = os.ClipboardSequence();
  } catch (...) {
    return Outcome::ClipboardBusy;
  }
  return Outcome::Offered;
}

// Ctrl+V for the offered text; false when the system took not all of it.
bool Release() {
  // The window may ask for the text as soon as Ctrl+V is out.
  state.phase = Phase::Offered;
  state.taken = false;
  if (SendCtrlV()) return true;
  state.phase = Phase::Idle;
  return false;
}

// A paste that types nothing: the erasing that counted on its text is
// taken back.
void GiveUp(const Text& text) {
  // What is on screen is no longer known: the next erase goes out as asked.
  TypedWord.clear();
  std::int32_t lost = static_cast<std::int32_t>(text.size());
  bool laterOutput = false;
  for (Waiting& waiting : state.queue) {
    if (waiting.kind == Waiting::Kind::Key) continue;
    laterOutput = true;
    if (waiting.kind == Waiting::Kind::Erase && lost > 0) {
      const std::int32_t kept = std::min(waiting.count, lost);
      waiting.count -= kept;
      lost -= kept;
    }
  }
  if (!laterOutput) EmittedLength = 0;
}

void ReturnUserContent() {
  if (!state.kept) {
    state.phase = Phase::Idle;
    return;
  }
  Os& os = TheOs();
  try {
    // A newer copy by the user stays; only the program's own text is replaced.
    if (state.ownSequence && os.ClipboardSequence() == *state.ownSequence) {
      os.WriteClipboard(*state.kept);
    }
    state.kept.reset();
    state.ownSequence.reset();
    state.phase = Phase::Idle;
    state.attempts = 0;
  } catch (...) {
    if (++state.attempts < OpenAttempts) {
      state.phase = Phase::Returning;
      state.retryDue = false;
      os.ScheduleClipboardWork(OpenRetryMs, &Continue);
      return;
    }
    // The program's text stays on the clipboard; switching Sinhala mode off
    // can still put the saved text back.
    Beep();
    state.kept.reset();
    state.phase = Phase::Idle;
    state.attempts = 0;
  }
}

void SendWaiting(const Waiting& waiting) {
  switch (waiting.kind) {
    case Waiting::Kind::Erase:
      SendErase(waiting.count);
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

// Sends what waits, up to a paste that has to wait itself; gives the user's
// content back once nothing waits any more. Each item leaves the queue before
// it is sent: while SendInput runs, the system may call the hook for other
// keys, which then only add to the queue.
void Drain() {
  Os& os = TheOs();
  state.resentShift[0].reset();
  state.resentShift[1].reset();
  while (!state.queue.empty()) {
    if (state.queue.front().kind != Waiting::Kind::Paste) {
      const Waiting waiting = std::move(state.queue.front());
      state.queue.pop_front();
      SendWaiting(waiting);
      continue;
    }
    // An earlier paste not yet taken keeps the clipboard until it is; a busy
    // clipboard is tried again, and Ctrl+V sent, when its time has come.
    if (state.phase == Phase::Offered) return;
    if ((state.phase == Phase::Opening || state.phase == Phase::Settling) && !state.retryDue) {
      return;
    }
    state.retryDue = false;
    if (state.phase != Phase::Settling) {
      if (Offer(state.queue.front().text) == Outcome::ClipboardBusy) {
        if (++state.attempts < OpenAttempts) {
          state.phase = Phase::Opening;
          os.ScheduleClipboardWork(OpenRetryMs, &Continue);
          return;
        }
        const Waiting paste = std::move(state.queue.front());
        state.queue.pop_front();
        Beep();
        state.attempts = 0;
        state.phase = Phase::Idle;
        GiveUp(paste.text);
        continue;
      }
      state.attempts = 0;
      const std::uint32_t settle = os.ClipboardSettleMs();
      if (settle > 0) {
        state.phase = Phase::Settling;
        os.ScheduleClipboardWork(settle, &Continue);
        return;
      }
    }
    const Waiting paste = std::move(state.queue.front());
    state.queue.pop_front();
    if (Release()) {
      if (!state.taken) os.ScheduleClipboardWork(TakeTimeLimitMs, &Continue);
      return;
    }
    Beep();
    GiveUp(paste.text);
  }
  if (state.phase == Phase::Returning && !state.retryDue) return;
  state.retryDue = false;
  ReturnUserContent();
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

void Continue() {
  try {
    // The text was taken, or the time limit passed: the clipboard is free.
    if (state.phase == Phase::Offered) state.phase = Phase::Idle;
    // A retry of a busy clipboard is due.
    if (state.phase == Phase::Opening || state.phase == Phase::Settling ||
        state.phase == Phase::Returning) {
      state.retryDue = true;
    }
    Pump();
  } catch (...) {
    // Work from the message loop must not throw into it.
  }
}

void Enqueue(Waiting waiting) { state.queue.push_back(std::move(waiting)); }

constexpr std::uint32_t ComeBackLimitMs = 1000;

}  // namespace

void Erase(std::int32_t n) {
  if (n <= 0) return;
  Enqueue({Waiting::Kind::Erase, n, {}, {}});
  Pump();
}

void Keys(const Text& text) {
  Enqueue({Waiting::Kind::Keys, 0, text, {}});
  Pump();
}

void Paste(const Text& text) {
  Enqueue({Waiting::Kind::Paste, 0, text, {}});
  Pump();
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
  Enqueue({Waiting::Kind::Key, 0, {}, event});
  Pump();
  return true;
}

void ForegroundUnreachable() {
  for (const Waiting& waiting : state.queue) {
    if (waiting.kind == Waiting::Kind::Key && (waiting.key.flags & LlkhfUp) != 0) {
      state.releasesDue.push_back(waiting.key);
    }
  }
  state.queue.clear();
  if (state.phase == Phase::Opening || state.phase == Phase::Settling) {
    state.phase = Phase::Idle;
    state.attempts = 0;
  }
  Pump();  // nothing waits: the user's content goes back
}

void ForegroundReachable() {
  std::vector<KeyEvent> due;
  due.swap(state.releasesDue);
  for (const KeyEvent& release : due) SendHeldKey(release);
}

bool PasteOutstanding() {
  if (state.phase == Phase::Opening || state.phase == Phase::Settling ||
      state.phase == Phase::Offered) {
    return true;
  }
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [](const Waiting& waiting) { return waiting.kind == Waiting::Kind::Paste; });
}

bool KeysOnTheirWay() {
  if (state.outstanding > 0 && TheOs().TickCount() - state.lastSent <= ComeBackLimitMs) return true;
  return std::any_of(state.queue.begin(), state.queue.end(),
                     [](const Waiting& waiting) { return waiting.kind == Waiting::Kind::Key; });
}

bool Busy() { return !state.queue.empty() || state.phase != Phase::Idle; }

std::optional<Text> KeptText() {
  if (!state.kept) return std::nullopt;
  for (const ClipboardItem& item : *state.kept) {
    if (item.format != CfUnicodeText) continue;
    Text text;
    for (std::size_t i = 0; i + 1 < item.bytes.size(); i += 2) {
      const auto unit = static_cast<char16_t>(item.bytes[i] | (item.bytes[i + 1] << 8));
      if (unit == u'\0') break;
      text.push_back(unit);
    }
    return text;
  }
  return Text();
}

std::optional<std::uint32_t> OwnSequence() { return state.ownSequence; }

void Reset() { state = State{}; }

}  // namespace tivolen::keeper
