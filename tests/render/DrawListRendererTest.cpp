// The DrawList renderer on the software surface: clips, rects, vertex-coloured triangles, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SDLTextBackend.h"
#include "tests/support/LogCapture.h"

namespace Engine {
namespace {

// Renders short draw lists on the headless backend and reads back single pixels, or the box that
// Extent finds for one colour. Commands take effect in list order: a later one paints over an
// earlier one, and clips form a stack. Bad input is checked both ways, by the pixels it must not
// touch and by the warnings a LogCapture counts. The last tests turn to the text backend for
// metrics, font lookup and pixel sizes.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// The bounding box of pixels equal to `color`, as {x0, y0, x1, y1} inclusive; {-1...} if none.
std::array<int, 4> Extent(const HeadlessBackend& hb, Color32 color) {
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < hb.options().height; ++y) {
    for (int x = 0; x < hb.options().width; ++x) {
      // The match is exact, so smoothed or blended pixels do not count.
      if (hb.Pixel(x, y) != color) continue;
      // The first match seeds the box; otherwise the -1 would remain the minimum for good.
      if (box[0] < 0) box = {x, y, x, y};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

HeadlessOptions Small() {
  return {64, 64, 160, 1.0f / 60, {}};
}

TEST(DrawListRendererTest, RectsFillThePixelsWhoseCentresTheyCover) {
  HeadlessBackend hb(Small());
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawRect{{10.6f, 4.4f, 5.6f, 3.2f}, kRed});  // centres 11.5..15.5 and 4.5..7.5
  hb.Render(list);
  // The centre 10.5 just misses the left edge at 10.6, and the right edge at 10.6 + 5.6 = 16.2
  // stops short of 16.5, leaving columns 11 to 15.
  EXPECT_EQ(Extent(hb, kRed), (std::array<int, 4>{11, 4, 15, 7}));
}

TEST(DrawListRendererTest, NestedClipsIntersectAndAClearInsideOneFillsOnlyIt) {
  HeadlessBackend hb(Small());
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawPushClip{{10, 10, 30, 30}});
  // Together with the outer clip, which covers 10 to 39 both ways, this leaves columns 20 to 39
  // and rows 10 to 24 for the red rect.
  list.Add(DrawPushClip{{20, 0, 40, 25}});
  list.Add(DrawRect{{0, 0, 64, 64}, kRed});
  list.Add(DrawPopClip{});
  // The pop has restored the outer clip, so blue covers all of 10 to 39, the red included.
  list.Add(DrawClear{kBlue});  // a camera's background inside its viewport
  list.Add(DrawPopClip{});
  list.Add(DrawPushClip{{50, 50, 5, 5}});
  list.Add(DrawPushClip{{0, 0, 5, 5}});  // disjoint: nothing inside is drawn
  list.Add(DrawRect{{0, 0, 64, 64}, kRed});
  list.Add(DrawPopClip{});
  list.Add(DrawPopClip{});
  hb.Render(list);
  EXPECT_EQ(Extent(hb, kBlue), (std::array<int, 4>{10, 10, 39, 39}));
  EXPECT_EQ(hb.Pixel(5, 5), kBlack);
  // This pixel lies inside the outer clip of the disjoint pair: it would be red if an empty
  // intersection were treated as no clip.
  EXPECT_EQ(hb.Pixel(52, 52), kBlack);
}

TEST(DrawListRendererTest, UnbalancedClipsAreReportedAndDoNotLeakIntoTheNextFrame) {
  TestSupport::LogCapture log;
  HeadlessBackend hb(Small());
  DrawList first;
  // One list holds both kinds of imbalance: a pop on an empty stack and a push that is never
  // popped.
  first.Add(DrawPopClip{});
  first.Add(DrawPushClip{{0, 0, 4, 4}});
  hb.Render(first);
  EXPECT_EQ(log.Count(LogType::Warning, "DrawPopClip without"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "unmatched clip"), 1);
  DrawList second;
  second.Add(DrawClear{kRed});
  hb.Render(second);
  // The far corner lies well outside the 4 by 4 clip left open, so it turns red only if that clip
  // ended with its frame.
  EXPECT_EQ(hb.Pixel(63, 63), kRed);
}

TEST(DrawListRendererTest, TrianglesUseVertexColoursAndRefuseBadIndices) {
  TestSupport::LogCapture log;
  HeadlessBackend hb(Small());
  DrawList list;
  list.Add(DrawClear{kBlack});
  DrawTriangles quad;
  quad.vertices = {{{8, 8}, kBlue}, {{40, 8}, kBlue}, {{40, 40}, kBlue}, {{8, 40}, kBlue}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  list.Add(quad);
  // The copy lies on the same spot in red, so any part of it drawn at the probed pixel would show
  // over the blue. Index 7 is out of range for four vertices.
  DrawTriangles bad = quad;
  bad.vertices[0].color = bad.vertices[1].color = bad.vertices[2].color = bad.vertices[3].color =
      kRed;
  bad.indices = {0, 1, 7};
  list.Add(bad);
  DrawTriangles unindexed;  // two leftover vertices are ignored
  unindexed.vertices = {
      {{48, 48}, kRed}, {{62, 48}, kRed}, {{48, 62}, kRed}, {{1, 1}, kRed}, {{2, 2}, kRed}};
  list.Add(unindexed);
  hb.Render(list);
  // The centre (24.5, 24.5) lies on the diagonal that the two triangles share, so a gap along the
  // seam would show here too.
  EXPECT_EQ(hb.Pixel(24, 24), kBlue);
  EXPECT_EQ(hb.Pixel(51, 51), kRed);
  EXPECT_EQ(hb.Pixel(2, 2), kBlack);
  EXPECT_EQ(log.Count(LogType::Warning, "index out of range"), 1);
}

TEST(DrawListRendererTest, AbsurdCoordinatesDrawNothingOnScreenAndBreakNothing) {
  TestSupport::LogCapture log;
  HeadlessBackend hb(Small());
  const float nan = std::nanf(""), inf = INFINITY;
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawRect{{nan, 0, 10, 10}, kRed});
  list.Add(DrawRect{{-inf, -inf, inf, inf}, kRed});
  list.Add(DrawRect{{1e30f, 1e30f, 1e30f, 1e30f}, kRed});
  DrawTriangles t;
  // If the infinite vertex were merely clamped to the screen, the triangle would cover the pixel
  // (60, 2) checked below.
  t.vertices = {{{0, 0}, kRed}, {{inf, 0}, kRed}, {{0, 60}, kRed}};
  list.Add(t);
  list.Add(DrawText{"Sans", 20, "x", {nan, 5}, kRed, 0});
  list.Add(DrawText{"Sans", 20, "x", {5, 5}, kRed, nan});
  list.Add(DrawCapsule{{1e9f, 1e9f}, {2e9f, 2e9f}, 10, kRed});
  list.Add(DrawPushClip{{nan, nan, inf, inf}});
  list.Add(DrawPopClip{});
  // An ordinary rect after all the bad ones shows that drawing goes on and that the non-finite
  // clip was popped properly.
  list.Add(DrawRect{{40, 40, 4, 4}, kBlue});
  hb.Render(list);
  EXPECT_EQ(Extent(hb, kBlue), (std::array<int, 4>{40, 40, 43, 43}));
  EXPECT_EQ(hb.Pixel(60, 2), kBlack);
  // One warning for the whole list, though several of its commands carry NaN or infinity.
  EXPECT_EQ(log.Count(LogType::Warning, "non-finite"), 1);
}

TEST(DrawListRendererTest, TextIsDrawnInItsColourAtItsPosition) {
  HeadlessBackend hb({200, 60, 160, 1.0f / 60, {}});
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawText{"Sans Bold", 32, "Hi", {20, 10}, {0, 255, 0, 255}, 0});
  hb.Render(list);
  // Measured with the same font, size and text as drawn, so position plus size gives the box the
  // ink must stay in; the check below allows one extra column on the right.
  const Vector2 size = TextBackend().Measure("Sans Bold", 32, "Hi");
  int green = 0, outside = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color32 c = hb.Pixel(x, y);
      if (c == kBlack) continue;
      const bool inBox = x >= 20 && x < 20 + size.x + 1 && y >= 10 && y < 10 + size.y;
      if (!inBox) ++outside;
      if (c.g > 200 && c.r == 0 && c.b == 0) ++green;
      // Green over black mixes in the green channel only, so even a smoothed edge pixel has no red
      // or blue.
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.b, 0);
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(outside, 0);
}

TEST(DrawListRendererTest, TranslucentTextBlendsWithItsAlpha) {
  HeadlessBackend hb({200, 60, 160, 1.0f / 60, {}});
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawText{"Sans Bold", 32, "Hi", {20, 10}, {0, 255, 0, 128}, 0});
  list.Add(DrawText{"Sans Bold", 32, "Hi", {120, 10}, {0, 255, 0, 255}, 0});
  hb.Render(list);
  int faint = 0, full = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int g = hb.Pixel(x, y).g;
      // The two copies start at x = 20 and x = 120, so column 100 separates them. The maximum of
      // each half comes from fully covered pixels, where only alpha matters: 255 * 128 / 255 =
      // 128.
      if (x < 100) {
        faint = std::max(faint, g);
      } else {
        full = std::max(full, g);
      }
    }
  }
  EXPECT_NEAR(faint, 128, 2);
  EXPECT_EQ(full, 255);
}

TEST(DrawListRendererTest, RotatedTextTurnsAboutItsCentre) {
  HeadlessBackend hb({120, 120, 160, 1.0f / 60, {}});
  const Vector2 size = TextBackend().Measure("Sans Bold", 24, "HHHH");
  DrawList list;
  list.Add(DrawClear{kBlack});
  // The position is the text's top left corner before turning; half the measured size puts the
  // centre at (60, 60).
  list.Add(DrawText{
      "Sans Bold", 24, "HHHH", {60 - size.x / 2, 60 - size.y / 2}, {255, 255, 255, 255}, 90});
  hb.Render(list);
  std::array<int, 4> box{999, 999, -1, -1};
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      // Half brightness is the limit because glyph edges are smoothed; an exact colour match would
      // lose them.
      if (hb.Pixel(x, y).r < 128) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  ASSERT_GE(box[2], 0);
  EXPECT_GT(box[3] - box[1], 2 * (box[2] - box[0])) << "a quarter turn stands the word upright";
  EXPECT_NEAR((box[1] + box[3]) / 2.0, 60, 3);
  // Capital letters do not fill the line's height evenly, as the room for descenders stays empty.
  // The quarter turn moves that offset onto x, the axis with the wider tolerance.
  EXPECT_NEAR((box[0] + box[2]) / 2.0, 60, 6);
}

TEST(SDLTextBackendTest, MetricsGrowWithTextAndShareTheLineHeight) {
  SDLTextBackend text;
  const Vector2 w = text.Measure("Sans", 20, "W");
  const Vector2 ww = text.Measure("Sans", 20, "WW");
  const Vector2 empty = text.Measure("Sans", 20, "");
  EXPECT_GT(w.x, 5);
  EXPECT_NEAR(ww.x, 2 * w.x, 1);
  EXPECT_EQ(empty.x, 0);
  EXPECT_EQ(w.y, ww.y);
  // Even an empty string has the full line height, while its width is 0.
  EXPECT_EQ(w.y, empty.y);
  EXPECT_GT(text.Measure("Sans", 40, "W").x, 1.8f * w.x);
  const float ascent = text.Ascent("Sans", 20);
  EXPECT_GT(ascent, 10);
  EXPECT_LT(ascent, w.y);
  EXPECT_GT(text.Measure("Mono", 20, "iiii").x, text.Measure("Sans", 20, "iiii").x)
      << "Mono is fixed-width";
}

TEST(SDLTextBackendTest, EveryFontNameResolvesAndUnknownOnesFallBackOnce) {
  TestSupport::LogCapture log;
  SDLTextBackend text;
  for (const char* name : {"Sans", "Sans Bold", "Serif", "Serif Bold", "Mono", "Mono Bold"}) {
    EXPECT_NE(SDLTextBackend::FileName(name), nullptr) << name;
    EXPECT_GT(text.Measure(name, 16, "Abc").x, 0) << name;
  }
  EXPECT_EQ(text.Measure("Fancy", 16, "Abc"), text.Measure("Sans", 16, "Abc"));
  // Another size of the same unknown name must not warn again: the warning is counted per name,
  // not per size.
  text.Measure("Fancy", 18, "Abc");
  EXPECT_EQ(log.Count(LogType::Warning, "Unknown font \"Fancy\""), 1);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(SDLTextBackendTest, AMissingFontFolderIsLoggedAndDrawsNothing) {
  TestSupport::LogCapture log;
  HeadlessOptions options = Small();
  options.fontFolder = "/nonexistent/fonts";
  HeadlessBackend hb(options);
  DrawList list;
  list.Add(DrawClear{kBlack});
  list.Add(DrawText{"Sans", 20, "Hello", {2, 2}, kRed, 0});
  hb.Render(list);
  // -1 is Extent's answer when no pixel has the colour.
  EXPECT_EQ(Extent(hb, kRed)[0], -1);
  EXPECT_GE(log.Count(LogType::Error, "Cannot open font"), 1);
  EXPECT_GT(TextBackend().Measure("Sans", 20, "x").y, 0);
}

TEST(SDLTextBackendTest, PixelSizesAreWholeAndBounded) {
  struct Case {
    float in;
    int out;
  };
  // Sizes end up as whole numbers from 1 to 512: 16.4 rounds down, 16.5 up, and 9000 is cut to
  // 512. NaN must be caught before the conversion, since turning it into an int is undefined; it
  // gives 1, like the negative size.
  for (const Case& c : {Case{16.4f, 16}, Case{16.5f, 17}, Case{0.2f, 1}, Case{-5, 1},
                        Case{std::nanf(""), 1}, Case{9000, 512}}) {
    EXPECT_EQ(SDLTextBackend::PixelSize(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace Engine
