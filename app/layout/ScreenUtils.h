// Screen measurement in density-independent pixels (160 per inch) and camera world sizes.
#pragma once

#include <functional>

#include "platform/engine/Math.h"

namespace Engine {
class Camera;
}

namespace Tamsel::Utils {

// All class-wide. The density is measured once per process: the engine's answer, else the
// native plug-in's, else 160.
class ScreenUtils {
 public:
  // Stands in for the native plug-in's display-density query (dots per inch as an integer);
  // empty, the default, asks the plug-in itself. For tests.
  using NativeDensityQuery = std::function<int()>;
  static void SetNativeDensityQuery(NativeDensityQuery query);

  static float ScreenDpi();
  static float ScreenDpiFactor() { return ScreenDpi() / 160.0f; }
  static Engine::Vector2 ScreenSizeDip();
  static float PixelToDips(float pixels) { return pixels / ScreenDpiFactor(); }

  // Height 2 x the half-size; width scaled by the screen's aspect over the viewport's height.
  static Engine::Vector2 GetOrthographicCameraWorldSize(const Engine::Camera& camera);
  static float PixelToWorldUnits(const Engine::Camera& camera, float pixels);
  static Engine::Vector2 PixelToWorldUnits(const Engine::Camera& camera, Engine::Vector2 pixels);
  static Engine::Vector2 DipToWorldUnits(const Engine::Camera& camera, Engine::Vector2 dips);

  // Forgets the measured density, so the next query measures again (a display change, tests).
  static void ClearCachedDpi() { _screenDpi = 0; }

 private:
  // Below 1: not measured yet.
  static inline float _screenDpi = 0;
};

}  // namespace Tamsel::Utils
