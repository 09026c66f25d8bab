// The main-thread queue: order, re-entrant posting, failures inside actions, posting threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/system/ActionQueue.h"
#include "platform/system/MainQueue.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::ActionQueue;

// Tests a queue of actions that are posted from any thread and run by the one that drains it. The
// ActionQueue tests each build their own queue, post lambdas that record into locals, and compare
// that record with the number of actions Drain reports. The last test uses the shared MainQueue
// instead. Since the lambdas refer to locals, each queue is drained before its test ends.
TEST(ActionQueue, RunsInPostingOrderAndEmptiesCompletely) {
  ActionQueue queue;
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Drain(), 0u);
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) queue.Post([&order, i] { order.push_back(i); });
  queue.Post({});  // an empty action is ignored
  EXPECT_FALSE(queue.IsEmpty());
  EXPECT_EQ(queue.Count(), 5u);
  EXPECT_EQ(queue.Drain(), 5u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(ActionQueue, WorkPostedDuringTheDrainRunsInTheSameDrainAfterEarlierWork) {
  ActionQueue queue;
  std::vector<std::string> order;
  queue.Post([&] {
    order.push_back("a");
    queue.Post([&] {
      order.push_back("a.child");
      queue.Post([&] { order.push_back("a.grandchild"); });
    });
  });
  queue.Post([&] { order.push_back("b"); });
  // While a runs, b is already waiting, so a.child goes behind it, and a.grandchild is posted only
  // when a.child runs. All four run in this one call.
  EXPECT_EQ(queue.Drain(), 4u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a.child", "a.grandchild"}));
  EXPECT_TRUE(queue.IsEmpty());
}

TEST(ActionQueue, DrainFromInsideAnActionDoesNotNest) {
  ActionQueue queue;
  std::vector<int> order;
  // Starts at a value other than the expected 0, so the check below also proves that the inner
  // Drain returned.
  std::size_t nested = 99;
  queue.Post([&] {
    order.push_back(1);
    // Returns 0 at once and leaves the waiting action to the outer drain. If it ran that action
    // here, the order would be 1, 3, 2.
    nested = queue.Drain();
    order.push_back(2);
  });
  queue.Post([&] { order.push_back(3); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(nested, 0u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(ActionQueue, AThrowingActionIsLoggedAndTheRestStillRuns) {
  TestSupport::LogCapture log;
  ActionQueue queue;
  std::vector<int> order;
  queue.Post([&] { order.push_back(1); });
  queue.Post([] { throw std::runtime_error("boom in action"); });
  // An int is not a std::exception, so a handler for that type alone would let it escape from
  // Drain.
  queue.Post([] { throw 42; });
  queue.Post([&] { order.push_back(4); });
  // Actions that throw count as run: two that record and two that throw.
  EXPECT_EQ(queue.Drain(), 4u);
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "boom in action"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 2);
  // The queue is usable afterwards.
  queue.Post([&] { order.push_back(5); });
  EXPECT_EQ(queue.Drain(), 1u);
}

TEST(ActionQueue, FourThreadsPostingWhileTheOwnerDrains) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 20000;
  ActionQueue queue;
  std::vector<std::vector<int>> seen(kThreads);  // only touched by the draining thread
  std::atomic<int> started{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      // Each thread waits until all four have started, so that their posts really overlap.
      started.fetch_add(1);
      while (started.load() < kThreads) std::this_thread::yield();
      // Copies t and i, because the action runs later, when the loop has already moved on.
      for (int i = 0; i < kPerThread; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  const std::thread::id owner = std::this_thread::get_id();
  bool wrongThread = false;
  queue.Post([&] { wrongThread |= std::this_thread::get_id() != owner; });
  // 4 * 20000 + 1 = 80001.
  const std::size_t expected = kThreads * kPerThread + 1u;  // the posts and the probe above
  std::size_t total = 0;
  while (total < expected) {
    std::size_t ran = queue.Drain();
    total += ran;
    // Zero only means that the queue was empty at that moment; the threads may still be posting.
    if (ran == 0) std::this_thread::yield();
  }
  for (auto& p : posters) p.join();
  // After the joins nothing more can be posted, so anything that runs here would push the total
  // past the expected number.
  total += queue.Drain();
  EXPECT_FALSE(wrongThread);
  EXPECT_EQ(total, expected);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    // Order is promised only within one thread's posts; how the four threads interleave is left
    // open.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  EXPECT_TRUE(queue.IsEmpty());
}

TEST(MainQueue, IsOneProcessWideQueue) {
  // Removes whatever earlier code in the process left behind, since the count of 1 below needs an
  // empty queue.
  Engine::MainQueue::Drain();
  int ran = 0;
  Engine::MainQueue::Post([&] { ++ran; });
  EXPECT_FALSE(Engine::MainQueue::IsEmpty());
  // Queue() exposes the same queue that the static functions use, so the post above is visible
  // through it.
  EXPECT_EQ(Engine::MainQueue::Queue().Count(), 1u);
  EXPECT_EQ(Engine::MainQueue::Drain(), 1u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(Engine::MainQueue::IsEmpty());
}

}  // namespace
