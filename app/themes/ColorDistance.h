// Perceived difference of two colours: CIELAB (D65) and the CIEDE2000 colour difference.
#pragma once

#include "app/themes/Rgba.h"

namespace Tamsel::Themes {

class ColorDistance {
 public:
  struct Lab {
    double L = 0, a = 0, b = 0;
  };

  // Capsules of one palette must stay at least this far apart (a plainly visible difference;
  // 1 is about the smallest one a trained eye notices side by side).
  static constexpr double MinimumCapsuleDistance = 10.0;

  // An sRGB colour (alpha ignored) in CIELAB with the D65 white point.
  static Lab ToLab(const Rgba& color);
  // CIEDE2000 with kL = kC = kH = 1.
  static double DeltaE2000(const Lab& x, const Lab& y);
  static double DeltaE2000(const Rgba& x, const Rgba& y) { return DeltaE2000(ToLab(x), ToLab(y)); }
};

}  // namespace Tamsel::Themes
