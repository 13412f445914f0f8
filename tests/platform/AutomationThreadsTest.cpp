// The workers that ask UI Automation, on real threads, with what the COM
// client would do played by an asker that answers at once, or never until
// the test lets it. Waits are for an outcome, never for a time: each gives
// up only after far longer than any outcome needs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/AutomationThreads.h"

namespace tivolen {
namespace {

constexpr auto GiveUp = std::chrono::seconds(20);

// The focused program as the askers find it, and what the test sees.
struct Desktop {
  std::mutex mutex;
  std::condition_variable changed;
  bool focusHangs = false;    // the focused program never answers...
  bool hangReleased = false;  // ...until the test ends
  bool focusPassword = false;
  int callsOut = 0;
  std::vector<bool> answers;
  // Threads that made, used and destroyed an asker (each must be one).
  std::set<std::thread::id> madeOn, askedOn, destroyedOn;
  int askers = 0;

  template <typename Condition>
  bool WaitFor(Condition condition) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, GiveUp, condition);
  }
  void Release() {
    const std::lock_guard<std::mutex> lock(mutex);
    hangReleased = true;
    changed.notify_all();
  }
};

class FakeAsker final : public AutomationThreads::Asker {
 public:
  explicit FakeAsker(Desktop& desk) : desk_(desk) {
    const std::lock_guard<std::mutex> lock(desk_.mutex);
    desk_.madeOn.insert(std::this_thread::get_id());
    ++desk_.askers;
  }
  ~FakeAsker() override {
    const std::lock_guard<std::mutex> lock(desk_.mutex);
    desk_.destroyedOn.insert(std::this_thread::get_id());
    --desk_.askers;
    desk_.changed.notify_all();
  }
  FakeAsker(const FakeAsker&) = delete;
  FakeAsker& operator=(const FakeAsker&) = delete;

  bool FocusIsPassword() override {
    std::unique_lock<std::mutex> lock(desk_.mutex);
    desk_.askedOn.insert(std::this_thread::get_id());
    ++desk_.callsOut;
    desk_.changed.notify_all();
    if (desk_.focusHangs) desk_.changed.wait(lock, [&] { return desk_.hangReleased; });
    --desk_.callsOut;
    return desk_.focusPassword;
  }

 private:
  Desktop& desk_;
};

class AutomationThreadsTest : public ::testing::Test {
 protected:
  // A short time-out: nothing here waits for it unless a worker is stuck.
  static constexpr std::uint32_t StuckMs = 50;

  void TearDown() override {
    threads.Stop();
    desk.Release();
    // Every asker, the stuck ones' too, goes once its call returns.
    EXPECT_TRUE(desk.WaitFor([&] { return desk.askers == 0; }));
  }

  void Focus(bool hangs, bool password) {
    const std::lock_guard<std::mutex> lock(desk.mutex);
    desk.focusHangs = hangs;
    desk.focusPassword = password;
  }

  Desktop desk;
  AutomationThreads threads{
      [this] { return std::make_unique<FakeAsker>(desk); },
      [this](const AutomationThreads::Answer& answer, bool password) { answer(password); },
      StuckMs};

  AutomationThreads::Answer Record() {
    return [this](bool password) {
      // Called with the workers' lock held: the desktop's lock is always
      // taken after it, never before.
      const std::lock_guard<std::mutex> lock(desk.mutex);
      desk.answers.push_back(password);
      desk.changed.notify_all();
    };
  }
};

TEST_F(AutomationThreadsTest, AProgramThatNeverAnswersDoesNotChangeTheAnswerForTheNextField) {
  Focus(true, false);
  threads.Ask(Record());
  ASSERT_TRUE(desk.WaitFor([&] { return desk.callsOut == 1; }));
  // The focus moves on to a password field; the worker is still stuck.
  Focus(false, true);
  threads.Ask(Record());
  ASSERT_TRUE(desk.WaitFor([&] { return !desk.answers.empty(); }));
  EXPECT_EQ(desk.answers, std::vector<bool>{true});
  EXPECT_EQ(threads.WorkersLeftBehind(), 1u);
  // Each worker's client belongs to its own thread.
  const std::lock_guard<std::mutex> lock(desk.mutex);
  EXPECT_EQ(desk.madeOn.size(), 2u);
  EXPECT_EQ(desk.askedOn, desk.madeOn);
}

TEST_F(AutomationThreadsTest, TheStuckWorkersLateAnswerIsNotDelivered) {
  Focus(true, true);
  threads.Ask(Record());
  ASSERT_TRUE(desk.WaitFor([&] { return desk.callsOut == 1; }));
  Focus(false, false);
  threads.Ask(Record());
  ASSERT_TRUE(desk.WaitFor([&] { return desk.answers.size() == 1; }));
  desk.Release();
  ASSERT_TRUE(desk.WaitFor([&] { return desk.askers == 1; })) << "the stuck worker has ended";
  {
    const std::lock_guard<std::mutex> lock(desk.mutex);
    EXPECT_EQ(desk.answers, std::vector<bool>{false});
    EXPECT_EQ(desk.destroyedOn.size(), 1u);
    EXPECT_EQ(desk.madeOn.count(*desk.destroyedOn.begin()), 1u);
  }
  EXPECT_EQ(threads.WorkersLeftBehind(), 0u);
}

TEST_F(AutomationThreadsTest, NothingIsDeliveredOnceStopped) {
  Focus(true, true);
  threads.Ask(Record());
  ASSERT_TRUE(desk.WaitFor([&] { return desk.callsOut == 1; }));
  // It returns although a worker waits for a program.
  threads.Stop();
  desk.Release();
  ASSERT_TRUE(desk.WaitFor([&] { return desk.askers == 0; }));
  threads.Ask(Record());
  const std::lock_guard<std::mutex> lock(desk.mutex);
  EXPECT_TRUE(desk.answers.empty());
}

}  // namespace
}  // namespace tivolen
