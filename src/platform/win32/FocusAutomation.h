// UI Automation's word on the focused element, read on a thread of its own:
// a provider answers through its program's message loop, so a busy or hung
// program would hold up whoever asks. The hook thread only posts its
// question here and gets the answer as posted work.
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace tivolen::win32 {

class FocusAutomation {
 public:
  using Answer = std::function<void(bool password)>;
  using Deliver = std::function<void(Answer answer, bool password)>;

  // deliver hands an answer to the thread that asked (the hook thread).
  explicit FocusAutomation(Deliver deliver);
  // Stops the thread; one still waiting for a program is left to end with
  // the process.
  ~FocusAutomation();
  FocusAutomation(const FocusAutomation&) = delete;
  FocusAutomation& operator=(const FocusAutomation&) = delete;

  // Whether the focused element is a password field (UIA_IsPasswordPropertyId).
  // A question asked while another is out replaces any still waiting.
  void Ask(Answer answer);
  void Stop();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace tivolen::win32
