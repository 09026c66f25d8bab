// Damage arithmetic: command bounds in whole pixels, rectangle union and intersection, and the
// area that differs between two draw lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DamageArea.h"

namespace {

using Engine::DrawCapsule;
using Engine::DrawClear;
using Engine::DrawCommand;
using Engine::DrawList;
using Engine::DrawPopClip;
using Engine::DrawPushClip;
using Engine::DrawRect;
using Engine::DrawText;
using Engine::DrawTriangles;
using Engine::PixelRect;
using Engine::Rect;

// Both values are fed in as coordinates or widths below. Converting either to int directly would
// be undefined, so CommandBounds has to deal with them first.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Text bounds stand in for the backend's rendering: a 10 x 20 box at the run's position.
PixelRect FakeTextBounds(const DrawText& t) {
  // The casts cut off fractions, so the tests place text at whole pixels to keep the expected
  // boxes exact.
  return {static_cast<int>(t.position.x), static_cast<int>(t.position.y), 10, 20};
}

DrawRect Box(float x, float y, float w, float h) {
  return {Rect(x, y, w, h), {}};
}

// Only the vertices are filled in and the indices stay empty; the expected bounds follow from the
// vertices alone.
DrawTriangles Triangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c) {
  DrawTriangles t;
  t.vertices = {{a, {}}, {b, {}}, {c, {}}};
  return t;
}

// Comparing the text form gives readable failures and keeps two results apart: no value, meaning
// an unbounded area, is "everything", while an empty rectangle is "0,0 0x0".
std::string Show(const std::optional<PixelRect>& r) {
  if (!r) return "everything";
  return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" +
         std::to_string(r->h);
}

TEST(DamageArea, CommandBoundsInWholePixels) {
  DrawText text;
  text.position = {30, 40};
  // The capsule of width 8 reaches 4 plus a spare pixel past its ends: x from 10 - 5 = 5 to 50 + 5
  // = 55. Coordinates are held within 16384 either way, so the endless capsule spans -16385 to
  // 16385 with its spare pixel, and the far-off rectangle has both edges at -16384 and width 0.
  struct Case {
    const char* name;
    DrawCommand command;
    // No value means the command can't be bounded, as for clears and clips, which is different
    // from touching nothing.
    std::optional<PixelRect> expected;
  } cases[] = {
      {"a rectangle rounds its edges", Box(1.4f, 2.6f, 10.2f, 5.0f), PixelRect{1, 3, 11, 5}},
      {"a rectangle of negative size is empty", Box(10, 10, -5, 3), PixelRect{10, 10, 0, 3}},
      {"a rectangle far off screen is pulled in", Box(-1e9f, 0, 10, 10),
       PixelRect{-16384, 0, 0, 10}},
      {"not-a-number counts as 0", Box(NaN, 5, 4, 4), PixelRect{0, 5, 0, 4}},
      {"triangles: their vertices, a pixel to spare", Triangle({10.5f, 20}, {30, 5.2f}, {12, 40}),
       PixelRect{9, 4, 22, 37}},
      {"triangles without vertices touch nothing", DrawTriangles{}, PixelRect{}},
      {"a capsule reaches half its width past its ends", DrawCapsule{{10, 10}, {50, 10}, 8, {}},
       PixelRect{5, 5, 50, 10}},
      {"a capsule of endless width reaches everywhere it can", DrawCapsule{{0, 0}, {0, 0}, Inf, {}},
       PixelRect{-16385, -16385, 32770, 32770}},
      {"text asks the backend", text, PixelRect{30, 40, 10, 20}},
      {"a clear is not bounded", DrawClear{}, std::nullopt},
      {"a clip is not bounded", DrawPushClip{Rect(0, 0, 5, 5)}, std::nullopt},
      {"a clip's end is not bounded", DrawPopClip{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(Engine::CommandBounds(c.command, FakeTextBounds)), Show(c.expected));
  }
}

TEST(DamageArea, UnionAndIntersectionOfPixelRectangles) {
  struct Case {
    // `both` is the intersection and `either` the smallest rectangle around the two, which may
    // cover pixels of neither. For the pair that lies apart, x runs from 0 to 10 and y from -4 to
    // 2, giving {0, -4, 10, 6}.
    PixelRect a, b, both, either;
  } cases[] = {
      // Overlapping.
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
      // One inside the other.
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
      // Touching edges share no pixel.
      {{0, 0, 10, 10}, {10, 0, 5, 10}, {}, {0, 0, 15, 10}},
      // Apart.
      {{0, 0, 2, 2}, {8, -4, 2, 2}, {}, {0, -4, 10, 6}},
      // An empty one adds nothing and meets nothing, wherever it is.
      {{0, 0, 10, 10}, {50, 50, 0, 7}, {}, {0, 0, 10, 10}},
      {{50, 50, 3, -1}, {1, 2, 3, 4}, {}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Each pair is tried in both orders, since neither operation may depend on which rectangle
    // comes first. An intersection without pixels must equal PixelRect{}, whatever the positions
    // were.
    EXPECT_EQ(Engine::IntersectionOf(c.a, c.b), c.both);
    EXPECT_EQ(Engine::IntersectionOf(c.b, c.a), c.both);
    EXPECT_EQ(Engine::UnionOf(c.a, c.b), c.either);
    EXPECT_EQ(Engine::UnionOf(c.b, c.a), c.either);
    EXPECT_EQ(Engine::Overlap(c.a, c.b), !c.both.empty());
  }
}

// Commands shared at the start and at the end of the two lists are left out, and the bounds of
// what remains on either side are joined. For the moved command that is 20 to 30 and 60 to 70, so
// {20, 20, 50, 50}.
TEST(DamageArea, TheChangedAreaIsWhatDiffersBetweenTheCommonBeginningAndEnd) {
  const PixelRect screen{0, 0, 100, 100};
  const DrawCommand clear = DrawClear{};
  const DrawCommand a = Box(0, 0, 10, 10), b = Box(20, 20, 10, 10), c = Box(40, 40, 10, 10);
  const DrawCommand moved = Box(60, 60, 10, 10);
  DrawText label;
  label.position = {70, 5};
  // In the repeated case {clear, a} is already the common beginning, so the shorter list has
  // nothing left to match at the end. One `a` remains in the longer list, and its box is the
  // answer.
  struct Case {
    const char* name;
    std::vector<DrawCommand> before, after;
    // No value asks for the whole screen. One unbounded command among the differences is enough
    // for that, even if the rest of the lists agree.
    std::optional<PixelRect> expected;
  } cases[] = {
      {"the same list changes nothing", {clear, a, b}, {clear, a, b}, PixelRect{}},
      {"two empty lists change nothing", {}, {}, PixelRect{}},
      {"a moved command: where it was and where it is",
       {clear, a, b, c},
       {clear, a, moved, c},
       PixelRect{20, 20, 50, 50}},
      {"an inserted command: only its own pixels",
       {clear, a, c},
       {clear, a, b, c},
       PixelRect{20, 20, 10, 10}},
      {"a removed command: only its old pixels",
       {clear, a, b, c},
       {clear, a, c},
       PixelRect{20, 20, 10, 10}},
      {"a repeated command is counted once", {clear, a, a}, {clear, a}, PixelRect{0, 0, 10, 10}},
      {"changed text: the backend's bounds",
       {clear, a},
       {clear, a, label},
       PixelRect{70, 5, 10, 20}},
      {"off-screen parts are cut to the screen",
       {clear},
       {clear, Box(90, -5, 30, 10)},
       PixelRect{90, 0, 10, 5}},
      {"a change wholly off screen is empty", {clear}, {clear, Box(200, 200, 5, 5)}, PixelRect{}},
      {"a changed clear is everything", {clear, a}, {DrawClear{{1, 2, 3, 255}}, a}, std::nullopt},
      {"a clip among the changes is everything",
       {clear, a},
       {clear, DrawPushClip{Rect(0, 0, 5, 5)}, a, DrawPopClip{}},
       std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const DrawList before{k.before}, after{k.after};
    EXPECT_EQ(Show(Engine::ChangedArea(before, after, screen, FakeTextBounds)), Show(k.expected));
  }
}

}  // namespace
