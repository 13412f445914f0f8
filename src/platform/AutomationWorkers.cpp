#include "platform/AutomationWorkers.h"

namespace tivolen {

std::optional<AutomationWorkers::Start> AutomationWorkers::Ask(std::uint32_t now) {
  const Question question = ++latest_;
  waiting_.reset();
  if (!current_) {
    current_ = nextWorker_++;
    busy_[*current_] = Busy{question, now};
    return Start{*current_, question, true};
  }
  if (busy_.count(*current_) == 0) {
    busy_[*current_] = Busy{question, now};
    return Start{*current_, question, false};
  }
  if (Stuck(now)) return LeaveCurrentBehind(question, now);
  waiting_ = question;
  return std::nullopt;
}

AutomationWorkers::Done AutomationWorkers::Finished(Worker worker, std::uint32_t now) {
  const auto it = busy_.find(worker);
  if (it == busy_.end()) return Done{false, std::nullopt, true};
  const Busy call = it->second;
  busy_.erase(it);
  if (call.leftBehind) {
    --leftBehind_;
    return Done{false, std::nullopt, true};
  }
  Done done;
  done.counts = call.question == latest_;
  if (waiting_) {
    busy_[worker] = Busy{*waiting_, now};
    done.next = Start{worker, *waiting_, false};
    waiting_.reset();
  }
  return done;
}

std::optional<AutomationWorkers::Start> AutomationWorkers::Tick(std::uint32_t now) {
  if (!waiting_ || !Stuck(now)) return std::nullopt;
  const Question question = *waiting_;
  waiting_.reset();
  return LeaveCurrentBehind(question, now);
}

std::optional<std::uint32_t> AutomationWorkers::NextCheck() const {
  if (!waiting_ || !current_ || leftBehind_ >= MaxWorkersLeftBehind) return std::nullopt;
  const auto it = busy_.find(*current_);
  if (it == busy_.end()) return std::nullopt;
  return it->second.since + stuckMs_;
}

bool AutomationWorkers::Stuck(std::uint32_t now) const {
  if (!current_ || leftBehind_ >= MaxWorkersLeftBehind) return false;
  const auto it = busy_.find(*current_);
  return it != busy_.end() && now - it->second.since >= stuckMs_;
}

std::optional<AutomationWorkers::Start> AutomationWorkers::LeaveCurrentBehind(Question question,
                                                                              std::uint32_t now) {
  busy_[*current_].leftBehind = true;
  ++leftBehind_;
  current_ = nextWorker_++;
  busy_[*current_] = Busy{question, now};
  return Start{*current_, question, true};
}

}  // namespace tivolen
