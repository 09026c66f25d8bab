// The screen as the frame sees it: size in pixels, density and safe area; set by the backend.
#pragma once

#include "platform/engine/Math.h"

namespace Engine {

class Screen {
 public:
  static int width();
  static int height();
  // Dots per inch; 0 when the display does not say (ScreenUtils falls back to 160).
  static float dpi();
  // Safe area in pixels, origin bottom-left, y up; the whole screen when the device has no
  // cut-outs.
  static Rect safeArea();

  // Backend side.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);  // an empty rect means the whole screen
};

}  // namespace Engine
