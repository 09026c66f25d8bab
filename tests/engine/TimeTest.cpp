// The frame clock: scaled and unscaled time, the long-frame cap, standing still while paused.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"

using Engine::Time;

class TimeTest : public testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, AdvancesByFrameTimeWithScaleAndCap) {
  Time::BeginFrame(0.25f);
  Time::timeScale = 0.5f;
  Time::BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  Time::timeScale = 1;
  Time::BeginFrame(5.0f);  // a stall counts as the cap on the scaled clock only
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_NEAR(Time::timeAsDouble(), 0.25 + 0.125 + 1.0 / 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble(), 5.5);
  EXPECT_EQ(Time::frameCount(), 3);
  Time::BeginFrame(-1.0f);  // a clock that went backwards gives an empty frame
  EXPECT_EQ(Time::deltaTime(), 0);
}

TEST_F(TimeTest, StandsStillWhilePausedAndIgnoresTheFrameThatSpansThePause) {
  Time::BeginFrame(0.25f);
  Time::SetPaused(true);
  Time::BeginFrame(0.25f);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0);
  Time::SetPaused(false);
  Time::BeginFrame(30.0f);  // measured across the time in the background
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.25f);
  Time::BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 4);  // frames still count
}
