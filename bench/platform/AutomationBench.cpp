// What the program's own machinery adds to a question to UI Automation: the
// hand-over to a worker thread and the answer back, with an asker that
// answers at once (on Windows the focused program's answer comes on top).
// A question's wait counts against the quarter of a second in which a word
// begins as a password word.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/AutomationThreads.h"

namespace tivolen::bench {
namespace {

class InstantAsker final : public AutomationThreads::Asker {
 public:
  bool FocusIsPassword() override { return true; }
};

// Answers, counted as they are delivered.
struct Answers {
  std::mutex mutex;
  std::condition_variable came;
  int count = 0;

  void Add() {
    const std::lock_guard<std::mutex> lock(mutex);
    ++count;
    came.notify_all();
  }
  void WaitFor(int n) {
    std::unique_lock<std::mutex> lock(mutex);
    came.wait(lock, [&] { return count >= n; });
  }
};

AutomationThreads::Deliver Direct() {
  return [](const AutomationThreads::Answer& answer, bool password) { answer(password); };
}

// The worker is there and idle: the usual case, a focus change.
void QuestionToAnIdleWorker(benchmark::State& state) {
  Answers answers;
  AutomationThreads threads([] { return std::make_unique<InstantAsker>(); }, Direct());
  int asked = 0;
  for (auto _ : state) {
    threads.Ask([&](bool) { answers.Add(); });
    answers.WaitFor(++asked);
  }
}
BENCHMARK(QuestionToAnIdleWorker)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The first question, with no worker yet: the thread and its asker start.
void FirstQuestion(benchmark::State& state) {
  for (auto _ : state) {
    Answers answers;
    AutomationThreads threads([] { return std::make_unique<InstantAsker>(); }, Direct());
    threads.Ask([&](bool) { answers.Add(); });
    answers.WaitFor(1);
    state.PauseTiming();
    threads.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstQuestion)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivolen::bench

BENCHMARK_MAIN();
