#include "platform/AutomationThreads.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace tivolen {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto StopWait = std::chrono::milliseconds(200);

}  // namespace

// Everything the threads use: they hold it, not the object, and may outlive
// it. One mutex guards it all.
struct AutomationThreads::Shared : std::enable_shared_from_this<Shared> {
  std::mutex mutex;
  std::condition_variable wake;
  AutomationWorkers workers;
  // A question handed to a worker and not taken yet.
  std::map<AutomationWorkers::Worker, AutomationWorkers::Question> toAsk;
  Answer latestAnswer;
  MakeAsker makeAsker;
  Deliver deliver;
  bool stopping = false;
  bool watching = false;
  int running = 0;  // threads started and not ended
  const Clock::time_point epoch = Clock::now();

  Shared(MakeAsker make, Deliver give, std::uint32_t stuckMs)
      : workers(stuckMs), makeAsker(std::move(make)), deliver(std::move(give)) {}

  std::uint32_t Now() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - epoch).count());
  }

  // Starts a thread that holds this state. Under the lock. A thread the
  // system cannot start leaves its question unanswered: a worker that never
  // answers, given up in time like any other.
  template <typename Run>
  void StartThread(Run run) {
    try {
      std::thread([self = shared_from_this(), run] { run(*self); }).detach();
      ++running;
    } catch (const std::system_error&) {
    }
  }

  // Hands a question to a worker, starting it when it is fresh. Under the lock.
  void Begin(const AutomationWorkers::Start& start) {
    toAsk[start.worker] = start.question;
    if (start.fresh) StartThread([worker = start.worker](Shared& self) { self.Work(worker); });
    wake.notify_all();
  }

  void Work(AutomationWorkers::Worker me) {
    std::unique_ptr<Asker> asker;
    try {
      asker = makeAsker();
    } catch (...) {
      // Without a client, every answer is that it cannot tell.
    }
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || toAsk.count(me) != 0; });
      if (stopping) break;
      toAsk.erase(me);
      lock.unlock();
      bool password = false;
      try {
        password = asker != nullptr && asker->FocusIsPassword();
      } catch (...) {
        password = false;
      }
      lock.lock();
      if (stopping) break;
      const AutomationWorkers::Done done = workers.Finished(me, Now());
      if (done.counts) deliver(latestAnswer, password);
      if (done.ends) break;
      if (done.next) toAsk[me] = done.next->question;
    }
    lock.unlock();
    asker.reset();  // on the thread that made it
    lock.lock();
    Ended();
  }

  // Gives a question waiting behind a stuck worker to a fresh one when the
  // stuck one's time is up.
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
      const std::optional<std::uint32_t> check = workers.NextCheck();
      if (!check) {
        wake.wait(lock);
        continue;
      }
      const auto remaining = static_cast<std::int32_t>(*check - Now());
      if (remaining > 0) {
        wake.wait_for(lock, std::chrono::milliseconds(remaining));
        continue;
      }
      if (const auto start = workers.Tick(Now())) Begin(*start);
    }
    Ended();
  }

  void Ended() {
    --running;
    wake.notify_all();
  }
};

AutomationThreads::AutomationThreads(MakeAsker makeAsker, Deliver deliver, std::uint32_t stuckMs)
    : shared_(std::make_shared<Shared>(std::move(makeAsker), std::move(deliver), stuckMs)) {}

AutomationThreads::~AutomationThreads() { Stop(); }

void AutomationThreads::Ask(Answer answer) {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->stopping) return;
  shared_->latestAnswer = std::move(answer);
  if (!shared_->watching) {
    shared_->watching = true;
    shared_->StartThread([](Shared& self) { self.Watch(); });
  }
  if (const auto start = shared_->workers.Ask(shared_->Now())) shared_->Begin(*start);
  // The watcher has a new time to wait for.
  shared_->wake.notify_all();
}

void AutomationThreads::Stop() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->stopping = true;
  shared_->toAsk.clear();
  shared_->wake.notify_all();
  // A program that never answers would keep the program's end waiting.
  shared_->wake.wait_for(lock, StopWait, [&] { return shared_->running == 0; });
}

std::size_t AutomationThreads::WorkersLeftBehind() const {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->workers.LeftBehind();
}

}  // namespace tivolen
