#include "input/ClipboardKeeper.h"

#include <algorithm>
#include <deque>
#include <vector>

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
  Offered,    // Ctrl+V is out; the window has not asked for the text yet
  Returning,  // the user's content waits for the clipboard to go back
};

struct State {
  std::deque<Waiting> queue;
  Phase phase = Phase::Idle;
  int attempts = 0;
  bool taken = false;  // the window asked for the offered text
  std::optional<ClipboardContent> kept;
  std::optional<std::uint32_t> ownSequence;
  // Shift keys sent again in this round of sending: the system's key state
  // shows them only once the round is over.
  std::optional<bool> resentShift[2];
  // Events sent that have not come back through the hook yet, and when the
  // last were sent.
  std::uint32_t outstanding = 0;
  std::uint32_t lastSent = 0;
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
    if (resent ? *resent : os.KeyPhysicallyDown(vk)) shifts.push_back(vk);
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

enum class Outcome { Sent, ClipboardBusy, Failed };

Outcome TrySend(const Text& text) {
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
  // The window may ask for the text as soon as Ctrl+V is out.
  state.phase = Phase::Offered;
  state.taken = false;
  if (SendCtrlV()) return Outcome::Sent;
  state.phase = Phase::Idle;
  return Outcome::Failed;
}

// The paste at the front of the queue types nothing: the erasing that
// counted on its text is taken back.
void GiveUpFront() {
  std::int32_t lost = static_cast<std::int32_t>(state.queue.front().text.size());
  state.queue.pop_front();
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

// Sends what waits, up to the next paste that has to wait itself; gives the
// user's content back once nothing waits any more.
void Drain() {
  Os& os = TheOs();
  state.resentShift[0].reset();
  state.resentShift[1].reset();
  while (!state.queue.empty()) {
    Waiting& front = state.queue.front();
    switch (front.kind) {
      case Waiting::Kind::Erase:
        SendErase(front.count);
        break;
      case Waiting::Kind::Keys:
        SendUnits(front.text);
        break;
      case Waiting::Kind::Key:
        SendHeldKey(front.key);
        break;
      case Waiting::Kind::Paste:
        switch (TrySend(front.text)) {
          case Outcome::Sent:
            state.queue.pop_front();
            state.attempts = 0;
            if (!state.taken) os.ScheduleClipboardWork(TakeTimeLimitMs, &Continue);
            return;
          case Outcome::ClipboardBusy:
            if (++state.attempts < OpenAttempts) {
              state.phase = Phase::Opening;
              os.ScheduleClipboardWork(OpenRetryMs, &Continue);
              return;
            }
            [[fallthrough]];
          case Outcome::Failed:
            Beep();
            state.attempts = 0;
            GiveUpFront();
            continue;
        }
        break;
    }
    state.queue.pop_front();
  }
  ReturnUserContent();
}

void Continue() {
  try {
    if (state.phase == Phase::Returning) {
      ReturnUserContent();
    } else {
      Drain();
    }
  } catch (...) {
    // Work from the message loop must not throw into it.
  }
}

void Enqueue(Waiting waiting) { state.queue.push_back(std::move(waiting)); }

constexpr std::uint32_t kComeBackLimitMs = 1000;

}  // namespace

void Erase(std::int32_t n) {
  if (n <= 0) return;
  if (state.queue.empty()) {
    SendErase(n);
  } else {
    Enqueue({Waiting::Kind::Erase, n, {}, {}});
  }
}

void Keys(const Text& text) {
  if (state.queue.empty()) {
    SendUnits(text);
  } else {
    Enqueue({Waiting::Kind::Keys, 0, text, {}});
  }
}

void Paste(const Text& text) {
  Enqueue({Waiting::Kind::Paste, 0, text, {}});
  // An earlier paste not yet taken keeps the clipboard until it is.
  if (state.queue.size() == 1 && state.phase != Phase::Offered && state.phase != Phase::Opening) {
    Drain();
  }
}

bool HoldBehindPaste(const KeyEvent& event) {
  if (event.dwExtraInfo == InjectedMarker) {
    if (state.outstanding > 0) --state.outstanding;
    return false;
  }
  // Events that never come back (another hook swallowed them) must not keep
  // every later key from passing on its own.
  if (state.outstanding > 0 && TheOs().TickCount() - state.lastSent > kComeBackLimitMs) {
    state.outstanding = 0;
  }
  if (!state.queue.empty()) {
    Enqueue({Waiting::Kind::Key, 0, {}, event});
    return true;
  }
  // A key that reached the hook before the program's last events came back
  // would reach the window before them: it is sent again behind them.
  if (state.outstanding == 0) return false;
  SendHeldKey(event);
  return true;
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
