// CIELAB conversion and the CIEDE2000 colour difference.
#include "app/themes/ColorDistance.h"

#include <cmath>
#include <numbers>

#include "app/themes/ColorContrast.h"

namespace Tamsel::Themes {

namespace {

// Converts sRGB colours to CIELAB and measures how far apart two of them look. ToLab linearises
// the channels, passes through XYZ and applies LabCurve; DeltaE2000 compares two such results. Hue
// angles are held in degrees and turned into radians only for the trigonometric calls.
constexpr double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Moves atan2's negative angles into the 0 to 360 range: -90 becomes 270.
double Degrees(double radians) {
  const double d = radians * 180.0 / std::numbers::pi;
  return d < 0 ? d + 360.0 : d;
}

// The two branches meet at Epsilon, where both give 6/29; the straight part avoids the cube root's
// steep slope near black.
double LabCurve(double t) {
  constexpr double Epsilon = 216.0 / 24389.0;
  constexpr double Kappa = 24389.0 / 27.0;
  return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0) / 116.0;
}

// Runs from 0 for grey towards 1 for vivid colours, about 0.707 at chroma 25. The constant term
// keeps the divisor above zero.
double Pow7Ratio(double c) {
  const double c7 = std::pow(c, 7);
  return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

}  // namespace

ColorDistance::Lab ColorDistance::ToLab(const Rgba& color) {
  const double r = ColorContrast::Linearize(color.r);
  const double g = ColorContrast::Linearize(color.g);
  const double b = ColorContrast::Linearize(color.b);
  // Each divisor is the sum of its row, so white gives x = y = z = 1 and thus L = 100, a = b = 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColorDistance::DeltaE2000(const Lab& x, const Lab& y) {
  const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2.0;
  const double g = 0.5 * (1.0 - Pow7Ratio(meanChroma));
  const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
  const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  // A grey has no hue; its hue angle is taken as 0.
  const double h1 = c1 == 0 ? 0 : Degrees(std::atan2(x.b, a1));
  const double h2 = c2 == 0 ? 0 : Degrees(std::atan2(y.b, a2));
  const bool grey = c1 * c2 == 0;

  double dh = grey ? 0 : h2 - h1;
  // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
  if (dh > 180) dh -= 360;
  if (dh < -180) dh += 360;
  const double dL = y.L - x.L;
  const double dC = c2 - c1;
  const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));

  const double meanL = (x.L + y.L) / 2.0;
  const double meanC = (c1 + c2) / 2.0;
  double meanH = h1 + h2;
  // With a grey, one hue is 0 and the sum is already the other's hue. Otherwise hues 350 and 20
  // sum to 370 and average to 5, not 185.
  if (!grey) {
    if (std::abs(h1 - h2) <= 180)
      meanH /= 2.0;
    else
      meanH = meanH < 360 ? (meanH + 360) / 2.0 : (meanH - 360) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30)) +
                   0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                   0.20 * std::cos(Radians(4 * meanH - 63));
  const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2));
  const double rC = 2.0 * Pow7Ratio(meanC);
  const double sL = 1.0 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
  const double sC = 1.0 + 0.045 * meanC;
  const double sH = 1.0 + 0.015 * meanC * t;
  // Couples the chroma and hue terms, mainly for saturated blues near hue 275.
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace Tamsel::Themes
