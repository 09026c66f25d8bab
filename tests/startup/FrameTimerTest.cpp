// The game clock: ticks on whole seconds, Add and Reset without ticks, ResetAndStart with one.
#include <gtest/gtest.h>

#include <chrono>

#include "app/startup/FrameTimer.h"
#include "platform/engine/GameObject.h"
#include "tests/support/Frames.h"

using namespace TestSupport;
using Tamsel::FrameTimer;

namespace {

// A clock component is stepped by hand and its Tick calls are counted. The listener is added
// before the first frame, so a tick during start-up would be counted too. The clock stands still
// until Resume or ResetAndStart, which is why the tests call one of them before expecting time to
// pass.
class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    timer = &scene.CreateGameObject("Clock").AddComponent<FrameTimer>();
    timer->Tick.AddListener([this] { ++ticks; });
    Frame(scene);  // wakes and starts the clock component
  }
  // The frame cap is process-wide and one test raises it, so it is put back after each test.
  void TearDown() override { Engine::Time::maximumDeltaTime = 1.0f / 3; }

  Engine::Scene scene;
  FrameTimer* timer = nullptr;
  int ticks = 0;
};

TEST_F(FrameTimerTest, FramesWithinOneSecondDoNotTickAndCrossingOneTicksOnce) {
  timer->Resume();
  Frames(scene, 59);  // 59/60 s
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(timer->isRunning);
  Frames(scene, 2);  // past 1 s
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(timer->elapsedTime, 61.0f / 60, 1e-4);
}

TEST_F(FrameTimerTest, AddOfNinetySecondsDoesNotTickButTheNextCrossingDoes) {
  timer->Resume();
  timer->Add(std::chrono::seconds(90));
  EXPECT_EQ(ticks, 0);
  EXPECT_FLOAT_EQ(timer->elapsedTime, 90);
  timer->Add(std::chrono::duration<double>(0.9));
  // The whole second goes from 90 to 91, which is one crossing and one tick.
  Frame(scene, 0.2f);  // 90.9 -> 91.1
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(timer->ElapsedTimeSpan().count(), 91.1, 1e-4);
}

TEST_F(FrameTimerTest, AFrameJumpingOverSeveralSecondsTicksOnce) {
  // Without the higher cap the 3.5 s step would be cut to a third of a second and cross nothing.
  Engine::Time::maximumDeltaTime = 10;
  timer->Resume();
  Frame(scene, 3.5f);
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(timer->elapsedTime, 3.5f);
}

TEST_F(FrameTimerTest, ResetAndStartTicksOnceEvenAtZeroAndRuns) {
  ASSERT_EQ(timer->elapsedTime, 0);
  timer->ResetAndStart();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(timer->isRunning);
  EXPECT_EQ(timer->elapsedTime, 0);
}

TEST_F(FrameTimerTest, StoppedClockStandsStillAndResetDoesNotTick) {
  timer->Resume();
  Frames(scene, 30);
  timer->Stop();
  const float atStop = timer->elapsedTime;
  // With the 30 frames before, these would reach 2 s on a running clock and tick.
  Frames(scene, 90);
  EXPECT_EQ(timer->elapsedTime, atStop);
  EXPECT_EQ(ticks, 0);
  timer->Reset();
  EXPECT_EQ(timer->elapsedTime, 0);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(timer->isRunning);
}

}  // namespace
