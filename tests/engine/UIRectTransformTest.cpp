// RectTransform rects for anchor and pivot cases, offsets, edge insets and canvas-space geometry.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

using namespace Engine;

namespace {

// EXPECT_FLOAT_EQ allows about four units in the last place, so an expected 0 has to be met almost
// exactly. All four checks are non-fatal, so one run reports each field that differs.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Uses an absolute tolerance because rotated or scaled points carry rounding error, which a
// relative comparison would reject near zero.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Each case follows the same sums. The size is the anchor span times the parent's size plus
// sizeDelta, and the pivot sits at the pivot's fraction of the anchor span plus anchoredPosition.
// For "half-width column" the anchors cover x 0.5 to 1 of 200, so the width is 100 and the pivot
// is at 100 + 0.5 * 100 = 150.
TEST(UIRectTransform, PlacementForAnchorsAndPivots) {
  struct Case {
    std::string name;
    Rect parent;
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    // Relative to the pivot, so x is -pivot.x * width: -90 for a centred pivot and a width of 180.
    Rect rect;
    // In the parent's coordinates, including the parent's own x and y. The case with a parent at
    // (-100, -50) would fail if that origin were left out.
    Vector2 pivotPosition;
  };
  const Rect parent{0, 0, 200, 100};
  const std::vector<Case> cases = {
      {"centred point anchor",
       parent,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {20, 10},
       {0.5f, 0.5f},
       {-10, -5, 20, 10},
       {100, 50}},
      {"centred, moved",
       parent,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {7, -3},
       {20, 10},
       {0.5f, 0.5f},
       {-10, -5, 20, 10},
       {107, 47}},
      {"stretched with a margin",
       parent,
       {0, 0},
       {1, 1},
       {0, 0},
       {-20, -10},
       {0.5f, 0.5f},
       {-90, -45, 180, 90},
       {100, 50}},
      {"stretched, pivot lower-left",
       parent,
       {0, 0},
       {1, 1},
       {0, 0},
       {20, 0},
       {0, 0},
       {0, 0, 220, 100},
       {0, 0}},
      {"top-left corner",
       parent,
       {0, 1},
       {0, 1},
       {5, -5},
       {30, 20},
       {0, 1},
       {0, -20, 30, 20},
       {5, 95}},
      {"lower-right corner",
       parent,
       {1, 0},
       {1, 0},
       {-10, 10},
       {40, 40},
       {1, 0},
       {-40, 0, 40, 40},
       {190, 10}},
      {"bottom strip of a centred parent",
       {-100, -50, 200, 100},
       {0, 0},
       {1, 0},
       {0, 0},
       {0, 30},
       {0.5f, 0},
       {-100, 0, 200, 30},
       {0, -50}},
      {"half-width column",
       parent,
       {0.5f, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {-50, -50, 100, 100},
       {150, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = RectTransform::Place(c.parent, c.anchorMin, c.anchorMax, c.anchoredPosition,
                                        c.sizeDelta, c.pivot);
    ExpectRect(p.rect, c.rect);
    ExpectNear(p.pivotPosition, c.pivotPosition);
  }
}

// The scene creates the components and the fixture only borrows pointers to them. Canvas, Panel
// and Child form one chain, so a change to the panel shows in what the child reports.
class UIRectTransformScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size is set through a static call and not through the scene, so it is set again
    // for each test before the canvas size is read.
    Screen::SetSize(480, 800);
    GameObject& root = scene.CreateGameObject("Canvas");
    canvas = &root.AddComponent<Canvas>();
    canvas->scaleFactor = 2;  // 240 x 400 units
    panel = &scene.CreateGameObject("Panel", root).AddComponent<RectTransform>();
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    // With both axes stretched, a negative sizeDelta is a margin: 20 units on each side, so the
    // panel covers canvas x 20 to 220 and y 20 to 380.
    panel->sizeDelta = {-40, -40};  // 200 x 360, centred
    child = &scene.CreateGameObject("Child", panel->gameObject()).AddComponent<RectTransform>();
  }

  Scene scene;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* child = nullptr;
};

// 480 x 800 pixels at scale 2 give 240 x 400 units. The parent rect starts at the canvas's
// lower-left corner, whereas the panel's own rect is measured from its central pivot.
TEST_F(UIRectTransformScene, CanvasSizeFollowsScreenAndScale) {
  EXPECT_EQ(canvas->size(), (Vector2{240, 400}));
  ExpectRect(panel->parentRect(), {0, 0, 240, 400});
  ExpectRect(panel->rect(), {-100, -180, 200, 360});
  canvas->scaleFactor = 0;  // kept above zero: no division by zero
  EXPECT_GT(canvas->size().x, 0);
}

// Anchors and pivot at (1, 1) fix the child's upper-right corner to the panel's. Index 0 is the
// lower-left corner and index 2 the upper-right: 220 - 50 = 170 and 380 - 20 = 360.
TEST_F(UIRectTransformScene, CanvasCornersThroughParentsScaleAndRotation) {
  child->anchorMin = child->anchorMax = {1, 1};
  child->pivot = {1, 1};
  child->sizeDelta = {50, 20};
  auto corners = child->GetCanvasCorners();  // the panel's upper-right is canvas (220, 380)
  ExpectNear(corners[0], {170, 360});
  ExpectNear(corners[2], {220, 380});

  // Scaling the panel about its centre (120, 200) doubles distances from it.
  panel->transform().localScale = {2, 2, 1};
  // The corners are values computed at the time of the call, so they are fetched again after each
  // change to the panel. The lower-left corner lies (50, 160) from the centre, which doubles to
  // (100, 320) and lands on (220, 520).
  corners = child->GetCanvasCorners();
  ExpectNear(corners[2], {320, 560});
  ExpectNear(corners[0], {220, 520});

  // A quarter turn counter-clockwise maps the offset (100, 180) from the centre to (-180, 100).
  panel->transform().localScale = {1, 1, 1};
  // The scale is back at 1 by now, so this result shows the rotation alone: (120 - 180, 200 + 100)
  // = (-60, 300).
  panel->transform().localRotation = 90;
  corners = child->GetCanvasCorners();
  ExpectNear(corners[2], {-60, 300});
}

// Screen points are in pixels and local points in canvas units from the child's pivot. (260, 380)
// is (20, -20) pixels from the screen centre, which scale 2 turns into (10, -10).
TEST_F(UIRectTransformScene, ScreenPointsToLocalPoints) {
  child->sizeDelta = {20, 20};
  Vector2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*child, {240, 400}, local));  // screen centre
  ExpectNear(local, {0, 0});
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*child, {260, 380}, local));
  ExpectNear(local, {10, -10});
  // The child reaches 10 units from its centre, so this point is exactly its lower-right corner
  // and counts as inside. At 262 pixels the offset is 11 units, just outside.
  EXPECT_TRUE(RectangleContainsScreenPoint(*child, {260, 380}));
  EXPECT_FALSE(RectangleContainsScreenPoint(*child, {262, 380}));

  // Without a canvas above it there is no scale or space to convert through, so the conversion
  // reports failure by its return value.
  GameObject& loose = scene.CreateGameObject("Not under a canvas");
  EXPECT_FALSE(
      ScreenPointToLocalPointInRectangle(loose.AddComponent<RectTransform>(), {0, 0}, local));
}

// Each offset is a corner's distance from its own anchor. Setting the second must leave the first
// alone, although both feed the same position and size: here the size becomes 160 x 300.
TEST_F(UIRectTransformScene, OffsetsMoveOneCornerOnly) {
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  child->sizeDelta = {0, 0};
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(child->offsetMax(), (Vector2{-30, -40}));
  // In the panel's space (origin at its centre, 200 x 360) the rect spans x -90..70, y -160..140.
  const auto p = PlaceInParent(child->gameObject());
  // Adding the pivot position to a pivot-relative edge gives the edge in the panel's space,
  // whatever pivot the child has.
  EXPECT_FLOAT_EQ(p.pivotPosition.x + p.rect.x, -90);
  EXPECT_FLOAT_EQ(p.pivotPosition.x + p.rect.xMax(), 70);
  EXPECT_FLOAT_EQ(p.pivotPosition.y + p.rect.y, -160);
  EXPECT_FLOAT_EQ(p.pivotPosition.y + p.rect.yMax(), 140);
}

// The anchors span half of the panel's 200 units, so they already supply 100 of the wanted 150 and
// sizeDelta holds the remaining 50.
TEST_F(UIRectTransformScene, SizeWithAnchorsAndEdgeInsets) {
  child->anchorMin = {0, 0};
  child->anchorMax = {0.5f, 1};
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_FLOAT_EQ(child->size().x, 150);
  EXPECT_FLOAT_EQ(child->sizeDelta->x, 50);

  struct Case {
    RectTransform::Edge edge;
    float expectedStart;  // the edge of the child nearest the parent's edge, in the panel's space
  };
  for (const Case& c :
       {Case{RectTransform::Edge::Left, -100 + 8}, Case{RectTransform::Edge::Right, 100 - 8},
        Case{RectTransform::Edge::Bottom, -180 + 8}, Case{RectTransform::Edge::Top, 180 - 8}}) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    // An off-centre pivot makes the inset depend on it. For the left edge the rect starts at -92
    // and the pivot must land at -92 + 0.3 * 25 = -84.5; for the right edge it ends at 92, with
    // the pivot at 92 - 0.7 * 25 = 74.5.
    child->pivot = {0.3f, 0.7f};
    // The same child goes through all four edges, so anchors left by earlier steps, such as the
    // half-width span, must not add to the 25 requested here.
    child->SetInsetAndSizeFromParentEdge(c.edge, 8, 25);
    const auto p = PlaceInParent(child->gameObject());
    switch (c.edge) {
      case RectTransform::Edge::Left:
        EXPECT_FLOAT_EQ(p.pivotPosition.x + p.rect.x, c.expectedStart);
        EXPECT_FLOAT_EQ(p.rect.width, 25);
        break;
      case RectTransform::Edge::Right:
        EXPECT_FLOAT_EQ(p.pivotPosition.x + p.rect.xMax(), c.expectedStart);
        EXPECT_FLOAT_EQ(p.rect.width, 25);
        break;
      case RectTransform::Edge::Bottom:
        EXPECT_FLOAT_EQ(p.pivotPosition.y + p.rect.y, c.expectedStart);
        EXPECT_FLOAT_EQ(p.rect.height, 25);
        break;
      case RectTransform::Edge::Top:
        EXPECT_FLOAT_EQ(p.pivotPosition.y + p.rect.yMax(), c.expectedStart);
        EXPECT_FLOAT_EQ(p.rect.height, 25);
        break;
    }
  }
}

// A canvas below another takes its rect from its RectTransform and not from the screen: 40 x 40
// here, not 240 x 400. Its effective scale is the outer canvas's 2, and the object carrying it
// still reports the outer canvas as root.
TEST_F(UIRectTransformScene, NestedCanvasIsPlacedLikeAnyElement) {
  Canvas& nested = child->gameObject().AddComponent<Canvas>();
  child->sizeDelta = {40, 40};
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(nested.rootCanvas(), canvas);
  EXPECT_FLOAT_EQ(nested.effectiveScaleFactor(), 2);
  ExpectRect(child->rect(), {-20, -20, 40, 40});
  EXPECT_EQ(child->rootCanvas(), canvas);
}

}  // namespace
