// Who asks UI Automation the program's questions about the focus, and when
// a worker is given up. A question is answered through the focused
// program's message loop: one that hangs, or a browser slow to build its
// accessibility tree, keeps the call waiting. The client's time-outs bound
// most calls; a call past them has its worker left behind, and the next
// question goes to a fresh one, so that one program never decides the
// answer for the fields focused after it.
//
// Only the decisions are kept here, with no thread and no clock of its own:
// the program's worker threads (AutomationThreads) and the simulated desktop
// both drive it, with the time they keep. A plain value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace tivolen {

// The time-outs the program gives UI Automation's client, each of them: for
// connecting to the focused program, and for one request (Windows' own are
// 2 and 20 seconds).
inline constexpr std::uint32_t AutomationTimeoutMs = 500;
// A call that has not returned this long after it began is stuck: the
// client's time-outs did not hold, or the client has none.
inline constexpr std::uint32_t AutomationStuckMs = 2 * AutomationTimeoutMs;
// Workers left behind that may still be waiting at once; past that, a
// question waits for the current worker.
inline constexpr std::size_t MaxWorkersLeftBehind = 4;

class AutomationWorkers {
 public:
  using Worker = std::uint32_t;
  using Question = std::uint64_t;

  // A worker is to ask a question now; a fresh worker is to be started first.
  struct Start {
    Worker worker = 0;
    Question question = 0;
    bool fresh = false;
  };
  // A worker's call has returned.
  struct Done {
    // Its answer is to the latest question, and it was not left behind.
    bool counts = false;
    // The question it asks next.
    std::optional<Start> next;
    // The worker has nothing more to do: its thread ends.
    bool ends = false;
  };

  explicit AutomationWorkers(std::uint32_t stuckMs = AutomationStuckMs) : stuckMs_(stuckMs) {}

  // A new question at now (a tick in milliseconds); a question still waiting
  // is dropped for it. The worker to ask it, when one can at once.
  std::optional<Start> Ask(std::uint32_t now);
  // The call of a worker has returned at now.
  Done Finished(Worker worker, std::uint32_t now);
  // Time has passed: a question waiting behind a stuck worker goes to a
  // fresh one.
  std::optional<Start> Tick(std::uint32_t now);
  // When Tick has something to do, if ever (until the next call).
  std::optional<std::uint32_t> NextCheck() const;

  // The latest question, and the workers left behind that have not returned.
  Question Latest() const { return latest_; }
  std::size_t LeftBehind() const { return leftBehind_; }

 private:
  struct Busy {
    Question question = 0;
    std::uint32_t since = 0;
    bool leftBehind = false;
  };
  std::optional<Start> LeaveCurrentBehind(Question question, std::uint32_t now);
  bool Stuck(std::uint32_t now) const;

  std::uint32_t stuckMs_;
  Question latest_ = 0;
  std::optional<Question> waiting_;
  std::optional<Worker> current_;
  Worker nextWorker_ = 1;
  // Every worker with a call out, the current one's among them.
  std::map<Worker, Busy> busy_;
  std::size_t leftBehind_ = 0;
};

}  // namespace tivolen
