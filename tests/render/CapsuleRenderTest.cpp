// Capsules drawn by the software renderer: filled along the axis, nothing beyond the caps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Draws capsules with the headless backend and judges the pixels by a separately computed
// distance: a pixel belongs to a capsule if its centre is within half the width of the segment
// from a to b. The parameterised test applies this to a table of shapes, the blend test to two
// crossing translucent capsules, and the last test expects degenerate capsules to leave the
// background untouched. Each test renders one draw list on a backend of its own and then reads the
// pixels back.
constexpr Color32 kBackground{20, 30, 40, 255};
constexpr Color32 kInk{230, 60, 20, 255};

// Projects p onto the line and clamps t to the segment, so that beyond an end the distance is to
// the end point, which gives round caps. For a = 30,100, b = 170,100 and p = 10,100, t is -2800 /
// 19600, about -0.14, clamped to 0, and the distance is 20.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  const float lengthSquared = d.x * d.x + d.y * d.y;
  // When a equals b, as in the "point" shape, the division would be by zero; t = 0 measures the
  // distance to that single point.
  float t = lengthSquared > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return (p - (a + d * t)).Length();
}

struct CapsuleCase {
  const char* name;
  Vector2 a, b;
  float width;
};

class CapsuleRenderTest : public testing::TestWithParam<CapsuleCase> {};

// Every pixel whose centre lies well inside the capsule has the capsule's colour (no seams, no
// gaps between triangles), and every pixel well outside keeps the background.
TEST_P(CapsuleRenderTest, CoversExactlyTheRoundCappedRegion) {
  const CapsuleCase& c = GetParam();
  HeadlessBackend hb({200, 200, 160, 1.0f / 60});
  DrawList list;
  list.Add(DrawClear{kBackground});
  list.Add(DrawCapsule{c.a, c.b, c.width, kInk});
  hb.Render(list);

  const float r = c.width / 2;
  int inside = 0, wrongInside = 0, wrongOutside = 0;
  std::string first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      // The half added to each coordinate moves from the pixel's corner to its centre.
      const float d = DistanceToSegment({x + 0.5f, y + 0.5f}, c.a, c.b);
      const Color32 p = hb.Pixel(x, y);
      // Pixels within one unit of the edge are not judged, as they may fall either way. With width
      // 24 the radius is 12: below 11 the pixel must be ink, above 13 background.
      const bool wrong = (d < r - 1.0f && p != kInk) || (d > r + 1.0f && p != kBackground);
      if (d < r - 1.0f) ++inside;
      if (wrong && first.empty()) first = std::to_string(x) + "," + std::to_string(y);
      // A wrong pixel is never in the unjudged band, so comparing with r alone sorts it. The
      // conditional selects the counter itself, which is then incremented.
      if (wrong) ++(d < r ? wrongInside : wrongOutside);
    }
  }
  // Without any pixel well inside, the check for gaps would pass without having tested anything.
  EXPECT_GT(inside, 0);
  EXPECT_EQ(wrongInside, 0) << "unfilled pixels inside " << c.name << ", first at " << first;
  EXPECT_EQ(wrongOutside, 0) << "painted pixels outside " << c.name << ", first at " << first;
  // Only a failing shape writes its frame to disk, named after the shape, and prints the folder.
  if (wrongInside + wrongOutside > 0) {
    TestSupport::TempDir dir("lg-capsule");
    dir.Keep();
    hb.SavePng(dir / ("capsule_" + std::string(c.name) + ".png"));
    std::printf("frame in %s\n", dir.Path().c_str());
  }
}

// The last argument turns the shape's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CapsuleRenderTest,
    testing::Values(CapsuleCase{"horizontal", {30, 100}, {170, 100}, 24},
                    CapsuleCase{"vertical", {100, 20}, {100, 180}, 30},
                    CapsuleCase{"diagonal", {30, 30}, {170, 170}, 28},
                    CapsuleCase{"anti_diagonal", {40, 170}, {160, 40}, 20},
                    CapsuleCase{"shallow", {20, 90}, {180, 120}, 16},
                    CapsuleCase{"fractional_horizontal", {30.3f, 100.5f}, {170.7f, 100.5f}, 23.4f},
                    CapsuleCase{"fractional_vertical", {99.6f, 170.2f}, {99.6f, 20.9f}, 17.8f},
                    CapsuleCase{"nearly_horizontal", {30, 100.3f}, {170, 100.8f}, 24},
                    CapsuleCase{"one_cell", {90, 100}, {110, 100}, 40},
                    CapsuleCase{"point", {100, 100}, {100, 100}, 50},
                    CapsuleCase{"thin", {20, 20}, {180, 150}, 4}),
    [](const testing::TestParamInfo<CapsuleCase>& test) { return std::string(test.param.name); });

// Half-transparent capsules blend once: overlapping triangles would darken their shared edges.
TEST(CapsuleBlendTest, TranslucentCapsuleBlendsEveryPixelOnce) {
  HeadlessBackend hb({200, 200, 160, 1.0f / 60});
  DrawList list;
  list.Add(DrawClear{{0, 0, 0, 255}});
  // White at alpha 128 over black gives 255 * 128 / 255 = 128. A second blend on the same pixel
  // would give about 192, far outside the tolerance of 1.
  list.Add(DrawCapsule{{30, 40}, {170, 160}, 30, {255, 255, 255, 128}});
  list.Add(DrawCapsule{{30, 100}, {170, 100}, 30, {255, 255, 255, 128}});
  hb.Render(list);
  int checked = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      // The capsules cross, and where they overlap two blends are correct, so those pixels are
      // left out. The radius is 15; the limits 14 and 16 also keep clear of both edges.
      const float d1 = DistanceToSegment(p, {30, 40}, {170, 160});
      const float d2 = DistanceToSegment(p, {30, 100}, {170, 100});
      // Only pixels well inside one capsule and well outside the other.
      const bool onlyFirst = d1 < 14 && d2 > 16, onlySecond = d2 < 14 && d1 > 16;
      if (!onlyFirst && !onlySecond) continue;
      ++checked;
      const Color32 c = hb.Pixel(x, y);
      ASSERT_NEAR(c.r, 128, 1) << x << "," << y;
    }
  }
  // Guards against a selection so narrow that the loop checks next to nothing.
  EXPECT_GT(checked, 1000);
}

// Covers zero width, negative width, an end point that is not a number, and a fully transparent
// colour. They share one frame, so a single capsule that paints is enough to fail.
TEST(CapsuleBlendTest, DegenerateCapsulesDrawNothing) {
  HeadlessBackend hb({64, 64, 160, 1.0f / 60});
  DrawList list;
  list.Add(DrawClear{kBackground});
  list.Add(DrawCapsule{{10, 10}, {50, 50}, 0, kInk});
  list.Add(DrawCapsule{{10, 10}, {50, 50}, -3, kInk});
  list.Add(DrawCapsule{{10, 10}, {std::nanf(""), 50}, 8, kInk});
  list.Add(DrawCapsule{{10, 10}, {50, 50}, 8, {255, 0, 0, 0}});
  hb.Render(list);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(hb.Pixel(x, y), kBackground);
  }
}

}  // namespace
}  // namespace Engine
