// The colour helpers (alpha, brightness in HSB) and the spinner's endless turn.
#include <gtest/gtest.h>

#include "game/grid/AutoRotateImage.h"
#include "game/grid/ColorExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

using Engine::Color;
using Tamsel::Utils::ColorExtensions;

// Compares each channel within a small tolerance, since going to HSB and back rounds. The text
// names the failing case.
void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// Scaling the brightness multiplies all three colour channels by one ratio: teal at 0.95 turns
// 0.2, 0.8, 0.6 into 0.19, 0.76, 0.57. When the largest channel would pass 1, the ratio shrinks:
// 0.5 times 4 is held at 1, so the others only double, from 0.25 to 0.5. Black has no hue or
// saturation to keep and must not cause a division by zero.
TEST(ColorExtensions, BrightnessScalesTheLargestComponentAndKeepsHueSaturationAndAlpha) {
  struct Case {
    const char* name;
    Color in;
    float factor;
    Color out;
  };
  const Case cases[] = {
      {"orange darker", {1, 0.5f, 0, 0.6f}, 0.5f, {0.5f, 0.25f, 0, 0.6f}},
      {"teal 0.95", {0.2f, 0.8f, 0.6f, 1}, 0.95f, {0.19f, 0.76f, 0.57f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}, 0.6f, {0.3f, 0.3f, 0.3f, 1}},
      {"clamped at white", {0.5f, 0.25f, 0.25f, 1}, 4, {1, 0.5f, 0.5f, 1}},
      {"black stays black", {0, 0, 0, 0.3f}, 2, {0, 0, 0, 0.3f}},
      {"magenta sector", {0.8f, 0.2f, 0.6f, 1}, 0.5f, {0.4f, 0.1f, 0.3f, 1}},
      {"blue sector", {0.2f, 0.3f, 0.9f, 1}, 1, {0.2f, 0.3f, 0.9f, 1}},
  };
  for (const Case& c : cases)
    ExpectColor(ColorExtensions::MultiplyBrightness(c.in, c.factor), c.out, c.name);
}

TEST(ColorExtensions, HsbOfPrimaryAndMixedColours) {
  const auto red = ColorExtensions::ToHsb({1, 0, 0, 1});
  EXPECT_FLOAT_EQ(red.h, 0);
  EXPECT_FLOAT_EQ(red.s, 1);
  EXPECT_FLOAT_EQ(red.b, 1);
  EXPECT_NEAR(ColorExtensions::ToHsb({0, 1, 0, 1}).h, 1.0f / 3, 1e-6f);
  EXPECT_NEAR(ColorExtensions::ToHsb({0, 0, 1, 1}).h, 2.0f / 3, 1e-6f);
  // Between red and blue the raw hue is negative, (0 - 0.5) / 6 = -1/12, and has to wrap round to
  // 11/12.
  EXPECT_NEAR(ColorExtensions::ToHsb({1, 0, 0.5f, 1}).h, 11.0f / 12, 1e-6f);
  // Saturation is the spread over the largest channel: (0.5 - 0.25) / 0.5 = 0.5.
  EXPECT_FLOAT_EQ(ColorExtensions::ToHsb({0.5f, 0.25f, 0.25f, 1}).s, 0.5f);
  ExpectColor(ColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.6f), {0.1f, 0.2f, 0.3f, 0.6f},
              "with alpha");
}

TEST(AutoRotateImage, TurnsOncePerRotationTimeWhileActiveAndPausesWhileInactive) {
  Engine::Time::Reset();
  Engine::Scene scene;
  Engine::GameObject& object = scene.CreateGameObject("Spinner");
  auto& spinner = object.AddComponent<AutoRotateImage>();
  spinner.rotationTime = 2;
  // A frame of zero length lets the component start without using up any of its turn.
  scene.Step(0);
  // Thirty frames are 0.5 s of a 2 s turn, a quarter, and clockwise is negative: -90 degrees.
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);  // half a second
  EXPECT_NEAR(object.transform().localRotation, -90, 0.5f) << "clockwise, linear";
  object.SetActive(false);
  scene.Step(0.5f);
  // Read after one inactive step, so the exact comparison below covers only time spent wholly
  // inactive.
  const float paused = object.transform().localRotation;
  scene.Step(0.5f);
  EXPECT_EQ(object.transform().localRotation, paused);
  object.SetActive(true);
  // 120 frames are 2 s, one full turn. Taking both angles modulo 360 gives the same result whether
  // the stored rotation accumulates or starts again, and near -90 it stays clear of the wrap
  // point.
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);  // a whole turn more
  EXPECT_NEAR(std::fmod(object.transform().localRotation, 360.0f), std::fmod(paused, 360.0f), 1.0f)
      << "endless: it keeps turning past one loop";
  EXPECT_TRUE(spinner.rotation().IsPlaying());
  // Time is shared by the process, so it is reset for the tests that follow.
  Engine::Time::Reset();
}

}  // namespace
