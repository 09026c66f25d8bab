// Both canvas scalers: their modes and examples, the cap, the canvases left alone, switching off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/layout/CustomCanvasScaler.h"
#include "app/layout/DIPCanvasScaler.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "tests/layout/LayoutTestSupport.h"

using Tamsel::Utils::CustomCanvasScaler;
using Tamsel::Utils::DIPCanvasScaler;
using ScaleMode = CustomCanvasScaler::ScaleMode;
using MatchMode = CustomCanvasScaler::ScreenMatchMode;
using Unit = CustomCanvasScaler::Unit;

namespace {

// Runs both canvas scalers on a small scene and reads the results off the canvas. The tests fake
// the screen through SetScreen, set the scaler's mode and options, step one frame and compare the
// canvas's scale factor and reference pixels per unit. Tables of cases reuse one scene, so every
// row has to set each input it depends on. The screen and its cached density are process-wide, and
// the base fixture resets them around each test. Enabling and disabling act at once, so those
// checks run without a frame in between.
class CustomCanvasScalerTest : public LayoutTest::ScreenFixture {
 protected:
  // The initializers run in the order the members are declared: the scene first, then the object,
  // then the canvas and the scaler on that object. GoogleTest constructs the fixture before it
  // calls SetUp, so the components already exist when the screen is reset.
  CustomCanvasScalerTest()
      : object(scene.CreateGameObject("canvas")),
        canvas(object.AddComponent<Engine::Canvas>()),
        scaler(object.AddComponent<CustomCanvasScaler>()) {}

  void Frame() { scene.Step(1.0f / 60); }

  Engine::Scene scene;
  // These references point into the scene, so the scene has to stay declared above them.
  Engine::GameObject& object;
  Engine::Canvas& canvas;
  CustomCanvasScaler& scaler;
};

TEST_F(CustomCanvasScalerTest, MatchWidthOrHeight) {
  struct Case {
    std::string name;
    int width, height;
    float dpi;
    float match;
    float fallbackDpi;
    float expected;
  };
  // Halfway is the geometric mean of the two ratios: sqrt(1.35 x 3.2) is about 2.078, while a
  // plain average would give 2.275. The ratios come from a reference of 800 x 600: 1080 / 800 =
  // 1.35 and 1920 / 600 = 3.2.
  const float sqrt432 = std::sqrt(1.35f * 3.2f);
  const std::vector<Case> cases = {
      // 1080 / 1920 is below the ratio 1 and 1080 is above the minimum 3 x 320 = 960.
      {"portrait phone, width", 1080, 1920, 480, 0, 96, 1.35f},
      {"portrait phone, height", 1080, 1920, 480, 1, 96, 3.2f},
      {"portrait phone, halfway", 1080, 1920, 480, 0.5f, 96, sqrt432},
      {"match above 1 counts as 1", 1080, 1920, 480, 2, 96, 3.2f},
      {"match below 0 counts as 0", 1080, 1920, 480, -1, 96, 1.35f},
      // Landscape: the effective width is capped at the ratio 1 x 1080.
      {"landscape capped", 1920, 1080, 160, 0, 96, 1.35f},
      // Capped to 800, then raised to the minimum 3 x 320 = 960 (less than the screen's 2000).
      {"capped then raised to the minimum", 2000, 800, 480, 0, 96, 1.2f},
      // Below the minimum 960, but never more than the screen's own 600.
      {"narrow screen keeps its width", 600, 1200, 480, 0, 96, 0.75f},
      // Without a density the fallback sets the minimum: 96 / 160 x 320 = 192 < 500.
      {"unknown density, low fallback", 1000, 500, 0, 0, 96, 0.625f},
      // 480 / 160 x 320 = 960 > 500.
      {"unknown density, high fallback", 1000, 500, 0, 0, 480, 1.2f},
  };
  scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler.screenMatchMode(MatchMode::MatchWidthOrHeight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetScreen also clears the cached density. Without that, later rows would be computed with
    // the density of an earlier one.
    SetScreen(c.width, c.height, c.dpi);
    scaler.matchWidthOrHeight(c.match);
    // The fallback decides the result only in the rows whose density is 0; the others pass 96 to
    // leave no value behind from another row.
    scaler.fallbackScreenDPI(c.fallbackDpi);
    Frame();
    EXPECT_NEAR(canvas.scaleFactor, c.expected, 1e-5);
  }
}

TEST_F(CustomCanvasScalerTest, ExpandAndShrink) {
  SetScreen(1080, 1920, 480);
  scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
  // Expand takes the smaller of the two ratios, 1080 / 800 = 1.35, and Shrink the larger, 1920 /
  // 600 = 3.2.
  scaler.screenMatchMode(MatchMode::Expand);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1.35f);
  scaler.screenMatchMode(MatchMode::Shrink);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 3.2f);
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 100);
}

TEST_F(CustomCanvasScalerTest, FollowsTheScreenEveryFrame) {
  SetScreen(1080, 1920, 480);
  scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1.35f);
  // Only the size changes here, and the density stays at 480. The new width of 1600 lies above the
  // minimum of 960 and below the height, so neither limit applies and the scale is 1600 / 800 = 2.
  // No match option is set, so the test also relies on the starting values letting the width
  // decide.
  Engine::Screen::SetSize(1600, 2560);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 2);
}

// The scale is the density divided by the units per inch: 144 / 72 = 2 for points, 144 / 6 = 24
// for picas, 254 / 2.54 = 100 for centimeters. The value 9 is outside the enumeration and is
// treated like inches.
TEST_F(CustomCanvasScalerTest, ConstantPhysicalSize) {
  struct Case {
    Unit unit;
    float dpi;
    float scale;
    float referencePixelsPerUnit;
  };
  // Reference pixels per unit = units per inch x 100 / 96.
  const std::vector<Case> cases = {
      {Unit::Points, 144, 2, 75},
      {Unit::Picas, 144, 24, 6.25f},
      {Unit::Inches, 144, 144, 100.0f / 96},
      {Unit::Centimeters, 254, 100, 2.54f * 100 / 96},
      {Unit::Millimeters, 254, 10, 25.4f * 100 / 96},
      {static_cast<Unit>(9), 144, 144, 100.0f / 96},
      {Unit::Points, 0, 96.0f / 72, 75},  // no density: the fallback 96
  };
  scaler.uiScaleMode(ScaleMode::ConstantPhysicalSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    SetScreen(1080, 1920, c.dpi);
    scaler.physicalUnit(c.unit);
    Frame();
    EXPECT_NEAR(canvas.scaleFactor, c.scale, 1e-4);
    EXPECT_NEAR(canvas.referencePixelsPerUnit, c.referencePixelsPerUnit, 1e-4);
  }
}

// No mode is set, so this runs in the scaler's starting mode, where the requested factor reaches
// the canvas unchanged unless a positive maximum is lower.
TEST_F(CustomCanvasScalerTest, ConstantPixelSizeAndTheCap) {
  struct Case {
    float requested;
    float maxScale;
    float applied;
  };
  const std::vector<Case> cases = {
      {3, 2, 2},   // capped
      {3, -1, 3},  // no cap
      {3, 0, 3},   // 0 is no cap either
      {1.5f, 2, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    scaler.scaleFactor(c.requested);
    scaler.maxScaleFactor(c.maxScale);
    Frame();
    EXPECT_FLOAT_EQ(canvas.scaleFactor, c.applied);
  }
  scaler.referencePixelsPerUnit(50);
  Frame();
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 50);
}

TEST_F(CustomCanvasScalerTest, AWorldSpaceCanvasGetsTheDynamicPixelsPerUnit) {
  // In world space the screen plays no part: the canvas gets the 4 set below even though a
  // screen-based mode is selected.
  canvas.renderMode = Engine::Canvas::RenderMode::WorldSpace;
  scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler.dynamicPixelsPerUnit(4);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 4);
}

TEST_F(CustomCanvasScalerTest, LeavesNestedCanvasesAndUnknownModesAlone) {
  // The second canvas sits below the first, so it is not a root canvas and its own scaler must not
  // touch it.
  Engine::GameObject& child = scene.CreateGameObject("nested", object);
  auto& nested = child.AddComponent<Engine::Canvas>();
  auto& nestedScaler = child.AddComponent<CustomCanvasScaler>();
  nestedScaler.scaleFactor(3);
  // 0.5 and 0.25 are marker values, written after the scalers were added, so a scaler that wrote
  // during the frame would replace them. The nested one would then show the requested 3.
  nested.scaleFactor = 0.5f;
  scaler.uiScaleMode(static_cast<ScaleMode>(7));
  canvas.scaleFactor = 0.25f;
  Frame();
  EXPECT_FLOAT_EQ(nested.scaleFactor, 0.5f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 0.25f);
}

TEST_F(CustomCanvasScalerTest, SwitchedOffLeavesScale1AndReference100) {
  scaler.scaleFactor(2.5f);
  scaler.referencePixelsPerUnit(64);
  Frame();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 2.5f);
  scaler.SetEnabled(false);
  // Read without a frame in between: disabling itself has to put the canvas back, because a
  // disabled scaler gets no later chance.
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 100);
  // Enabling applies at once, before the next frame.
  scaler.SetEnabled(true);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 2.5f);
  // Deactivating the whole object must reset the canvas just as disabling the component does.
  object.SetActive(false);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
}

class DIPCanvasScalerTest : public LayoutTest::ScreenFixture {
 protected:
  // Builds only the canvas and the column below it. The scaler is left to AddScaler, because it
  // takes the density when enabled and each test has to set its screen first.
  DIPCanvasScalerTest()
      : object(scene.CreateGameObject("canvas")),
        canvas(object.AddComponent<Engine::Canvas>()),
        content(scene.CreateGameObject("content", object).AddComponent<Engine::RectTransform>()) {
    // The column's width is the divisor of the width scale, and its height that of the height
    // scale.
    content.sizeDelta = {400, 400};
  }

  // Call this after SetScreen. The component is added before its fields are filled in, so the
  // tests step a frame before they read a scale.
  DIPCanvasScaler& AddScaler() {
    auto& scaler = object.AddComponent<DIPCanvasScaler>();
    scaler.contentRoot = &content;
    scaler.xMarginDIP = 10;
    scaler.minWidthDIP = 300;
    scaler.maxWidthDIP = 600;
    return scaler;
  }

  Engine::Scene scene;
  Engine::GameObject& object;
  Engine::Canvas& canvas;
  Engine::RectTransform& content;
};

// The screen width less both margins is held between the two limits, cannot exceed the screen, and
// is divided by the column's width: (1080 - 40) / 400 = 2.6. With height fitting on, the smaller
// of the width and height scales wins: at a height of 800 that is 800 / 400 = 2.
TEST_F(DIPCanvasScalerTest, FitsTheColumnBetweenTheMinimumAndMaximumWidths) {
  struct Case {
    std::string name;
    int width, height;
    bool fitHeight;
    float expected;
  };
  // At 320 dpi (factor 2): margins 2 x 20 pixels, minimum 600 pixels, maximum 1200 pixels;
  // the column is 400 x 400.
  const std::vector<Case> cases = {
      {"available width between the limits", 1080, 1920, false, 1040.0f / 400},
      {"above the maximum", 2000, 1920, false, 1200.0f / 400},
      {"below the minimum: the minimum", 620, 1920, false, 600.0f / 400},
      {"below the minimum: never wider than the screen", 500, 1920, false, 500.0f / 400},
      {"the height decides", 1080, 800, true, 800.0f / 400},
      {"the width decides", 1080, 1920, true, 1040.0f / 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(c.width, c.height, 320);
    DIPCanvasScaler& scaler = AddScaler();
    scaler.fitContentHeightInScreen = c.fitHeight;
    scene.Step(1.0f / 60);
    EXPECT_NEAR(canvas.scaleFactor, c.expected, 1e-5);
    // Removing the scaler must return the canvas to 1, and it lets the next row start with a fresh
    // one.
    scene.Destroy(scaler);
    scene.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
  }
}

TEST_F(DIPCanvasScalerTest, TakesTheDensityWhenEnabledAndFollowsTheScreenSize) {
  SetScreen(1080, 1920, 320);
  DIPCanvasScaler& scaler = AddScaler();
  scaler.referencePixelsPerUnit = 50;
  scene.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1040.0f / 400);
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 50);

  // The margins still take 2 x 20 pixels, so the width left is 1000 - 40 = 960.
  Engine::Screen::SetSize(1000, 1920);
  scene.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 960.0f / 400);

  // A new density counts from the next enabling.
  SetScreen(1000, 1920, 160);
  scene.Step(1.0f / 60);
  // The factor 2 from enabling still holds. At 160 dpi the maximum would be 600 pixels and the
  // scale 1.5, which appears only after the scaler is switched off and on.
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 960.0f / 400);
  scaler.SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 100);
  scaler.SetEnabled(true);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 600.0f / 400);  // 1000 - 20 is above the maximum 600
}

TEST_F(DIPCanvasScalerTest, DoesNothingWithoutAColumn) {
  SetScreen(1080, 1920, 320);
  DIPCanvasScaler& scaler = AddScaler();
  scaler.contentRoot = nullptr;
  // A marker value: it survives the frame only if the scaler writes nothing.
  canvas.scaleFactor = 0.75f;
  scene.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 0.75f);

  // A column of no width gives no scale either.
  scaler.contentRoot = &content;
  // The width is the divisor, so a zero must be caught before the division. The height stays at
  // 400 to show that the width alone is enough.
  content.sizeDelta = {0, 400};
  scene.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 0.75f);
}

}  // namespace
