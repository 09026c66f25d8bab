// Relative luminance and contrast ratio.
#include "app/themes/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Themes {

// Builds a contrast ratio in stages: translucent text is blended over its background, channels are
// made linear, weighted into a luminance, and the two luminances divided.
double ColorContrast::Linearize(double channel) {
  const double c = std::clamp(channel, 0.0, 1.0);
  // The clamp keeps the power's base positive; 0.5 becomes (0.555 / 1.055)^2.4, about 0.214.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ColorContrast::RelativeLuminance(const Rgba& color) {
  return 0.2126 * Linearize(color.r) + 0.7152 * Linearize(color.g) + 0.0722 * Linearize(color.b);
}

Rgba ColorContrast::Over(const Rgba& foreground, const Rgba& background) {
  const float a = std::clamp(foreground.a, 0.0f, 1.0f);
  auto mix = [a](float f, float b) { return f * a + b * (1.0f - a); };
  return {mix(foreground.r, background.r), mix(foreground.g, background.g),
          mix(foreground.b, background.b), a + background.a * (1.0f - a)};
}

double ColorContrast::ContrastRatio(const Rgba& a, const Rgba& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Max and min make the argument order irrelevant; white and black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ColorContrast::TextContrast(const Rgba& text, const Rgba& background) {
  // Blending comes first because luminance ignores alpha, so faint text would otherwise score as
  // if opaque.
  return ContrastRatio(Over(text, background), background);
}

}  // namespace Tamsel::Themes
