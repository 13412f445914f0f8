// The program's questions to UI Automation, asked on worker threads of
// their own: a program answers through its own message loop, so whoever
// asks may wait for it. The hook thread only hands its question over and
// gets the answer back through deliver. AutomationWorkers decides which
// worker asks; a worker stuck past its time-out is left behind, to end
// whenever its call returns, and a fresh one asks the next question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AutomationWorkers.h"

namespace tivolen {

class AutomationThreads {
 public:
  // What asks UI Automation on one worker thread, made and destroyed on it
  // (a COM client belongs to the thread that set it up).
  class Asker {
   public:
    virtual ~Asker() = default;
    // Whether the element with the keyboard focus is a password field;
    // false when UI Automation cannot tell.
    virtual bool FocusIsPassword() = 0;
  };
  using MakeAsker = std::function<std::unique_ptr<Asker>()>;
  using Answer = std::function<void(bool password)>;
  // Hands an answer to the thread that asked; called with a lock held, so
  // it must only post.
  using Deliver = std::function<void(Answer answer, bool password)>;

  AutomationThreads(MakeAsker makeAsker, Deliver deliver,
                    std::uint32_t stuckMs = AutomationStuckMs);
  // Stops.
  ~AutomationThreads();
  AutomationThreads(const AutomationThreads&) = delete;
  AutomationThreads& operator=(const AutomationThreads&) = delete;

  // Asks whether the focused element is a password field. Only the latest
  // question is answered; one asked while a worker is out waits for it, or
  // goes to a fresh worker once that one is stuck.
  void Ask(Answer answer);
  // Nothing is delivered once it has returned. It waits a moment for the
  // threads to end; one still waiting for a program ends with the process.
  void Stop();

  // Workers left behind whose call has not returned yet.
  std::size_t WorkersLeftBehind() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tivolen
