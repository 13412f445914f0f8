// Keys on the simulated desktop: physical keys and other programs' events
// through the hooks, injected input, the key state and the layouts, and what
// an edit field does with the keys that reach it.
#include "platform/sim/SimDesktop.h"

#include <algorithm>

#include "platform/sim/KeyboardLayouts.h"
#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {

namespace {

// Physical keys are named by their generic virtual key in tests; the keyboard
// itself always sends the left one.
std::uint32_t SidedKey(std::uint32_t vk) {
  switch (vk) {
    case VkShift:
      return VkLShift;
    case VkControl:
      return VkLControl;
    case VkMenu:
      return VkLMenu;
    default:
      return vk;
  }
}

bool IsAltKey(std::uint32_t vk) { return vk == VkMenu || vk == VkLMenu || vk == VkRMenu; }

}  // namespace

bool SimDesktop::AltHeld() const { return (keyState[VkMenu] & 0x80) != 0; }

HookResult SimDesktop::Press(std::uint32_t vk) { return SendPhysical(vk, false); }

HookResult SimDesktop::Release(std::uint32_t vk) { return SendPhysical(vk, true); }

// The event a physical key sends: extended keys carry their flag, and the
// Alt-down flag is on while Alt is held (on Alt's own press, not its release).
// The layout decides the virtual key; Ctrl turns Pause into Break (an
// extended scan code 0x46, as Scroll Lock's without the prefix), and Num Lock
// and Scroll Lock into Pause and Break.
HookResult SimDesktop::SendPhysical(std::uint32_t vk, bool release) {
  vk = SidedKey(vk);
  auto key = FindPhysicalKey(vk);
  const bool altDown = release ? AltHeld() && !IsAltKey(vk) : AltHeld() || IsAltKey(vk);
  KeyEvent event;
  event.vkCode = LayoutVirtualKey(layout, vk);
  if ((keyState[VkControl] & 0x80) != 0) {
    if (vk == VkPause) {
      event.vkCode = VkCancel;
      key = PhysicalKey{0x46, true};
    } else if (vk == VkScroll) {
      event.vkCode = VkCancel;
    } else if (vk == VkNumLock) {
      event.vkCode = VkPause;
    }
  }
  event.scanCode = key ? key->scanCode : 0;
  event.flags = (release ? LlkhfUp : 0) | (key && key->extended ? LlkhfExtended : 0) |
                (altDown ? LlkhfAltDown : 0);
  event.time = tick;
  return SendEvent(event);
}

HookResult SimDesktop::SendFromOtherProgram(std::uint32_t vk, bool release) {
  KeyEvent event;
  event.vkCode = vk;
  event.scanCode = UsMapVirtualKey(vk, MapVkVkToVsc);
  event.flags = LlkhfInjected | (release ? LlkhfUp : 0) | (AltHeld() ? LlkhfAltDown : 0);
  event.time = tick;
  return SendEvent(event);
}

void SimDesktop::Tap(std::uint32_t vk) {
  Press(vk);
  Release(vk);
}

HookResult SimDesktop::SendEvent(const KeyEvent& event) {
  lastInputTick = tick;
  if (secureDesktop_) {
    if (event.vkCode != VkPacket) UpdateKeyState(event.vkCode, (event.flags & LlkhfUp) == 0);
    return HookResult::Pass;
  }
  // Work posted before the key was pressed has been served by then.
  RunDueWork();
  if (ElevatedForeground()) {
    Deliver(event);
    return HookResult::Pass;
  }
  queue_.push_back(event);
  const HookResult result = Dispatch();
  // The message loops run posted work between input events.
  RunDueWork();
  return result;
}

std::uint32_t SimDesktop::SendKeyInputs(const std::vector<KeyInput>& inputs) {
  std::uint32_t sent = 0;
  for (const KeyInput& input : inputs) sent += SendKeyInput(input);
  return sent;
}

// Runs the queue through the hook until it is empty, so that events injected
// by the hook come back to it only after the current call has returned.
// Gives the verdict on the first event.
HookResult SimDesktop::Dispatch() {
  if (dispatching_) return HookResult::Pass;
  dispatching_ = true;
  const Thread caller = thread_;
  std::optional<HookResult> first;
  try {
    while (!queue_.empty()) {
      const KeyEvent next = queue_.front();
      queue_.pop_front();
      HookResult result = HookResult::Pass;
      if (hook_ != nullptr) {
        thread_ = Thread::Hook;
        const std::uint32_t start = tick;
        result = hook_(next);
        longestHookCallMs = std::max(longestHookCallMs, tick - start);
        thread_ = caller;
      }
      if (!first) first = result;
      if (result == HookResult::Pass) Deliver(next);
    }
  } catch (...) {
    thread_ = caller;
    dispatching_ = false;
    queue_.clear();
    throw;
  }
  dispatching_ = false;
  return first.value_or(HookResult::Pass);
}

void SimDesktop::UpdateKeyState(std::uint32_t vk, bool down) {
  vk = SidedKey(vk) & 0xFF;
  if (down) {
    if ((keyState[vk] & 0x80) == 0 && (vk == VkCapital || vk == VkNumLock || vk == VkScroll)) {
      keyState[vk] ^= 0x01;
    }
    keyState[vk] |= 0x80;
  } else {
    keyState[vk] &= 0x7F;
  }
  const auto either = [this](std::uint32_t left, std::uint32_t right) {
    return static_cast<std::uint8_t>((keyState[left] | keyState[right]) & 0x80);
  };
  keyState[VkShift] = either(VkLShift, VkRShift);
  keyState[VkControl] = either(VkLControl, VkRControl);
  keyState[VkMenu] = either(VkLMenu, VkRMenu);
}

// What the focused window does with an event that got through every hook.
void SimDesktop::Deliver(const KeyEvent& event) {
  if (event.vkCode != VkPacket) UpdateKeyState(event.vkCode, (event.flags & LlkhfUp) == 0);
  if (windowLags) {
    backlog_.push_back({event, keyState, foreground});
    return;
  }
  Apply(event, keyState, foreground);
}

void SimDesktop::CatchUp() {
  windowLags = false;
  while (!backlog_.empty()) {
    const Lagged next = backlog_.front();
    backlog_.pop_front();
    Apply(next.event, next.state, next.window);
    RunDueWork();
  }
  RunDueWork();
}

// The window's reaction to an event, with the key state of its moment; the
// caret's move is announced as the window's own would be.
void SimDesktop::Apply(const KeyEvent& event, const KeyboardState& state, WindowHandle target) {
  const auto window = windows_.find(target);
  if (window == windows_.end()) return;
  // Every edit moves the caret or changes the text's length.
  const std::size_t caret = window->second.caret;
  const std::size_t length = window->second.text.size();
  ApplyToField(event, state, window->second);
  if (window->second.caret != caret || window->second.text.size() != length) CaretMoved(target);
}

void SimDesktop::ApplyToField(const KeyEvent& event, const KeyboardState& state, Field& target) {
  const bool down = (event.flags & LlkhfUp) == 0;
  Field* field = &target;
  if (event.vkCode == VkPacket) {
    if (down) TypeText(*field, Text(1, static_cast<char16_t>(event.scanCode)), Entry::Typed);
    return;
  }
  if (!down) return;
  const bool ctrl = (state[VkControl] & 0x80) != 0;
  const bool alt = (state[VkMenu] & 0x80) != 0;
  const bool win = ((state[VkLWin] | state[VkRWin]) & 0x80) != 0;
  if (ctrl && !alt && event.vkCode == VkV) {
    if (!field->takesPastes) return;
    // The window opens the clipboard like any program; a held one gives nothing.
    if (clipboardHold == ClipboardHold::Always || tick < clipboardHeldUntil) return;
    RequestPromise(field->process);
    if (clipboardHasText) TypeText(*field, clipboard, Entry::Pasted);
    return;
  }
  if (field->kind.erasesClusters && event.vkCode == VkBack && !ctrl && field->selected == 0) {
    const std::size_t start = ClusterStart(field->text, field->caret);
    field->text.erase(start, field->caret - start);
    field->caret = start;
    return;
  }
  Edit(*field, event.vkCode, ctrl);
  if (ctrl || alt || win) return;
  std::array<std::uint16_t, 2> units{};
  if (LayoutToUnicode(layout, event.vkCode, state, units) != 1) return;
  if (units[0] == u'\r') {
    TypeText(*field, u"\n", Entry::Typed);
  } else if (units[0] >= 0x20 || units[0] == u'\t') {
    TypeText(*field, Text(1, static_cast<char16_t>(units[0])), Entry::Typed);
  }
}

void SimDesktop::TypeText(Field& field, const Text& text, Entry entry) {
  field.caret -= field.selected;
  field.text.erase(field.caret, field.selected);
  field.selected = 0;
  field.text.insert(field.caret, text);
  field.caret += text.size();
  Complete(field, entry);
}

// Where the letter cluster that ends at end begins: a base letter and the
// signs, virama and joiners after it stay together.
std::size_t SimDesktop::ClusterStart(const Text& text, std::size_t end) {
  const auto joins = [](char16_t unit) {
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x0D81 && unit <= 0x0D83) ||
           unit == 0x0DCA || (unit >= 0x0DCF && unit <= 0x0DDF) || unit == 0x0DF2 ||
           unit == 0x0DF3 || unit == 0x200C || unit == 0x200D;
  };
  std::size_t start = end;
  while (start > 0 && joins(text[start - 1])) --start;
  return start > 0 ? start - 1 : 0;
}

// The editing keys of an edit control. Ctrl+Backspace erases back to the
// start of the word before the caret, spaces behind it included. Backspace
// and Delete take a selection, and a field completes nothing after them; the
// caret keys leave the selected text unselected.
void SimDesktop::Edit(Field& field, std::uint32_t vk, bool ctrl) {
  Text& text = field.text;
  std::size_t& caret = field.caret;
  if (vk == VkBack || vk == VkDelete) field.completionFor.reset();
  if (field.selected > 0 && (vk == VkBack || vk == VkDelete)) {
    caret -= field.selected;
    text.erase(caret, field.selected);
    field.selected = 0;
    return;
  }
  if (vk == VkLeft || vk == VkRight || vk == VkHome || vk == VkEnd) field.selected = 0;
  const auto lineStart = [&] {
    const auto newline = caret == 0 ? Text::npos : text.rfind(u'\n', caret - 1);
    return newline == Text::npos ? 0 : newline + 1;
  };
  switch (vk) {
    case VkBack:
      if (caret == 0) return;
      if (ctrl) {
        std::size_t start = caret;
        while (start > 0 && text[start - 1] == u' ') --start;
        while (start > 0 && text[start - 1] != u' ' && text[start - 1] != u'\n') --start;
        text.erase(start, caret - start);
        caret = start;
      } else {
        text.erase(--caret, 1);
      }
      return;
    case VkDelete:
      if (caret < text.size()) text.erase(caret, 1);
      return;
    case VkLeft:
      if (caret > 0) --caret;
      return;
    case VkRight:
      if (caret < text.size()) ++caret;
      return;
    case VkHome:
      caret = lineStart();
      return;
    case VkEnd: {
      const auto newline = text.find(u'\n', caret);
      caret = newline == Text::npos ? text.size() : newline;
      return;
    }
    default:
      return;
  }
}

void SimDesktop::Inject(const KeyEvent& event) {
  queue_.push_back(event);
  // Events injected on the hook thread come back through the hook after the
  // running hook call or work has returned.
  if (thread_ != Thread::Hook) Dispatch();
}

HookHandleType SimDesktop::SetKeyboardHook(KeyboardHandler handler) {
  if (thread_ != Thread::Hook) ++hooksRegisteredOffHookThread;
  if (hookInstallFails || handler == nullptr) return 0;
  hook_ = handler;
  hookHandle_ = ++nextHookHandle_;
  ++keyboardHooksRegistered;
  return hookHandle_;
}

bool SimDesktop::RemoveKeyboardHook(HookHandleType hook) {
  if (hook == 0 || hook != hookHandle_ || hook_ == nullptr) return false;
  hook_ = nullptr;
  --keyboardHooksRegistered;
  return true;
}

HookHandleType SimDesktop::SetMouseHook(MouseButtonHandler handler) {
  if (thread_ != Thread::Hook) ++hooksRegisteredOffHookThread;
  if (hookInstallFails || handler == nullptr) return 0;
  mouseHook_ = handler;
  mouseHookHandle_ = ++nextHookHandle_;
  return mouseHookHandle_;
}

bool SimDesktop::RemoveMouseHook(HookHandleType hook) {
  if (hook == 0 || hook != mouseHookHandle_ || mouseHook_ == nullptr) return false;
  mouseHook_ = nullptr;
  return true;
}

HookHandleType SimDesktop::SetFocusCaretHook(FocusCaretHandler handler) {
  if (thread_ != Thread::Hook) ++hooksRegisteredOffHookThread;
  if (hookInstallFails || handler == nullptr) return 0;
  focusCaretHook_ = handler;
  focusCaretHookHandle_ = ++nextHookHandle_;
  return focusCaretHookHandle_;
}

bool SimDesktop::RemoveFocusCaretHook(HookHandleType hook) {
  if (hook == 0 || hook != focusCaretHookHandle_ || focusCaretHook_ == nullptr) return false;
  focusCaretHook_ = nullptr;
  return true;
}

std::uint32_t SimDesktop::SendKeyInput(const KeyInput& input) {
  injected.push_back({Injection::Call::SendInput, input});
  // SendInput fails without saying why when the foreground is above us.
  if (secureDesktop_ || ElevatedForeground()) {
    ++droppedInjections;
    return 0;
  }
  KeyEvent event;
  if ((input.dwFlags & KeyEventFUnicode) != 0) {
    event.vkCode = VkPacket;
    event.scanCode = input.wScan;
  } else {
    event.vkCode = input.wVk;
    event.scanCode = input.wScan;
  }
  event.flags = LlkhfInjected | ((input.dwFlags & KeyEventFKeyUp) != 0 ? LlkhfUp : 0) |
                ((input.dwFlags & KeyEventFExtendedKey) != 0 ? LlkhfExtended : 0) |
                (AltHeld() ? LlkhfAltDown : 0);
  event.time = input.time != 0 ? input.time : tick;
  event.dwExtraInfo = input.dwExtraInfo;
  Inject(event);
  return 1;
}

void SimDesktop::KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                            std::uintptr_t extraInfo) {
  KeyInput record;
  record.wVk = vk;
  record.wScan = scan;
  record.dwFlags = flags;
  record.dwExtraInfo = extraInfo;
  injected.push_back({Injection::Call::KeybdEvent, record});
  if (secureDesktop_ || ElevatedForeground()) {
    ++droppedInjections;
    return;
  }
  KeyEvent event;
  event.vkCode = vk;
  event.scanCode = scan;
  event.flags = LlkhfInjected | ((flags & KeyEventFKeyUp) != 0 ? LlkhfUp : 0) |
                ((flags & KeyEventFExtendedKey) != 0 ? LlkhfExtended : 0) |
                (AltHeld() ? LlkhfAltDown : 0);
  event.time = tick;
  event.dwExtraInfo = extraInfo;
  Inject(event);
}

std::uint32_t SimDesktop::MapVirtualKeyCode(std::uint32_t code, std::uint32_t mapType) {
  return LayoutMapVirtualKey(programLayout, code, mapType);
}

bool SimDesktop::ReadKeyboardState(KeyboardState& state) {
  state = programThreadState;
  return true;
}

int SimDesktop::KeyToUnicode(std::uint32_t vk, std::uint32_t, const KeyboardState& state,
                             std::array<std::uint16_t, 2>& out, std::uint32_t flags) {
  if ((flags & ToUnicodeKeepState) == 0) deadKeyPending = false;
  return LayoutToUnicode(layout, vk, state, out);
}

int SimDesktop::KeyToAscii(std::uint32_t vk, std::uint32_t, const KeyboardState& state,
                           std::array<std::uint16_t, 2>& out, std::uint32_t) {
  return LayoutToUnicode(programLayout, vk, state, out);
}

void SimDesktop::UpperCase(Text& text) {
  for (char16_t& unit : text) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7)) {
      unit = static_cast<char16_t>(unit - 0x20);
    } else if (unit == 0xFF) {
      unit = 0x178;
    }
  }
}

}  // namespace tivolen::sim
