// Colour helpers of the library: replace the alpha, scale the brightness in
// hue-saturation-brightness.
#pragma once

#include "platform/engine/Math.h"

namespace Tamsel::Utils {

// Hue in [0, 1) (the hexagonal form: red 0, green 1/3, blue 2/3), saturation and brightness in [0,
// 1].
struct HsbColor {
  float h = 0, s = 0, b = 0, a = 1;
};

class ColorExtensions {
 public:
  static Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
  // Brightness = the largest component, saturation = (largest - smallest) / largest.
  static HsbColor ToHsb(Engine::Color color);
  static Engine::Color FromHsb(HsbColor hsb);
  // Multiplies the brightness by `factor`, clamped to [0, 1]; hue, saturation and alpha stay.
  static Engine::Color MultiplyBrightness(Engine::Color color, float factor);
};

}  // namespace Tamsel::Utils
