// Relative luminance and contrast ratio of colours (the WCAG 2 formulas), for checking themes.
#pragma once

#include "app/themes/Rgba.h"

namespace Tamsel::Themes {

class ColorContrast {
 public:
  // Body text and its background must reach this ratio.
  static constexpr double MinimumTextContrast = 4.5;
  // Deliberately dimmed text (a found word) must still reach this one.
  static constexpr double MinimumDimmedContrast = 3.0;

  // An sRGB channel (0 to 1) in linear light.
  static double Linearize(double channel);
  // 0.2126 R + 0.7152 G + 0.0722 B of the linear channels; alpha is ignored.
  static double RelativeLuminance(const Rgba& color);
  // `foreground` blended over `background` by the foreground's alpha, as a renderer draws it.
  static Rgba Over(const Rgba& foreground, const Rgba& background);
  // (lighter + 0.05) / (darker + 0.05), from 1 to 21; both colours are taken as opaque.
  static double ContrastRatio(const Rgba& a, const Rgba& b);
  // The ratio of text drawn over an opaque background, the text's alpha taken into account.
  static double TextContrast(const Rgba& text, const Rgba& background);
};

}  // namespace Tamsel::Themes
