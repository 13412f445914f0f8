#include "platform/sim/SimDesktop.h"

#include <algorithm>

#include "platform/sim/KeyboardLayouts.h"
#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {

namespace {

const Text NoText;

bool IsMarker(std::uint32_t format) {
  return format == SimCfExcludeFromMonitors || format == SimCfCanIncludeInHistory ||
         format == SimCfCanUploadToCloud || format == SimCfClipboardViewerIgnore;
}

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

Text ParentFolder(const Text& path) {
  const auto slash = path.rfind(u'\\');
  return slash == Text::npos ? Text() : path.substr(0, slash);
}

SimDesktop::SimDesktop() = default;

WindowHandle SimDesktop::OpenWindow(WindowHandle handle) { return OpenWindowOf({}, handle); }

WindowHandle SimDesktop::OpenWindowOf(const WindowKind& kind, WindowHandle handle) {
  if (handle == 0) {
    do {
      nextWindow_ += 0x10;
    } while (windows_.count(nextWindow_) != 0);
    handle = nextWindow_;
  }
  Field field;
  field.kind = kind;
  field.process = kind.process != 0 ? kind.process : nextProcess_++;
  windows_[handle] = field;
  Focus(handle);
  return handle;
}

std::uint32_t SimDesktop::WindowProcess(WindowHandle window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.process;
}

void SimDesktop::SetWindowTakesPastes(WindowHandle window, bool takes) {
  const auto it = windows_.find(window);
  if (it != windows_.end()) it->second.takesPastes = takes;
}

bool SimDesktop::WindowBelongsTo(WindowHandle window, std::uint32_t process) {
  const auto it = windows_.find(window);
  return it != windows_.end() && process != 0 && it->second.process == process;
}

void SimDesktop::InsertWithoutKeys(WindowHandle window, const Text& text) {
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  it->second.text.insert(it->second.caret, text);
  it->second.caret += text.size();
  CaretMoved(window);
  RunDueWork();
}

void SimDesktop::MoveFocusWithin(WindowHandle window) {
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  ++it->second.focusedField;
  it->second.caret = it->second.text.size();
  FocusMoved();
  CaretMoved(window);
  RunDueWork();
}

void SimDesktop::NotifyFocusCaret(const FocusCaretEvent& event) {
  // Out of context: the event reaches the hook thread's message loop later.
  if (focusCaretHook_ != nullptr) hookWork_.push_back({nullptr, event});
}

void SimDesktop::CaretMoved(WindowHandle window) {
  if (window != foreground) return;
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  FocusCaretEvent event;
  event.kind = FocusCaretEvent::Kind::Caret;
  event.window = window;
  event.where[0] = static_cast<std::int32_t>(it->second.caret);
  event.time = tick;
  NotifyFocusCaret(event);
}

void SimDesktop::FocusMoved() {
  FocusCaretEvent event;
  event.kind = FocusCaretEvent::Kind::Focus;
  event.window = foreground;
  const auto it = windows_.find(foreground);
  if (it != windows_.end()) event.where[0] = it->second.focusedField;
  event.time = tick;
  NotifyFocusCaret(event);
}

void SimDesktop::CloseWindow(WindowHandle window) {
  windows_.erase(window);
  if (foreground == window) Focus(0);
}

void SimDesktop::Focus(WindowHandle window) {
  const bool changed = window != foreground;
  foreground = window;
  if (!changed) return;
  Tell(DesktopEvent::ForegroundChanged);
  FocusMoved();
}

// The program hears of the desktop on its hook thread.
void SimDesktop::Tell(DesktopEvent event) {
  if (desktopHandler_ == nullptr) return;
  const Thread previous = thread_;
  thread_ = Thread::Hook;
  ++callsIntoProgram_;
  try {
    desktopHandler_(event);
  } catch (...) {
    --callsIntoProgram_;
    thread_ = previous;
    throw;
  }
  --callsIntoProgram_;
  thread_ = previous;
}

void SimDesktop::EnterSecureDesktop(bool locksSession) {
  secureDesktop_ = true;
  if (locksSession) {
    sessionLocked_ = true;
    Tell(DesktopEvent::SessionLocked);
  }
  Tell(DesktopEvent::DesktopSwitched);
}

void SimDesktop::LeaveSecureDesktop() {
  secureDesktop_ = false;
  Tell(DesktopEvent::DesktopSwitched);
  if (sessionLocked_) {
    sessionLocked_ = false;
    Tell(DesktopEvent::SessionUnlocked);
  }
}

bool SimDesktop::ElevatedForeground() const {
  const auto it = windows_.find(foreground);
  return it != windows_.end() && it->second.kind.elevated;
}

bool SimDesktop::WindowAboveProgram(WindowHandle window) {
  const auto it = windows_.find(window);
  return it != windows_.end() && it->second.kind.elevated;
}

Text SimDesktop::WindowClassName(WindowHandle window) {
  const auto it = windows_.find(window);
  return it == windows_.end() ? Text() : it->second.kind.className;
}

Text SimDesktop::WindowProcessName(WindowHandle window) {
  const auto it = windows_.find(window);
  return it == windows_.end() ? Text() : it->second.kind.processName;
}

// Blind while another desktop or a program above ours has the keyboard.
bool SimDesktop::KeyDownNow(std::uint32_t vk) {
  if (secureDesktop_ || ElevatedForeground()) return false;
  return (keyState[vk & 0xFF] & 0x80) != 0;
}

// The foreground window's thread reads its messages at once; the program
// cannot attach to a thread on another desktop or of an elevated program,
// and then reads its own, stale state.
bool SimDesktop::ForegroundKeyToggled(std::uint32_t vk) {
  if (secureDesktop_ || ElevatedForeground() || foreground == 0) {
    return (programThreadState[vk & 0xFF] & 0x01) != 0;
  }
  return (keyState[vk & 0xFF] & 0x01) != 0;
}

const Text& SimDesktop::WindowText(WindowHandle window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? NoText : it->second.text;
}

void SimDesktop::SetWindowText(WindowHandle window, const Text& text) {
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  it->second.text = text;
  it->second.caret = text.size();
}

std::size_t SimDesktop::Caret(WindowHandle window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.caret;
}

void SimDesktop::CallMouseHook(bool buttonDown) {
  lastInputTick = tick;
  RunDueWork();
  if (mouseHook_ != nullptr) {
    const Thread previous = thread_;
    thread_ = Thread::Hook;
    ++callsIntoProgram_;
    const std::uint32_t start = tick;
    try {
      mouseHook_(buttonDown);
    } catch (...) {
      --callsIntoProgram_;
      thread_ = previous;
      throw;
    }
    --callsIntoProgram_;
    thread_ = previous;
    longestHookCallMs = std::max(longestHookCallMs, tick - start);
  }
}

void SimDesktop::Click(WindowHandle window, std::size_t position) {
  CallMouseHook(true);
  const auto it = windows_.find(window);
  if (it != windows_.end()) {
    Focus(window);
    it->second.caret = std::min(position, it->second.text.size());
    CaretMoved(window);
  }
  RunDueWork();
}

void SimDesktop::ClickOtherButton() {
  CallMouseHook(true);
  RunDueWork();
}

void SimDesktop::MoveMouse() {
  CallMouseHook(false);
  RunDueWork();
}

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

void SimDesktop::PostToHookThread(Work work) {
  hookWork_.push_back({std::move(work), std::nullopt});
  // An idle hook thread takes it at once; otherwise after the running call.
  if (Idle() && thread_ == Thread::Window) RunDueWork();
}

void SimDesktop::PostToWindowThread(Work work) { windowWork_.push_back(std::move(work)); }

void SimDesktop::RunPosted() { RunDueWork(); }

void SimDesktop::RunOn(Thread thread, const Work& work) {
  const Thread previous = thread_;
  thread_ = thread;
  const std::uint32_t start = tick;
  try {
    work();
  } catch (...) {
    thread_ = previous;
    throw;
  }
  thread_ = previous;
  if (thread == Thread::Hook) {
    // Work on the hook thread delays the next hook call as much as a hook
    // call's own time would.
    longestHookCallMs = std::max(longestHookCallMs, tick - start);
    // What it injected comes back through the hook once it has returned.
    if (!queue_.empty()) Dispatch();
  }
}

// The hook thread first: it answers the system's calls, and its work is short.
void SimDesktop::RunDueWork() {
  if (!Idle()) return;
  running_ = true;
  try {
    for (;;) {
      if (!hookWork_.empty()) {
        const HookThreadItem item = std::move(hookWork_.front());
        hookWork_.pop_front();
        const FocusCaretHandler handler = focusCaretHook_;
        if (item.event && handler != nullptr) {
          RunOn(Thread::Hook, [handler, &item] { handler(*item.event); });
        } else if (item.work) {
          RunOn(Thread::Hook, item.work);
        }
      } else if (!windowWork_.empty()) {
        const Work work = std::move(windowWork_.front());
        windowWork_.pop_front();
        RunOn(Thread::Window, work);
      } else if (scheduled_ && scheduled_->due <= tick) {
        const Work work = std::move(scheduled_->work);
        scheduled_.reset();
        if (work) RunOn(Thread::Window, work);
      } else if (!managerReadsDue_.empty() && managerReadsDue_.front() <= tick) {
        managerReadsDue_.pop_front();
        ManagerReads();
      } else {
        break;
      }
    }
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
}

std::optional<std::uint32_t> SimDesktop::NextDue() const {
  std::optional<std::uint32_t> due;
  if (scheduled_) due = scheduled_->due;
  if (!managerReadsDue_.empty() && (!due || managerReadsDue_.front() < *due)) {
    due = managerReadsDue_.front();
  }
  return due;
}

void SimDesktop::Wait(std::uint32_t milliseconds) {
  const std::uint32_t end = tick + milliseconds;
  RunDueWork();
  for (auto due = NextDue(); due && *due <= end; due = NextDue()) {
    tick = std::max(tick, *due);
    RunDueWork();
    if (NextDue() == due && *due <= tick) break;  // nothing could run
  }
  tick = std::max(tick, end);
  RunDueWork();
}

void SimDesktop::ScheduleClipboardWork(std::uint32_t milliseconds, Work work) {
  scheduled_ = ScheduledWork{tick + milliseconds, std::move(work)};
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

bool SimDesktop::RequestPromise(std::uint32_t process) {
  if (!clipboardTextPromised || !clipboardRequest_) return false;
  // The system asks the program's clipboard window, on the window thread,
  // while the reader holds the clipboard open.
  const Thread previous = thread_;
  thread_ = Thread::Window;
  ++callsIntoProgram_;
  bool render = false;
  try {
    render = clipboardRequest_(process);
  } catch (...) {
    --callsIntoProgram_;
    thread_ = previous;
    throw;
  }
  --callsIntoProgram_;
  thread_ = previous;
  if (!render) return false;
  clipboard = clipboardPromise;
  clipboardHasText = true;
  clipboardTextPromised = false;
  ++clipboardRenders;
  if (clipboardHeldAfterRender != 0) clipboardHeldUntil = tick + clipboardHeldAfterRender;
  return true;
}

void SimDesktop::ManagerReads() {
  ClipboardReader& reader = *clipboardManager;
  const bool marked = std::any_of(clipboardOther.begin(), clipboardOther.end(),
                                  [](const ClipboardItem& item) { return IsMarker(item.format); });
  if ((marked && reader.honoursMarkers) || ClipboardHeld()) return;
  RequestPromise(reader.process);
  reader.texts.push_back(clipboardHasText ? clipboard : Text());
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
    if (down) field->text.insert(field->caret++, 1, static_cast<char16_t>(event.scanCode));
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
    if (clipboardHasText) {
      field->text.insert(field->caret, clipboard);
      field->caret += clipboard.size();
    }
    return;
  }
  if (field->kind.erasesClusters && event.vkCode == VkBack && !ctrl) {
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
    field->text.insert(field->caret++, 1, u'\n');
  } else if (units[0] >= 0x20 || units[0] == u'\t') {
    field->text.insert(field->caret++, 1, static_cast<char16_t>(units[0]));
  }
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
// start of the word before the caret, spaces behind it included.
void SimDesktop::Edit(Field& field, std::uint32_t vk, bool ctrl) {
  Text& text = field.text;
  std::size_t& caret = field.caret;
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

namespace {

std::vector<std::uint8_t> TextBytes(const Text& text) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : text + u'\0') {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

Text BytesText(const std::vector<std::uint8_t>& bytes) {
  Text text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace

bool SimDesktop::ClipboardHeld() const {
  return clipboardHold != ClipboardHold::None || tick < clipboardHeldUntil;
}

void SimDesktop::OpenClipboard() {
  if (thread_ == Thread::Hook) ++clipboardCallsOnHookThread;
  ++clipboardOpens;
  if (!ClipboardHeld()) return;
  if (clipboardHold == ClipboardHold::Once) clipboardHold = ClipboardHold::None;
  throw OsError("Cannot open clipboard: Access denied.");
}

void SimDesktop::ClearClipboard() {
  clipboard.clear();
  clipboardHasText = false;
  clipboardOther.clear();
  clipboardTextPromised = false;
  clipboardPromise.clear();
  clipboardRequest_ = nullptr;
  clipboardSlowOwner.reset();
}

void SimDesktop::AddProgramMarkers() {
  const std::vector<std::uint8_t> zero(4, 0);
  clipboardOther.push_back({SimCfExcludeFromMonitors, zero});
  clipboardOther.push_back({SimCfCanIncludeInHistory, zero});
  clipboardOther.push_back({SimCfCanUploadToCloud, zero});
  clipboardOther.push_back({SimCfClipboardViewerIgnore, zero});
  clipboardOwnedByProgram = true;
}

void SimDesktop::ClipboardChanged() {
  ++clipboardSequence;
  const bool excluded =
      std::any_of(clipboardOther.begin(), clipboardOther.end(),
                  [](const ClipboardItem& item) { return IsMarker(item.format); });
  if (!excluded) clipboardHistory.push_back(ClipboardNow());
  if (clipboardManager) managerReadsDue_.push_back(tick + clipboardManager->delayMs);
}

ClipboardContent SimDesktop::ClipboardNow() const {
  ClipboardContent content;
  if (clipboardHasText) content.push_back({CfUnicodeText, TextBytes(clipboard)});
  content.insert(content.end(), clipboardOther.begin(), clipboardOther.end());
  return content;
}

void SimDesktop::Copy(const ClipboardContent& content, std::optional<SlowClipboardOwner> owner) {
  ClearClipboard();
  clipboardOwnedByProgram = false;
  for (const ClipboardItem& item : content) {
    if (item.format == CfUnicodeText) {
      clipboard = BytesText(item.bytes);
      clipboardHasText = true;
    } else {
      clipboardOther.push_back(item);
    }
  }
  ClipboardChanged();
  clipboardSlowOwner = owner;
}

void SimDesktop::CopyText(const Text& text) { Copy({{CfUnicodeText, TextBytes(text)}}); }

Text SimDesktop::ReadClipboardText() {
  OpenClipboard();
  if (clipboardTextPromised) return RequestPromise(0) ? clipboard : Text();
  if (clipboardSlowOwner && clipboardHasText) {
    tick += clipboardSlowOwner->rendersNever ? RenderTimeoutMs : clipboardSlowOwner->renderMs;
    if (clipboardSlowOwner->rendersNever) return Text();
  }
  return clipboardHasText ? clipboard : Text();
}

void SimDesktop::WriteClipboardText(const Text& text) {
  OpenClipboard();
  ClearClipboard();
  clipboard = text;
  clipboardHasText = true;
  AddProgramMarkers();
  ClipboardChanged();
}

// Each format of a slow owner costs its render time; one that never comes
// costs the system's time-out, and the formats after it are not asked for.
ClipboardContent SimDesktop::ReadClipboard() {
  OpenClipboard();
  ClipboardContent content;
  for (ClipboardItem& item : ClipboardNow()) {
    if (IsMarker(item.format)) continue;
    if (clipboardSlowOwner) {
      if (clipboardSlowOwner->rendersNever) {
        tick += RenderTimeoutMs;
        return content;
      }
      tick += clipboardSlowOwner->renderMs;
    }
    content.push_back(std::move(item));
  }
  clipboardSlowOwner.reset();  // all rendered now
  return content;
}

void SimDesktop::WriteClipboard(const ClipboardContent& content) {
  OpenClipboard();
  ClearClipboard();
  for (const ClipboardItem& item : content) {
    if (item.format == CfUnicodeText) {
      clipboard = BytesText(item.bytes);
      clipboardHasText = true;
    } else if (!IsMarker(item.format)) {
      clipboardOther.push_back(item);
    }
  }
  AddProgramMarkers();
  ClipboardChanged();
}

void SimDesktop::OfferClipboardText(const Text& text, RenderRequest request) {
  OpenClipboard();
  ClearClipboard();
  clipboardTextPromised = true;
  clipboardPromise = text;
  clipboardRequest_ = std::move(request);
  AddProgramMarkers();
  ClipboardChanged();
}

void SimDesktop::MessageBeep(std::uint32_t type) { beeps.push_back(type); }

void SimDesktop::Sleep(std::uint32_t milliseconds) {
  tick += milliseconds;
  sleptMs += milliseconds;
}

void SimDesktop::ShowMessage(const Text& text, const Text& caption) {
  messages.emplace_back(text, caption);
}

bool SimDesktop::Writable(const Text& folder) const {
  return folders.count(folder) != 0 && readOnlyFolders.count(folder) == 0;
}

bool SimDesktop::FileExists(const Text& path) { return files.count(path) != 0; }

void SimDesktop::CreateFolder(const Text& path) {
  if (folders.count(path) != 0) return;
  if (files.count(path) != 0 || !Writable(ParentFolder(path))) {
    throw OsError("Cannot create folder: Access denied.");
  }
  folders.insert(path);
}

std::vector<std::uint8_t> SimDesktop::ReadFileBytes(const Text& path, std::size_t maxBytes) {
  const auto file = files.find(path);
  if (file == files.end()) throw OsError("File not found.");
  if (fileFaults.openFails) throw OsError("Cannot open file: Access denied.");
  if (fileFaults.readFails) throw OsError("Cannot read file: The device is not ready.");
  std::size_t count = std::min(maxBytes, file->second.size());
  if (fileFaults.readStopsAfter) count = std::min(count, *fileFaults.readStopsAfter);
  return {file->second.begin(), file->second.begin() + static_cast<std::ptrdiff_t>(count)};
}

void SimDesktop::WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) {
  if (!Writable(ParentFolder(path)) || folders.count(path) != 0 || fileFaults.writeFails) {
    throw OsError("Cannot create file: Access denied.");
  }
  files[path] = bytes;
}

bool SimDesktop::DeleteFileAt(const Text& path) {
  if (fileFaults.deleteFails || !Writable(ParentFolder(path))) return false;
  return files.erase(path) != 0;
}

void SimDesktop::SetTrayIcon(const Text& iconFile) {
  if (iconFiles.count(iconFile) == 0) throw OsError("Cannot open icon file.");
  trayIcon = iconFile;
  ++trayIconLoads;
}

HelperWindowId SimDesktop::CreateHelperWindow() {
  const HelperWindowId id = nextHelper_++;
  helperWindows[id] = SimHelperWindow{true, false, HelperDesignText, {}};
  return id;
}

HelperWindowId SimDesktop::OpenSplashHelperWindow() {
  const HelperWindowId id = nextHelper_++;
  helperWindows[id] = SimHelperWindow{false, true, HelperDesignText, {}};
  return id;
}

void SimDesktop::DestroyHelperWindow(HelperWindowId window) { helperWindows.erase(window); }

bool SimDesktop::HelperWindowExists(HelperWindowId window) {
  return helperWindows.count(window) != 0;
}

bool SimDesktop::HelperWindowVisible(HelperWindowId window) {
  const auto it = helperWindows.find(window);
  return it != helperWindows.end() && it->second.visible;
}

void SimDesktop::SetHelperWindowText(HelperWindowId window, const Text& text) {
  if (helperLabelFails) throw OsError("Cannot set the helper window's text.");
  const auto it = helperWindows.find(window);
  if (it != helperWindows.end()) it->second.label = text;
}

void SimDesktop::ShowCandidates(HelperWindowId window, const CandidateList& list) {
  const auto it = helperWindows.find(window);
  if (it != helperWindows.end()) it->second.candidates = list;
}

}  // namespace tivolen::sim
