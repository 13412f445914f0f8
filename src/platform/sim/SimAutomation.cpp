// What the program reads of the focused field: the password style of an
// edit control, and what UI Automation says, asked by the program's own
// choice of workers (AutomationWorkers) against programs that answer at
// once, late or never.
#include <algorithm>

#include "platform/sim/SimDesktop.h"

namespace tivolen::sim {

bool SimDesktop::FocusIsPassword() {
  const auto it = windows_.find(foreground);
  return it != windows_.end() && it->second.kind.password;
}

void SimDesktop::AskFocusIsPassword(std::function<void(bool password)> answer) {
  ++automationQuestions;
  automationAnswer_ = std::move(answer);
  if (const auto start = automationWorkers_.Ask(tick)) BeginAutomationCall(*start);
  if (Idle() && thread_ == Thread::Window) RunDueWork();
}

void SimDesktop::BeginAutomationCall(const AutomationWorkers::Start& start) {
  AutomationCall call;
  call.worker = start.worker;
  const auto it = windows_.find(foreground);
  if (it == windows_.end()) {
    call.due = tick;  // the desktop itself answers
  } else if (it->second.kind.automationHangs) {
    if (automationTimeouts) call.due = tick + AutomationTimeoutMs;
  } else {
    call.due = tick + it->second.kind.automationAnswerMs;
    call.password = it->second.kind.automationPasswords.count(it->second.focusedField) != 0;
  }
  automationCalls_.push_back(call);
}

bool SimDesktop::RunDueAutomation() {
  const auto due =
      std::find_if(automationCalls_.begin(), automationCalls_.end(),
                   [this](const AutomationCall& call) { return call.due && *call.due <= tick; });
  if (due == automationCalls_.end()) {
    const auto fresh = automationWorkers_.Tick(tick);
    if (fresh) BeginAutomationCall(*fresh);
    return fresh.has_value();
  }
  const AutomationCall call = *due;
  automationCalls_.erase(due);
  const AutomationWorkers::Done done = automationWorkers_.Finished(call.worker, tick);
  // Through the hook thread's message loop, as the program's workers post it.
  if (done.counts && automationAnswer_) {
    PostToHookThread([answer = automationAnswer_, password = call.password] { answer(password); });
  }
  if (done.next) BeginAutomationCall(*done.next);
  return true;
}

}  // namespace tivolen::sim
