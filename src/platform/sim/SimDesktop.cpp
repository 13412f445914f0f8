// The simulated desktop: its windows, focus and desktops, the mouse, and the
// two threads of the program with the work posted to them.
#include "platform/sim/SimDesktop.h"

#include <algorithm>

namespace tivolen::sim {

namespace {

const Text NoText;

}  // namespace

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
  it->second.caret -= it->second.selected;
  it->second.text.erase(it->second.caret, it->second.selected);
  it->second.selected = 0;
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
  it->second.selected = 0;
  FocusMoved();
  CaretMoved(window);
  RunDueWork();
}

void SimDesktop::AnnounceFocusAgain() {
  FocusMoved();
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
  if (it != windows_.end()) event.where[0] = event.child = it->second.focusedField;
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
  const ProgramCall call(*this, Thread::Hook);
  desktopHandler_(event);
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
  it->second.selected = 0;
  it->second.completionFor.reset();
}

std::size_t SimDesktop::Caret(WindowHandle window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.caret;
}

void SimDesktop::CallMouseHook(bool buttonDown) {
  lastInputTick = tick;
  RunDueWork();
  if (mouseHook_ != nullptr) {
    const std::uint32_t start = tick;
    {
      const ProgramCall call(*this, Thread::Hook);
      mouseHook_(buttonDown);
    }
    longestHookCallMs = std::max(longestHookCallMs, tick - start);
  }
}

void SimDesktop::Click(WindowHandle window, std::size_t position) {
  CallMouseHook(true);
  const auto it = windows_.find(window);
  if (it != windows_.end()) {
    Focus(window);
    it->second.caret = std::min(position, it->second.text.size());
    it->second.selected = 0;
    it->second.completionFor.reset();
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
  // The windows' programs get to their messages too.
  SettleCompletions();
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
      } else if (const auto ping =
                     std::find_if(pings_.begin(), pings_.end(),
                                  [this](const auto& waiting) { return Answers(waiting.first); });
                 ping != pings_.end()) {
        const Work work = std::move(ping->second);
        pings_.erase(ping);
        if (work) RunOn(Thread::Window, work);
      } else if (RunDueAutomation()) {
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
  std::optional<std::uint32_t> automation = automationWorkers_.NextCheck();
  for (const AutomationCall& call : automationCalls_) {
    if (call.due && (!automation || *call.due < *automation)) automation = call.due;
  }
  if (automation && (!due || *automation < *due)) due = automation;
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

void SimDesktop::PingWindow(WindowHandle window, Work answered) {
  pings_.emplace_back(window, std::move(answered));
}

bool SimDesktop::Answers(WindowHandle window) const {
  if (windows_.count(window) == 0) return true;  // SendMessageCallback fails: answered at once
  return !windowLags && hungWindows.count(window) == 0;
}

void SimDesktop::MessageBeep(std::uint32_t type) { beeps.push_back(type); }

void SimDesktop::Sleep(std::uint32_t milliseconds) {
  tick += milliseconds;
  sleptMs += milliseconds;
}

void SimDesktop::ShowMessage(const Text& text, const Text& caption) {
  messages.emplace_back(text, caption);
}

}  // namespace tivolen::sim
