// Transform: local and world values through a rotated, scaled parent chain, and re-parenting.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// Rotation goes through floating-point sine and cosine, so a component that should be 0 can come
// out slightly off; the fixed tolerance of 1e-4 absorbs that.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(TransformTest, WorldValuesComeFromTheParentChain) {
  Scene scene;
  Transform& grid = scene.CreateGameObject("grid").transform();
  grid.localPosition = {10, 0, 1};
  grid.localRotation = 90;  // counter-clockwise, y up
  grid.localScale = {2, 2, 1};
  Transform& cell = scene.CreateGameObject("cell", &grid).transform();
  cell.localPosition = {1, 0, -1};

  // The point is scaled, turned, then moved: (1, 0) becomes (2, 0), then (0, 2), then (10, 2), and
  // z is 1 - 1 = 0.
  ExpectNear(cell.position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(cell.rotation(), 90);
  ExpectNear(cell.lossyScale(), {2, 2, 1});
  ExpectNear(grid.InverseTransformPoint({10, 2, 0}), {1, 0, -1});
  // A vector takes scale and rotation but not the grid's position: (0, 1) becomes (0, 2), then
  // (-2, 0).
  ExpectNear(grid.TransformVector({0, 1, 0}), {-2, 0, 0});

  // The setter runs the chain backwards: (8, 0, 5) less the grid's position is (-2, 0, 4), turned
  // back by 90 degrees (0, 2, 4), divided by the scale (0, 1, 4).
  cell.SetPosition({8, 0, 5});
  ExpectNear(cell.localPosition, {0, 1, 4});
  ExpectNear(cell.position(), {8, 0, 5});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
  Scene scene;
  Transform& a = scene.CreateGameObject("a").transform();
  a.localPosition = {5, 5, 0};
  a.localRotation = 30;
  a.localScale = {3, 3, 1};
  Transform& b = scene.CreateGameObject("b").transform();
  b.localPosition = {1, 2, 0};
  b.localRotation = 10;

  b.SetParent(&a);
  ExpectNear(b.position(), {1, 2, 0});
  EXPECT_NEAR(b.rotation(), 10, 1e-3);
  EXPECT_EQ(a.childCount(), 1);
  EXPECT_EQ(scene.rootObjects().size(), 1u);

  b.SetParent(nullptr, false);  // local values kept
  ExpectNear(b.position(), b.localPosition);
  EXPECT_EQ(scene.rootObjects().size(), 2u);
  EXPECT_EQ(a.childCount(), 0);

  b.SetParent(&a);
  TestSupport::LogCapture log;
  // The capture must already exist here to see the error.
  a.SetParent(&b);  // a cycle: refused
  EXPECT_EQ(log.Count(LogType::Error, "SetParent"), 1);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
