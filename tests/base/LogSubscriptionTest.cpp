// Log subscriptions: the handle's lifetime, and no message after it is released, from any thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace {

using Engine::Log;
using Engine::LogSubscription;

class LogSubscriptionTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(LogSubscriptionTest, AListenerHearsTheLogWhileItsHandleLives) {
  std::vector<std::string> heard;
  LogSubscription moved;
  {
    LogSubscription first =
        Log::Subscribe([&](const Engine::LogMessage& m) { heard.push_back(m.condition); });
    Log::Info("one");
    moved = std::move(first);
    EXPECT_FALSE(first.active());
    Log::Warning("two");
  }
  EXPECT_TRUE(moved.active());
  Log::Error("three");
  moved.Reset();
  EXPECT_FALSE(moved.active());
  Log::Info("four");
  moved.Reset();  // twice is harmless
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "three"}));
}

// What the log file saver relies on: once Reset returns, a message logged on another thread at
// the same moment no longer reaches the listener.
TEST_F(LogSubscriptionTest, NoMessageReachesAListenerAfterItsReleaseReturns) {
  std::atomic<bool> released{false}, stop{false};
  std::atomic<int> heard{0}, lateCalls{0};
  LogSubscription subscription = Log::Subscribe([&](const Engine::LogMessage&) {
    heard.fetch_add(1);
    if (released.load()) lateCalls.fetch_add(1);
  });
  std::thread writer([&] {
    while (!stop.load()) Log::Info("from the writer");
  });
  while (heard.load() < 50) std::this_thread::yield();
  subscription.Reset();
  released.store(true);
  for (int i = 0; i < 200; ++i) Log::Info("after");
  stop.store(true);
  writer.join();
  EXPECT_EQ(lateCalls.load(), 0);
}

}  // namespace
