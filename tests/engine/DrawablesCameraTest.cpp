// Orthographic cameras: pixel rectangles from viewports, world sizes and screen<->world conversion.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

using namespace Engine;

namespace {

// The tolerance absorbs float rounding in the conversions, and checking each axis separately shows
// which one is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class DrawablesCamera : public ::testing::Test {
 protected:
  // The screen size is global and one of these tests changes it, so each test sets it again.
  void SetUp() override { Screen::SetSize(480, 800); }
  Camera& MakeCamera(Vector3 position) {
    GameObject& o = scene.CreateGameObject("Camera");
    o.transform().localPosition = position;
    return o.AddComponent<Camera>();
  }
  Scene scene;
};

TEST_F(DrawablesCamera, PixelRectAspectAndWorldSizeFollowTheViewport) {
  struct Case {
    std::string name;
    Rect viewport;
    // Half the visible height in world units. The world height is twice this and the width is that
    // height times the aspect: for the lower half, 480 / 400 = 1.2 and 2 * 5 * 1.2 = 12.
    float size;
    Rect pixels;
    float aspect;
    Vector2 world;
  };
  const std::vector<Case> cases = {
      {"whole screen", {0, 0, 1, 1}, 5, {0, 0, 480, 800}, 0.6f, {6, 10}},
      {"lower half", {0, 0, 1, 0.5f}, 5, {0, 0, 480, 400}, 1.2f, {12, 10}},
      {"centre quarter", {0.25f, 0.25f, 0.5f, 0.5f}, 2, {120, 200, 240, 400}, 0.6f, {2.4f, 4}},
      {"banner strip left free", {0, 0.1f, 1, 0.9f}, 4.5f, {0, 80, 480, 720}, 480.0f / 720, {6, 9}},
  };
  // One camera serves all the cases, so its results must follow the current viewport and size, not
  // those of an earlier case.
  Camera& camera = MakeCamera({0, 0, -10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.rect = c.viewport;
    camera.orthographicSize = c.size;
    const Rect p = camera.pixelRect();
    EXPECT_NEAR(p.x, c.pixels.x, 1e-3);
    EXPECT_NEAR(p.y, c.pixels.y, 1e-3);
    EXPECT_NEAR(p.width, c.pixels.width, 1e-3);
    EXPECT_NEAR(p.height, c.pixels.height, 1e-3);
    EXPECT_NEAR(camera.aspect(), c.aspect, 1e-5);
    EXPECT_NEAR(camera.worldSize().x, c.world.x, 1e-4);
    EXPECT_NEAR(camera.worldSize().y, c.world.y, 1e-4);
  }
}

TEST_F(DrawablesCamera, SettingThePixelRectSetsTheViewport) {
  Camera& camera = MakeCamera({});
  camera.SetPixelRect({0, 120, 480, 680});
  // The pixels are divided by the 800 of the screen height: 120 / 800 = 0.15 and 680 / 800 = 0.85.
  EXPECT_NEAR(camera.rect->y, 0.15f, 1e-6);
  EXPECT_NEAR(camera.rect->height, 0.85f, 1e-6);
  EXPECT_NEAR(camera.pixelRect().y, 120, 1e-3);
  EXPECT_NEAR(camera.pixelRect().height, 680, 1e-3);
  // The viewport is relative: a new screen size scales the pixel rectangle with it.
  Screen::SetSize(960, 1600);
  // The kept fraction is applied to the new height: 0.15 * 1600 = 240.
  EXPECT_NEAR(camera.pixelRect().y, 240, 1e-3);
}

TEST_F(DrawablesCamera, ScreenToWorldAndBack) {
  struct Case {
    std::string name;
    Vector3 cameraPosition;
    Rect viewport;
    float size;
    // The z of a screen point is its distance in front of the camera: 11 from a camera at z = -10
    // is world z 1. For the moved camera, x is 1 + (320 - 240) / 80 = 2 and y is 2 + (480 - 400) /
    // 80 = 3. With size 1 there are 800 / 2 = 400 pixels per unit, so 40 pixels make 0.1.
    Vector3 screen, world;
  };
  // Full screen, size 5: 80 pixels per unit, the screen centre (240, 400) at the camera.
  const std::vector<Case> cases = {
      {"centre", {0, 0, -10}, {0, 0, 1, 1}, 5, {240, 400, 10}, {0, 0, 0}},
      {"lower-left corner", {0, 0, -10}, {0, 0, 1, 1}, 5, {0, 0, 10}, {-3, -5, 0}},
      {"upper-right corner", {0, 0, -10}, {0, 0, 1, 1}, 5, {480, 800, 10}, {3, 5, 0}},
      {"moved camera", {1, 2, -10}, {0, 0, 1, 1}, 5, {320, 480, 11}, {2, 3, 1}},
      {"outside the viewport extrapolates",
       {0, 0, -10},
       {0, 0, 1, 1},
       5,
       {-80, 880, 10},
       {-4, 6, 0}},
      // Lower half (400 px high), size 2.5: 80 pixels per unit, centre at (240, 200).
      {"lower-half viewport", {0, 0, -10}, {0, 0, 1, 0.5f}, 2.5f, {400, 280, 10}, {2, 1, 0}},
      {"zoomed in", {0, 0, -10}, {0, 0, 1, 1}, 1, {240 + 40, 400 - 400, 10}, {0.1f, -1, 0}},
  };
  Camera& camera = MakeCamera({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.transform().localPosition = c.cameraPosition;
    camera.rect = c.viewport;
    camera.orthographicSize = c.size;
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    // Each case is checked in both directions, so the two conversions have to be exact inverses,
    // outside the viewport as well.
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(DrawablesCamera, ViewFlipsToDrawListPixels) {
  Camera& camera = MakeCamera({0, 0, -10});
  const CameraView view = camera.view();
  EXPECT_FLOAT_EQ(view.pixelsPerWorldUnit(), 80);
  EXPECT_FLOAT_EQ(view.worldUnitsPerPixel(), 1.0f / 80);
  // Draw list rows count downwards from the top, whereas the screen points of the test above count
  // upwards from the bottom.
  const Vector2 p = view.WorldToPixel({1, 2, 0});
  EXPECT_FLOAT_EQ(p.x, 240 + 80);
  EXPECT_FLOAT_EQ(p.y, 400 - 160);  // y up in the world is up the screen: smaller pixel rows

  // A degenerate camera answers without dividing by zero.
  camera.rect = {0, 0, 1, 0};
  EXPECT_FLOAT_EQ(camera.aspect(), 0);
  // With a viewport of no height the answer falls back to the camera's x and y, and the distance 0
  // leaves z at the camera's -10.
  ExpectNear(camera.ScreenToWorldPoint({100, 100, 0}), {0, 0, -10});
}

TEST_F(DrawablesCamera, MainPrefersTheMarkedCamera) {
  // With no camera in the scene the result is null, which callers have to expect.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& ui = MakeCamera({});
  ui.depth = 5;
  Camera& low = MakeCamera({});
  low.depth = -1;
  scene.Step(0.016f);
  EXPECT_EQ(Camera::main(), &low) << "no camera is marked: the lowest depth";
  ui.isMainCamera = true;
  // The mark outranks depth: this camera has depth 5 against -1 and is still chosen.
  EXPECT_EQ(Camera::main(), &ui);
  // Deactivating the object rules out even a marked camera, and the choice falls back to the
  // lowest depth. Disabling the component, as below, has the same effect.
  ui.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &low);
  low.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
