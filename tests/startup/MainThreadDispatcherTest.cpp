// The dispatcher: FIFO order, re-entrant enqueues in the same drain, other threads during a drain,
// routines on the dispatcher's object, registration and work left for a destroyed dispatcher.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/MainThreadDispatcher.h"
#include "platform/engine/GameObject.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"

using namespace TestSupport;
using Tamsel::MainThreadDispatcher;

namespace {

// Drives the dispatcher through a real scene and the engine's main queue. The fixture resets the
// engine state, makes one dispatcher and runs one frame, so a test starts with the dispatcher past
// its first frame. Tests then enqueue callables or routines, empty the queue through a whole frame
// or by calling Drain directly, and read the order of execution from the shared log. The
// registration test stays outside the fixture because it needs a state with no dispatcher in it.
class MainThreadDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    dispatcher = &MainThreadDispatcher::InstantiateIfNotExists(scene);
    Frame(scene);
  }

  Engine::Scene scene;
  // Belongs to the scene, so it dangles once its object has been destroyed.
  MainThreadDispatcher* dispatcher = nullptr;
  std::vector<std::string> log;
};

TEST(MainThreadDispatcherRegistration, CurrentWithoutDispatcherFailsAndInstantiateMakesOne) {
  ResetEngineState();
  ASSERT_FALSE(MainThreadDispatcher::InstanceExists());
  try {
    MainThreadDispatcher::EnsureExists();
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "MainThreadDispatcher not added in scene");
  }
  {
    // The scene has a block of its own so that its end takes the dispatcher with it; the last
    // check relies on that.
    Engine::Scene scene;
    MainThreadDispatcher& first = MainThreadDispatcher::InstantiateIfNotExists(scene);
    EXPECT_EQ(&MainThreadDispatcher::InstantiateIfNotExists(scene), &first);
    EXPECT_EQ(&MainThreadDispatcher::current(), &first);
    EXPECT_EQ(first.gameObject().name, "MainThreadDispatcher");
    EXPECT_EQ(scene.rootObjects().size(), 1u);
  }
  EXPECT_FALSE(MainThreadDispatcher::InstanceExists());
}

TEST_F(MainThreadDispatcherTest, ActionsRunInOrderInTheNextDrainOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  for (int i = 0; i < 5; ++i) {
    dispatcher->Enqueue([this, i, mainThread] {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      log.push_back("a" + std::to_string(i));
    });
  }
  // Enqueue runs nothing itself, even when called on the main thread.
  EXPECT_TRUE(log.empty());
  Frame(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4"}));
}

TEST_F(MainThreadDispatcherTest, WorkEnqueuedDuringTheDrainRunsInTheSameDrainAfterEarlierWork) {
  dispatcher->Enqueue([this] {
    log.push_back("first");
    dispatcher->Enqueue([this] {
      log.push_back("nested");
      dispatcher->Enqueue([this] { log.push_back("nested twice"); });
    });
  });
  dispatcher->Enqueue([this] { log.push_back("second"); });
  // The count includes work added while draining: "first" and "second" were queued, the two nested
  // actions join at the back, so 4 run in one call.
  EXPECT_EQ(Engine::MainQueue::Drain(), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "nested", "nested twice"}));
  EXPECT_TRUE(Engine::MainQueue::IsEmpty());
}

TEST_F(MainThreadDispatcherTest, WorkFromAnotherThreadDuringADrainWaitsForTheNextDrain) {
  // Declared outside the action so that it can be joined after the drain. A join inside the action
  // would never return, since the post waits for the lock that the drain holds.
  std::thread producer;
  std::atomic<bool> posted{false};
  dispatcher->Enqueue([&] {
    log.push_back("draining");
    // The drain holds the queue's lock: the other thread's post waits for it to end.
    producer = std::thread([&] {
      dispatcher->Enqueue([&] { log.push_back("from the other thread"); });
      posted = true;
    });
  });
  dispatcher->Enqueue([&] { log.push_back("queued before"); });
  EXPECT_EQ(Engine::MainQueue::Drain(), 2u);
  producer.join();
  ASSERT_TRUE(posted);
  EXPECT_EQ(log, (std::vector<std::string>{"draining", "queued before"}));
  Frame(scene);
  EXPECT_EQ(log.back(), "from the other thread");
}

TEST_F(MainThreadDispatcherTest, ManyProducersKeepTheirOwnOrderAndNothingIsLost) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> producers;
  std::atomic<int> done{0};
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      // The actions run where the queue is drained, not on the producers, so the vectors need no
      // lock of their own. Both t and i are copied because the action outlives the loop turn.
      for (int i = 0; i < kEach; ++i) dispatcher->Enqueue([&seen, t, i] { seen[t].push_back(i); });
      ++done;
    });
  }
  // Frames go on while the producers post.
  while (done < kThreads) Frame(scene);
  for (auto& p : producers) p.join();
  // Picks up what was posted after the last drain of the loop above.
  Frame(scene);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

// A non-static member: the fuzz build's function-type check cannot describe a free coroutine.
struct TwoSteps {
  // The log is held by reference across the suspension, so it must outlive the routine.
  Engine::Routine Run(std::vector<std::string>& log) const {
    log.push_back("routine step 1");
    co_await Engine::WaitFrame{};
    log.push_back("routine step 2");
  }
};
// At namespace scope because a member coroutine refers to its object after it resumes; a temporary
// would be gone by the second step.
const TwoSteps kTwoSteps{};

TEST_F(MainThreadDispatcherTest, ARoutineStartsInsideTheDrainInQueueOrderAndGoesOnInLaterFrames) {
  dispatcher->Enqueue([this] { log.push_back("action before"); });
  // Calling Run logs nothing yet: step 1 shows up between the two actions, so the body starts when
  // the drain reaches it.
  dispatcher->Enqueue(kTwoSteps.Run(log));
  dispatcher->Enqueue([this] { log.push_back("action after"); });
  EXPECT_EQ(Engine::MainQueue::Drain(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"action before", "routine step 1", "action after"}));
  scene.Step(kFrame);  // the routine waits at least until the next frame
  Frame(scene);
  EXPECT_EQ(log.back(), "routine step 2");
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheDrainGoesOn) {
  TestSupport::LogCapture capture;
  dispatcher->Enqueue([] { throw std::runtime_error("boom"); });
  dispatcher->Enqueue([this] { log.push_back("after"); });
  Frame(scene);
  EXPECT_EQ(capture.Count(Engine::LogType::Exception, "boom"), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(MainThreadDispatcherTest, WorkForADestroyedDispatcherIsDroppedWithAWarning) {
  TestSupport::LogCapture capture;
  dispatcher->Enqueue([this] { log.push_back("late"); });
  // Destroyed at the end of a frame whose drain has already run.
  scene.Destroy(dispatcher->gameObject());
  // Step carries out the destruction but leaves the queued action waiting; the Frame below then
  // meets it with its dispatcher gone.
  scene.Step(kFrame);
  EXPECT_FALSE(MainThreadDispatcher::InstanceExists());
  Frame(scene);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(capture.Count(Engine::LogType::Warning, "dropped"), 1);
}

}  // namespace
