// Screen density with its fallbacks and caching, DIP and world-unit conversions, EdgeInsets' text.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/layout/EdgeInsets.h"
#include "app/layout/ScreenUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "tests/layout/LayoutTestSupport.h"

using Tamsel::Utils::EdgeInsets;
using Tamsel::Utils::ScreenUtils;

namespace {

// Checks the density lookup and the conversions built on it. ScreenDpi asks the engine first, then
// the native query, then settles on 160, and keeps the answer until the cache is cleared. The
// factor, DIP and world-unit functions all follow from that one value, so a test has to set its
// screen through SetScreen, which clears the cache, before it converts anything.
class ScreenUtilsTest : public LayoutTest::ScreenFixture {};

TEST_F(ScreenUtilsTest, DensityFallsBackFromTheEngineToTheNativeSideTo160) {
  struct Case {
    std::string name;
    float engineDpi;
    std::optional<int> nativeDpi;  // none: the plug-in itself answers
    float expected;
  };
  const std::vector<Case> cases = {
      {"engine answer", 480, 200, 480},
      {"engine above 1 is taken", 1.5f, 200, 1.5f},
      {"engine 0, native answer", 0, 320, 320},
      {"engine exactly 1 counts as unknown", 1, 240, 240},
      {"both unknown", 0, 0, 160},
      {"native exactly 1 counts as unknown", 0, 1, 160},
      {"the desktop plug-in repeats the engine", 0, std::nullopt, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(480, 800, c.engineDpi);
    int nativeCalls = 0;
    if (c.nativeDpi) {
      // The query refers to a counter local to this iteration, so it must be replaced before the
      // next lookup; each row installs its own or clears it.
      ScreenUtils::SetNativeDensityQuery([&nativeCalls, dpi = *c.nativeDpi] {
        ++nativeCalls;
        return dpi;
      });
    } else {
      ScreenUtils::SetNativeDensityQuery(nullptr);
    }
    EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpi(), c.expected);
    // The native side is asked once, and only if the engine's answer is 1 or less.
    EXPECT_EQ(nativeCalls, c.engineDpi <= 1 && c.nativeDpi ? 1 : 0);
    EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpiFactor(), c.expected / 160);
  }
}

TEST_F(ScreenUtilsTest, DensityIsMeasuredOnce) {
  SetScreen(480, 800, 0);
  int nativeCalls = 0;
  ScreenUtils::SetNativeDensityQuery([&] {
    ++nativeCalls;
    return 0;
  });
  EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpi(), 160);
  // Set directly on the engine, because SetScreen would clear the cache. The cached 160 must hold
  // even though it was only the fallback.
  Engine::Screen::SetDpi(320);
  EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpi(), 160);
  EXPECT_EQ(nativeCalls, 1);

  ScreenUtils::ClearCachedDpi();
  EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpi(), 320);
}

TEST_F(ScreenUtilsTest, AFailingNativeQueryReachesTheCallerAndCachesNothing) {
  // An engine density of 1 counts as unknown, which sends the lookup on to the failing query.
  SetScreen(480, 800, 1);
  bool fail = true;
  ScreenUtils::SetNativeDensityQuery([&]() -> int {
    if (fail) throw std::runtime_error("no display metrics");
    return 240;
  });
  EXPECT_THROW(ScreenUtils::ScreenDpi(), std::runtime_error);
  fail = false;
  // Had the failed call cached anything, the 240 would not appear here.
  EXPECT_FLOAT_EQ(ScreenUtils::ScreenDpi(), 240);
}

// At 480 dpi the factor is 3, so 1080 pixels become 360 and 150 become 50.
TEST_F(ScreenUtilsTest, PixelsToDensityIndependentPixels) {
  SetScreen(1080, 1920, 480);
  const Engine::Vector2 size = ScreenUtils::ScreenSizeDip();
  EXPECT_FLOAT_EQ(size.x, 360);
  EXPECT_FLOAT_EQ(size.y, 640);
  EXPECT_FLOAT_EQ(ScreenUtils::PixelToDips(150), 50);
}

TEST_F(ScreenUtilsTest, CameraWorldSizesAndUnits) {
  SetScreen(1080, 1920, 480);
  Engine::Scene scene;
  auto& camera = scene.CreateGameObject("camera").AddComponent<Engine::Camera>();
  // The orthographic size is half the visible height, hence 10 units below.
  camera.orthographicSize = 5;

  Engine::Vector2 world = ScreenUtils::GetOrthographicCameraWorldSize(camera);
  EXPECT_FLOAT_EQ(world.y, 10);
  EXPECT_FLOAT_EQ(world.x, 10.0f * 1080 / 1920);

  // The width follows the screen's width over the viewport's height.
  camera.rect = {0, 0.5f, 1, 0.5f};
  world = ScreenUtils::GetOrthographicCameraWorldSize(camera);
  EXPECT_FLOAT_EQ(world.y, 10);
  // The viewport is half as high, 960 pixels, so the width is 10 x 1080 / 960 = 11.25 units.
  EXPECT_FLOAT_EQ(world.x, 2 * 10.0f * 1080 / 1920);

  // Pixels count against the whole screen height: 10 units over 1920 pixels.
  EXPECT_FLOAT_EQ(ScreenUtils::PixelToWorldUnits(camera, 192), 1);
  const Engine::Vector2 units = ScreenUtils::PixelToWorldUnits(camera, Engine::Vector2{96, 384});
  EXPECT_FLOAT_EQ(units.x, 0.5f);
  EXPECT_FLOAT_EQ(units.y, 2);
  // 64 DIP are 192 pixels at 480 dpi.
  const Engine::Vector2 dips = ScreenUtils::DipToWorldUnits(camera, Engine::Vector2{64, 32});
  EXPECT_FLOAT_EQ(dips.x, 1);
  EXPECT_FLOAT_EQ(dips.y, 0.5f);
}

// Numbers print without trailing zeros, and 1e-3 comes out as 0.001 rather than with an exponent.
TEST(EdgeInsets, TextForm) {
  EXPECT_EQ((EdgeInsets{1, 2.5f, 0, -3}).ToString(),
            "EdgeInsets(left=1 top=2.5 right=0 bottom=-3)");
  EXPECT_EQ((EdgeInsets{0.1f, 100, 1e-3f, 12345.5f}).ToString(),
            "EdgeInsets(left=0.1 top=100 right=0.001 bottom=12345.5)");
  EXPECT_EQ(EdgeInsets{}, (EdgeInsets{0, 0, 0, 0}));
}

}  // namespace
