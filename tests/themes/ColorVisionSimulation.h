// Simulated colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/themes/ColorContrast.h"
#include "app/themes/Rgba.h"

namespace TestSupport {

// Each matrix row yields one output channel from the red, green and blue inputs.
struct Deficiency {
  std::string_view name;
  std::array<std::array<double, 3>, 3> matrix;  // applied to linear RGB
};

// Normal vision must stay first, because the theme contrast test records its figures for entry 0.
// Each row sums to 1 within rounding, so white and greys keep their look.
inline constexpr std::array<Deficiency, 4> Deficiencies = {{
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

// Clamping is needed because a matrix can leave the range: pure red gives 1.255528 in the red
// channel under tritanopia. The sRGB curve then turns linear 0.5 into about 0.735.
inline double Encode(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// How `color` looks with deficiency `d` (alpha unchanged).
inline Tamsel::Themes::Rgba Simulate(const Deficiency& d, const Tamsel::Themes::Rgba& color) {
  using Tamsel::Themes::ColorContrast;
  // The matrices hold for linear light, so the channels are linearised before the product and
  // encoded again after it.
  const double in[3] = {ColorContrast::Linearize(color.r), ColorContrast::Linearize(color.g),
                        ColorContrast::Linearize(color.b)};
  double out[3];
  for (int i = 0; i < 3; ++i)
    out[i] = d.matrix[i][0] * in[0] + d.matrix[i][1] * in[1] + d.matrix[i][2] * in[2];
  return {static_cast<float>(Encode(out[0])), static_cast<float>(Encode(out[1])),
          static_cast<float>(Encode(out[2])), color.a};
}

}  // namespace TestSupport
