// Conversions between RGB and hue-saturation-brightness for the colour helpers.
#include "game/grid/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Utils {

// The largest component picks a third of the colour circle, and the signed gap between the other
// two places the hue inside it. For {0.5, 1, 0} green leads: (0 - 0.5) / 1 + 2 = 1.5, so h = 0.25.
HsbColor ColorExtensions::ToHsb(Engine::Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  HsbColor out;
  out.a = c.a;
  out.b = max;
  out.s = max > 0 ? delta / max : 0;
  if (delta <= 0) return out;  // grey: hue undefined, 0
  float h;
  if (max == c.r) {
    h = (c.g - c.b) / delta;
    // Hues just below red come out negative and wrap to the top: {1, 0, 0.5} gives -0.5, then 5.5.
    if (h < 0) h += 6;
  } else if (max == c.g) {
    h = (c.b - c.r) / delta + 2;
  } else {
    h = (c.r - c.g) / delta + 4;
  }
  out.h = h / 6;
  return out;
}

Engine::Color ColorExtensions::FromHsb(HsbColor hsb) {
  const float v = hsb.b;
  if (hsb.s <= 0) return {v, v, v, hsb.a};
  // Dropping the whole part lets any finite hue in. A tiny negative one can round up to exactly 6,
  // which the % 6 below turns into sector 0.
  float h = (hsb.h - std::floor(hsb.h)) * 6;  // [0, 6)
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1 - hsb.s);
  const float q = v * (1 - hsb.s * f);
  const float t = v * (1 - hsb.s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, hsb.a};
    case 1:
      return {q, v, p, hsb.a};
    case 2:
      return {p, v, t, hsb.a};
    case 3:
      return {p, q, v, hsb.a};
    case 4:
      return {t, p, v, hsb.a};
    default:
      return {v, p, q, hsb.a};
  }
}

Engine::Color ColorExtensions::MultiplyBrightness(Engine::Color color, float factor) {
  HsbColor hsb = ToHsb(color);
  hsb.b = std::clamp(hsb.b * factor, 0.0f, 1.0f);
  return FromHsb(hsb);
}

}  // namespace Tamsel::Utils
