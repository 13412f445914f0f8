// Which worker asks UI Automation, decided without threads or a clock: the
// program's worker threads and the simulated desktop both follow these
// decisions.
#include <gtest/gtest.h>

#include "platform/AutomationWorkers.h"

namespace tivolen {
namespace {

constexpr std::uint32_t Stuck = 1000;

TEST(AutomationWorkers, AQuestionAskedWhileAWorkerIsOutWaitsForIt) {
  AutomationWorkers workers(Stuck);
  const auto first = workers.Ask(0);
  ASSERT_TRUE(first && first->fresh);
  EXPECT_FALSE(workers.Ask(100));
  EXPECT_FALSE(workers.Ask(200)) << "the second question gave way to the third";
  const AutomationWorkers::Done done = workers.Finished(first->worker, 300);
  EXPECT_FALSE(done.counts) << "an answer to an older question";
  ASSERT_TRUE(done.next);
  EXPECT_EQ(done.next->worker, first->worker);
  EXPECT_FALSE(done.next->fresh);
  EXPECT_EQ(done.next->question, workers.Latest());
  EXPECT_TRUE(workers.Finished(first->worker, 310).counts);
  // Idle again: it takes the next question at once.
  const auto next = workers.Ask(400);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->worker, first->worker);
}

TEST(AutomationWorkers, AQuestionWaitingBehindAStuckWorkerGoesToAFreshOne) {
  AutomationWorkers workers(Stuck);
  const auto stuck = workers.Ask(0);
  EXPECT_FALSE(workers.Ask(100));
  EXPECT_EQ(workers.NextCheck(), std::optional<std::uint32_t>(Stuck));
  EXPECT_FALSE(workers.Tick(Stuck - 1));
  const auto fresh = workers.Tick(Stuck);
  ASSERT_TRUE(fresh && fresh->fresh);
  EXPECT_NE(fresh->worker, stuck->worker);
  EXPECT_EQ(workers.LeftBehind(), 1u);
  EXPECT_TRUE(workers.Finished(fresh->worker, Stuck + 10).counts);
  // The one left behind returns at last: its answer counts for nothing, and
  // its thread ends.
  const AutomationWorkers::Done late = workers.Finished(stuck->worker, 5000);
  EXPECT_FALSE(late.counts);
  EXPECT_TRUE(late.ends);
  EXPECT_EQ(workers.LeftBehind(), 0u);
}

TEST(AutomationWorkers, AQuestionAskedAfterAWorkerIsStuckGoesToAFreshOneAtOnce) {
  AutomationWorkers workers(Stuck);
  workers.Ask(0);
  const auto fresh = workers.Ask(Stuck + 500);
  ASSERT_TRUE(fresh && fresh->fresh);
  EXPECT_EQ(workers.LeftBehind(), 1u);
}

TEST(AutomationWorkers, NoMoreThanAFewWorkersAreLeftBehind) {
  AutomationWorkers workers(Stuck);
  std::uint32_t now = 0;
  workers.Ask(now);
  for (std::size_t i = 0; i < MaxWorkersLeftBehind; ++i) {
    now += Stuck;
    EXPECT_TRUE(workers.Ask(now));
  }
  EXPECT_EQ(workers.LeftBehind(), MaxWorkersLeftBehind);
  now += Stuck;
  EXPECT_FALSE(workers.Ask(now)) << "it waits for the current worker";
  EXPECT_FALSE(workers.NextCheck());
}

}  // namespace
}  // namespace tivolen
