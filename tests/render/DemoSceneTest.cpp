// The demonstration scene drawn headless: its letters, word list and both capsules reach the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "apps/lettergrove/DemoScene.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Steps the demonstration scene on the headless backend and examines the frame twice: as draw
// commands, where texts and capsules are counted, and as pixels sampled along each capsule. The
// colour to look for comes from the commands themselves, the capsule's colour blended over the
// background rect of the same list. Time is shared by the process, so the fixture resets it around
// each test.
int Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Ordinary "over" blending that treats `under` as opaque. 200 at alpha 128 over 100 gives (25600 +
// 12700) / 255 = 150; the division truncates, and the tolerance of Near absorbs the difference
// from a renderer that rounds.
Color32 Blend(Color32 over, Color32 under) {
  auto mix = [&](int o, int u) {
    return static_cast<std::uint8_t>((o * over.a + u * (255 - over.a)) / 255);
  };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

struct Size {
  int width, height;
  float dpi;
};

class DemoSceneTest : public testing::TestWithParam<Size> {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_P(DemoSceneTest, DrawsTheGridTheWordListAndTwoCapsules) {
  const Size size = GetParam();
  HeadlessBackend hb({size.width, size.height, size.dpi, 1.0f / 60, {}});
  BuildDemoScene(hb.scene());
  hb.Step(2);

  // The camera draws inside its clip; the canvas after it.
  int letters = 0, words = 0, capsules = 0, diagonal = 0, depth = 0;
  bool cameraDone = false;
  Color32 background{};
  for (const DrawCommand& c : hb.drawList().commands) {
    if (std::get_if<DrawPushClip>(&c)) ++depth;
    // The depth drops only on a pop, as && skips the decrement for other commands. Push, push,
    // pop, pop runs 1, 2, 1, 0, and from that last pop on texts count as words.
    if (std::get_if<DrawPopClip>(&c) && --depth == 0) cameraDone = true;
    // A rect as wide as the screen is taken for the background; if there are several, the last one
    // wins.
    if (const auto* r = std::get_if<DrawRect>(&c); r && r->rect.width == size.width)
      background = r->color;
    if (std::get_if<DrawText>(&c)) ++(cameraDone ? words : letters);
    if (std::get_if<DrawCapsule>(&c)) ++capsules;
  }
  EXPECT_EQ(letters, 12 * 16);
  EXPECT_GE(words, 8);
  ASSERT_EQ(capsules, 2);

  TestSupport::TempDir dir("lg-demo");
  const std::string path = dir / ("demo_" + std::to_string(size.width) + ".png");
  for (const DrawCommand& c : hb.drawList().commands) {
    const auto* capsule = std::get_if<DrawCapsule>(&c);
    if (!capsule) continue;
    const Vector2 d = capsule->b - capsule->a;
    if (std::abs(d.x) > 1 && std::abs(d.y) > 1) ++diagonal;
    // Along the axis the capsule's colour over the background shows wherever no letter is.
    const Color32 expected = Blend(capsule->color, background);
    int onAxis = 0, samples = 0;
    // The step is a float that accumulates rounding, so the samples are counted instead of assumed
    // to be 101.
    for (float t = 0; t <= 1; t += 0.01f, ++samples) {
      const Vector2 p = capsule->a + d * t;
      onAxis += Near(hb.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), expected);
    }
    // Letters hide part of the axis, so a third of the samples is enough.
    EXPECT_GT(onAxis, samples / 3) << "capsule colour along the axis; frame in " << path;
    // Beyond each cap, along the axis, it is gone.
    const Vector2 u = d / d.Length();
    // The points lie 3 pixels past the cap's tip: for a width of 30, 18 pixels from the end of the
    // axis.
    for (const Vector2 end :
         {capsule->a - u * (capsule->width / 2 + 3), capsule->b + u * (capsule->width / 2 + 3)}) {
      EXPECT_FALSE(Near(hb.Pixel(static_cast<int>(end.x), static_cast<int>(end.y)), expected))
          << path;
    }
  }
  EXPECT_EQ(diagonal, 1);
  if (HasFailure()) {
    hb.SavePng(path);
    dir.Keep();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoSceneTest,
                         testing::Values(Size{480, 800, 160}, Size{1080, 1920, 480},
                                         Size{800, 480, 160}));

}  // namespace
}  // namespace Engine
