// Tweens: ease values at chosen times, delays, sequences with insertion times, kill, backwards,
// pause.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

using namespace Engine;

namespace {

class TweenTest : public testing::Test {
 protected:
  Tween FloatTo(float& value, float end, float duration) {
    return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                            duration);
  }
  // Advances the manager in steps of 0.05 s until `seconds` have passed.
  void Run(float seconds) {
    for (int steps = static_cast<int>(std::lround(seconds / 0.05f)); steps > 0; --steps)
      tweens.Update(0.05f, 0.05f);
  }
  Tweens tweens;
};

TEST_F(TweenTest, EachEaseGivesItsValuesAtChosenTimes) {
  struct Case {
    Ease ease;
    float at25, at50;  // value of a 0 -> 100 tween of 1 s at 0.25 s and 0.5 s
  };
  const Case cases[] = {
      {Ease::Linear, 25, 50},
      {Ease::OutQuad, 43.75f, 75},
      {Ease::OutCubic, 57.8125f, 87.5f},
      {Ease::InBack, -6.41366f, -8.76975f},  // overshoots below the start first
      {Ease::OutSine, 38.26834f, 70.71068f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    float value = 0;
    FloatTo(value, 100, 1).SetEase(c.ease);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, c.at25, 1e-3);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, c.at50, 1e-3);
    tweens.Update(0.75f, 0.75f);  // beyond the end: exactly the end value
    EXPECT_EQ(value, 100);
  }
  float byDefault = 0;
  FloatTo(byDefault, 100, 1);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(byDefault, 43.75f, 1e-3);  // the default ease is quadratic ease-out
  EXPECT_EQ(tweens.activeCount(), 1);
}

TEST_F(TweenTest, ADelayedTweenTakesItsStartValueWhenTheDelayEnds) {
  float value = 0;
  int completions = 0;
  Tween t =
      FloatTo(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(t.IsPlaying());  // waiting counts as playing
  value = 6;                   // changed during the delay: the tween starts from here
  tweens.Update(0.5f, 0.5f);   // 0.25 s into the tween
  EXPECT_NEAR(value, 7, 1e-4);
  tweens.Update(1, 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());  // killed on completion
  tweens.Update(1, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ASequencePlaysItsStepsFromTheirInsertionTimes) {
  // The found-word animation: rise by 1 over 1.2 s (sine out) from 0 s, fade out over 0.5 s from
  // 0.6 s.
  float y = 2, alpha = 1;
  int callbacks = 0, completions = 0;
  Sequence s = tweens.CreateSequence();
  s.Insert(0, FloatTo(y, 1, 1.2f).SetRelative().SetEase(Ease::OutSine))
      .Insert(0.6f, FloatTo(alpha, 0, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.9f, [&] { ++callbacks; });
  s.OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(s.Duration(), 1.2f);
  EXPECT_EQ(tweens.activeCount(), 1);  // the steps belong to the sequence

  struct Point {
    float time, y, alpha;
    int callbacks;
  };
  auto rise = [](float t) { return 2 + std::sin(t / 1.2f * std::numbers::pi_v<float> / 2); };
  const Point points[] = {
      {0.3f, rise(0.3f), 1, 0},    {0.6f, rise(0.6f), 1, 0}, {0.85f, rise(0.85f), 0.5f, 0},
      {0.9f, rise(0.9f), 0.4f, 1}, {1.1f, rise(1.1f), 0, 1}, {1.2f, 3, 0, 1},
  };
  float now = 0;
  for (const Point& p : points) {
    SCOPED_TRACE(p.time);
    Run(p.time - now);
    now = p.time;
    EXPECT_NEAR(y, p.y, 1e-4);
    EXPECT_NEAR(alpha, p.alpha, 1e-4);
    EXPECT_EQ(callbacks, p.callbacks);
  }
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  float kept = 0, completed = 0, byTarget = 0, other = 0;
  int keptDone = 0, completedDone = 0;
  Tween a = FloatTo(kept, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++keptDone; });
  Tween b = FloatTo(completed, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedDone; });
  int target = 0;
  Sequence holder = tweens.CreateSequence();
  holder.Append(FloatTo(byTarget, 1, 1).SetTarget(&target));
  FloatTo(other, 1, 1);
  tweens.Update(0.5f, 0.5f);

  a.Kill();
  b.Kill(true);
  EXPECT_FLOAT_EQ(kept, 0.5f);
  EXPECT_EQ(keptDone, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completedDone, 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());

  EXPECT_EQ(tweens.Kill(&target), 1);  // the sequence holding a step with that target
  EXPECT_FALSE(holder.IsActive());
  EXPECT_EQ(tweens.activeCount(), 1);
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(kept, 0.5f);
  EXPECT_GT(other, 0.75f);
  a.Play().Complete();  // commands on a dead handle do nothing
  EXPECT_FLOAT_EQ(kept, 0.5f);
}

TEST_F(TweenTest, AKeptSequencePlaysForwardAndBackwards) {
  // The settings panel: built once, resting closed, opened and closed again.
  float opacity = 0, rotation = 0;
  int completions = 0;
  Sequence panel = tweens.CreateSequence();
  panel.Insert(0, FloatTo(opacity, 1, 0.5f).SetEase(Ease::Linear))
      .Insert(0, FloatTo(rotation, -90, 0.5f).SetEase(Ease::OutCubic));
  panel.SetAutoKill(false).OnComplete([&] { ++completions; });
  panel.PlayBackwards().Pause();
  Run(1);
  EXPECT_EQ(opacity, 0);
  EXPECT_EQ(tweens.playingCount(), 0);

  panel.PlayForward();
  Run(0.25f);
  EXPECT_NEAR(opacity, 0.5f, 1e-4);
  Run(0.5f);
  EXPECT_EQ(opacity, 1);
  EXPECT_EQ(rotation, -90);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(panel.IsActive());
  EXPECT_FALSE(panel.IsPlaying());

  panel.PlayBackwards();
  Run(0.1f);
  EXPECT_NEAR(opacity, 0.8f, 1e-4);
  EXPECT_NEAR(rotation, -90 * (1 - std::pow(1 - 0.8f, 3.0f)), 1e-3);
  Run(0.5f);
  EXPECT_EQ(opacity, 0);
  EXPECT_EQ(rotation, 0);
  EXPECT_EQ(completions, 1);  // reaching the start is not a completion
  EXPECT_FALSE(panel.IsPlaying());

  panel.PlayForward();
  Run(0.6f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PausedTweensHoldAndAreNotCountedAsPlaying) {
  float a = 0, b = 0, spin = 0;
  Tween ta = FloatTo(a, 1, 1).SetEase(Ease::Linear);
  FloatTo(b, 1, 0.5f);
  // The spinner: endless restarting linear turn, built paused.
  Tween spinner = FloatTo(spin, -360, 1).SetEase(Ease::Linear).SetLoops(-1).Pause();
  EXPECT_EQ(tweens.playingCount(), 2);

  tweens.Update(0.25f, 0.25f);
  ta.Pause();
  spinner.Play();
  EXPECT_EQ(tweens.playingCount(), 2);
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(spin, -90);
  EXPECT_EQ(tweens.playingCount(), 1);  // b completed
  tweens.Update(1, 1);                  // a second loop, restarted from the start value
  EXPECT_FLOAT_EQ(spin, -90);
  ta.Play();
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(tweens.playingCount(), 2);

  spinner.Complete();  // an endless tween completes at the end of its loop in progress
  EXPECT_FLOAT_EQ(spin, -360);
  EXPECT_FALSE(spinner.IsActive());
  EXPECT_EQ(tweens.playingCount(), 1);
}

TEST_F(TweenTest, AStartActionCanPlaceTheTargetAndEveryValueTypeTweens) {
  // The slide-in: placed one width to the right when the tween starts, then moved to 0.
  Vector2 anchored{-50, 0};
  tweens.To<Vector2>([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {0, 0}, 0.5f)
      .SetEase(Ease::OutCubic)
      .SetDelay(0.1f)
      .OnStart([&] {
        anchored = {300, 0};
      });
  int count = 0;
  Rect rect{0, 0, 10, 10};
  Color color{0, 0, 0, 1};
  tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 7, 1).SetEase(Ease::Linear);
  tweens.To<Rect>([&] { return rect; }, [&](Rect v) { rect = v; }, {10, 10, 20, 20}, 1)
      .SetEase(Ease::Linear);
  tweens.To<Color>([&] { return color; }, [&](Color v) { color = v; }, {1, 1, 1, 0}, 1)
      .SetEase(Ease::Linear);
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(anchored, (Vector2{300, 0}));
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(anchored.x, 37.5f, 1e-3);
  EXPECT_EQ(count, 2);  // 2.45 rounded
  EXPECT_NEAR(rect.x, 3.5f, 1e-4);
  EXPECT_NEAR(rect.height, 13.5f, 1e-4);
  EXPECT_NEAR(color.r, 0.35f, 1e-4);
  EXPECT_NEAR(color.a, 0.65f, 1e-4);
}

TEST(TweenSceneTest, SceneTweensRunOnFrameTimeAndDieWithTheirObject) {
  Time::Reset();
  Scene scene;
  GameObject& text = scene.CreateGameObject("text");
  GameObject& grid = scene.CreateGameObject("grid");
  Tweens& tweens = scene.tweens();
  tweens.LocalMoveY(text.transform(), 4, 1).SetEase(Ease::Linear);
  tweens.LocalMove(grid.transform(), {-8, 0, 0}, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Time::timeScale = 0.5f;
  scene.Step(0.25f);
  EXPECT_FLOAT_EQ(text.transform().localPosition->y, 0.5f);
  EXPECT_FLOAT_EQ(grid.transform().localPosition->x, -2);
  scene.Destroy(text);
  scene.Step(0.25f);
  EXPECT_EQ(tweens.activeCount(), 1);  // the text's tween went with it
  Time::Reset();
}

}  // namespace
