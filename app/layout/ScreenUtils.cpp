// Screen density with its fallbacks, and the conversions between pixels, DIP and world units.
#include "app/layout/ScreenUtils.h"

#include <utility>

#include "app/native/NativePlugin.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace Tamsel::Utils {

namespace {
// Converts between pixels, DIP and camera world units. The DIP conversions take their scale from
// ScreenDpi, which measures on first need and then answers from a class-wide cache. World
// conversions depend on the camera and the current screen height, which are read afresh on each
// call.
constexpr float kFallbackDpi = 160;

ScreenUtils::NativeDensityQuery& NativeQuery() {
  static ScreenUtils::NativeDensityQuery query;
  return query;
}
}  // namespace

// Does not touch the cached density; once that is measured, a new query takes effect after
// ClearCachedDpi.
void ScreenUtils::SetNativeDensityQuery(NativeDensityQuery query) {
  NativeQuery() = std::move(query);
}

float ScreenUtils::ScreenDpi() {
  if (_screenDpi >= 1) return _screenDpi;
  float dpi = Engine::Screen::dpi();
  // An engine density of 1 or less counts as unknown.
  if (dpi <= 1) {
    // A failing native query passes to the caller with nothing cached, so the next call asks again.
    const NativeDensityQuery& native = NativeQuery();
    dpi =
        static_cast<float>(native ? native() : NativePlugin::Utils::getDisplayMetricsDensityDpi());
    if (dpi <= 1) dpi = kFallbackDpi;
  }
  _screenDpi = dpi;
  return _screenDpi;
}

// At 320 dpi the factor is 2, so 1080 x 1920 pixels give 540 x 960 DIP.
Engine::Vector2 ScreenUtils::ScreenSizeDip() {
  const float factor = ScreenDpiFactor();
  return {static_cast<float>(Engine::Screen::width()) / factor,
          static_cast<float>(Engine::Screen::height()) / factor};
}

Engine::Vector2 ScreenUtils::GetOrthographicCameraWorldSize(const Engine::Camera& camera) {
  const float height = 2 * camera.orthographicSize;
  // With half-size 5, a 1920 x 1080 screen and viewport height 0.5, the height is 10 and the width
  // 10 * 1920 / 540, about 35.6.
  const float width = height * static_cast<float>(Engine::Screen::width()) /
                      (camera.rect->height * static_cast<float>(Engine::Screen::height()));
  return {width, height};
}

// Half-size 5 on a screen 1080 pixels high turns 54 pixels into 0.5 units.
float ScreenUtils::PixelToWorldUnits(const Engine::Camera& camera, float pixels) {
  return 2 * camera.orthographicSize * pixels / static_cast<float>(Engine::Screen::height());
}

Engine::Vector2 ScreenUtils::PixelToWorldUnits(const Engine::Camera& camera,
                                               Engine::Vector2 pixels) {
  return {PixelToWorldUnits(camera, pixels.x), PixelToWorldUnits(camera, pixels.y)};
}

Engine::Vector2 ScreenUtils::DipToWorldUnits(const Engine::Camera& camera, Engine::Vector2 dips) {
  const float factor = ScreenDpiFactor();
  return PixelToWorldUnits(camera, Engine::Vector2{dips.x * factor, dips.y * factor});
}

}  // namespace Tamsel::Utils
