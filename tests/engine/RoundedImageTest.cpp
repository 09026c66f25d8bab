// Rounded interface images on whole pixels: every pixel painted at most once, the inside solid,
// the outside untouched, the arcs at their covered fraction, the same on all four corners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"

using namespace Engine;

namespace {

// The pixels a draw list's rects paint, each with the alpha it was painted with and how often.
struct Raster {
  int width = 0, height = 0;
  std::vector<int> alpha, hits;
  int others = 0;  // commands that are not rects

  Raster(int w, int h)
      : width(w),
        height(h),
        alpha(static_cast<std::size_t>(w * h), 0),
        hits(static_cast<std::size_t>(w * h), 0) {}
  int& At(std::vector<int>& v, int x, int y) { return v[static_cast<std::size_t>(y * width + x)]; }

  // False when a rect leaves the raster or does not sit on whole pixels.
  bool Paint(const DrawList& list) {
    for (const DrawCommand& command : list.commands) {
      const auto* rect = std::get_if<DrawRect>(&command);
      if (!rect) {
        ++others;
        continue;
      }
      const Rect& r = rect->rect;
      if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
          r.height != std::floor(r.height))
        return false;
      const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
      const int x1 = x0 + static_cast<int>(r.width), y1 = y0 + static_cast<int>(r.height);
      if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return false;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          At(alpha, x, y) = rect->color.a;
          ++At(hits, x, y);
        }
      }
    }
    return true;
  }
};

// The fraction of pixel (x, y) inside the rounded rectangle [0, w) x [0, h) with corner radii
// rx, ry, by 32 x 32 samples.
float Coverage(int x, int y, float w, float h, float rx, float ry) {
  int inside = 0;
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 32; ++j) {
      const float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 32;
      const float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 32;
      const float dx = std::max({rx - px, 0.0f, px - (w - rx)}) / rx;
      const float dy = std::max({ry - py, 0.0f, py - (h - ry)}) / ry;
      if (dx * dx + dy * dy <= 1) ++inside;
    }
  }
  return static_cast<float>(inside) / 1024;
}

struct Case {
  const char* name;
  Rect rect;         // local units
  float radius;      // local units
  Vector2 scale;     // pixels per local unit (y is flipped, as canvases draw)
  float colorAlpha;  // of the image's colour
  // Turned a quarter (the settings button while its panel is open): local x runs down the
  // screen and local y across it.
  bool quarterTurn = false;
};

class RoundedImage : public ::testing::TestWithParam<Case> {};

TEST_P(RoundedImage, PaintsEachPixelOnceAtItsCoverage) {
  const Case& c = GetParam();
  Scene scene;
  Image& image = scene.CreateGameObject("Image").AddComponent<Image>();
  image.color = {0.2f, 0.4f, 0.8f, c.colorAlpha};
  image.cornerRadius = c.radius;
  const float w = (c.quarterTurn ? c.rect.height : c.rect.width) * c.scale.x;
  const float h = (c.quarterTurn ? c.rect.width : c.rect.height) * c.scale.y;
  // The image's top-left corner lands on pixel (3, 3) of a raster with 3 pixels to spare.
  Image::DrawArgs args;
  Matrix2D& m = args.localToPixel;
  if (c.quarterTurn) {
    m.a = m.d = 0;
    m.c = c.scale.x;
    m.b = c.scale.y;
    m.tx = 3 - c.rect.y * c.scale.x;
    m.ty = 3 - c.rect.x * c.scale.y;
  } else {
    m.a = c.scale.x;
    m.d = -c.scale.y;
    m.tx = 3 - c.rect.x * c.scale.x;
    m.ty = 3 + h + c.rect.y * c.scale.y;
  }
  args.rect = c.rect;
  DrawList list;
  image.AppendDrawCommands(args, list);

  const int width = static_cast<int>(w) + 6, height = static_cast<int>(h) + 6;
  Raster raster(width, height);
  ASSERT_TRUE(raster.Paint(list)) << "a rect off whole pixels or outside the image";
  EXPECT_EQ(raster.others, 0) << "axis-aligned images are drawn with rects alone";
  // At most half the shorter side, in local units.
  const float radius = std::min(c.radius, std::min(c.rect.width, c.rect.height) / 2);
  const float rx = radius * c.scale.x, ry = radius * c.scale.y;
  const float full = std::round(c.colorAlpha * 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
      const int hits = raster.At(raster.hits, x, y);
      ASSERT_LE(hits, 1) << "painted twice: a translucent colour would blend twice";
      const bool inImage =
          x >= 3 && y >= 3 && x < 3 + static_cast<int>(w) && y < 3 + static_cast<int>(h);
      const float expected = inImage ? Coverage(x - 3, y - 3, w, h, rx, ry) * full : 0;
      const int painted = hits ? raster.At(raster.alpha, x, y) : 0;
      EXPECT_NEAR(painted, expected, 0.08 * full + 1);
      if (expected == full) {
        EXPECT_EQ(painted, static_cast<int>(full)) << "inside is solid";
      }
      if (expected == 0) {
        EXPECT_EQ(hits, 0) << "outside the arc";
      }
    }
  }
  // The four corners mirror each other.
  for (int y = 0; y < static_cast<int>(h); ++y) {
    for (int x = 0; x < static_cast<int>(w); ++x) {
      const int mx = static_cast<int>(w) - 1 - x, my = static_cast<int>(h) - 1 - y;
      ASSERT_EQ(raster.At(raster.alpha, 3 + x, 3 + y), raster.At(raster.alpha, 3 + mx, 3 + y));
      ASSERT_EQ(raster.At(raster.alpha, 3 + x, 3 + y), raster.At(raster.alpha, 3 + x, 3 + my));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundedImage,
    ::testing::Values(
        // The settings button, the word list and a dialog button at their drawn sizes.
        Case{"settings_button", {-22, -22, 44, 44}, 10, {1, 1}, 1},
        Case{"word_list_panel", {-232, -112, 464, 224}, 12, {1, 1}, 1},
        Case{"dialog_button_2x", {0, 0, 90, 40}, 6, {2, 2}, 1},
        // Odd sizes meet in a middle column and row that both sides reach.
        Case{"odd_pill", {0, 0, 25, 13}, 20, {1, 1}, 1},
        Case{"round_dot", {0, 0, 9, 9}, 4.5f, {1, 1}, 1},
        // A fractional radius, a translucent colour, a stretched canvas.
        Case{"fractional_radius", {0, 0, 30, 20}, 5.4f, {1, 1}, 1},
        Case{"translucent", {0, 0, 40, 30}, 8, {1, 1}, 0.5f},
        Case{"stretched", {0, 0, 20, 20}, 5, {2, 1}, 1},
        Case{"tiny_radius", {0, 0, 20, 10}, 0.3f, {1, 1}, 1},
        Case{"quarter_turn", {-22, -22, 44, 30}, 10, {1, 1}, 1, true},
        Case{"quarter_turn_stretched", {0, 0, 30, 20}, 6, {2, 1}, 0.8f, true}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
