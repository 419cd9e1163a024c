/*
 * Computes CIEDE2000 between two Lab colors in one straight pass. A chroma-dependent factor g
 * stretches each a, which gives the primed chroma and hue. The lightness, chroma and hue
 * differences are then divided by weights built from the pair's means. A rotation term rT couples
 * the chroma and hue terms under the square root.
 */
#include "color/ColorDifference.h"

#include <cmath>
#include <numbers>

namespace hueglass {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double k25To7 = 6103515625.0;  // 25^7

double Pow7(double x) {
  const double x2 = x * x;
  return x2 * x2 * x2 * x;
}

// Hue of (a', b') in degrees 0..360; 0 where both are 0.
double PrimeHue(double b, double aPrime) {
  // atan2 of signed zeros can return 180 degrees (atan2(+0, -0) is pi), so the undefined hue is
  // pinned to 0 explicitly.
  if (b == 0 && aPrime == 0) return 0;
  const double h = std::atan2(b, aPrime) / kDegree;
  return h < 0 ? h + 360.0 : h;
}

}  // namespace

double CIEDE2000(const TLab& x, const TLab& y) {
  const double c1 = std::hypot(x.A, x.B), c2 = std::hypot(y.A, y.B);
  const double cMean7 = Pow7((c1 + c2) / 2.0);
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + k25To7)));
  const double a1 = (1.0 + g) * x.A, a2 = (1.0 + g) * y.A;
  const double cp1 = std::hypot(a1, x.B), cp2 = std::hypot(a2, y.B);
  const double hp1 = PrimeHue(x.B, a1), hp2 = PrimeHue(y.B, a2);

  const double dL = y.L - x.L;
  const double dC = cp2 - cp1;
  // When either primed chroma is 0, that color's a1 and B are both 0, so its hue is 0. dh then
  // stays 0, and hMean stays the unhalved sum, which is the other color's hue.
  const bool noHue = cp1 * cp2 == 0;
  double dh = 0;
  if (!noHue) {
    dh = hp2 - hp1;
    // Takes the shorter way round: hp1 = 350 and hp2 = 10 give -340, which becomes +20.
    if (dh > 180.0)
      dh -= 360.0;
    else if (dh < -180.0)
      dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh * kDegree / 2.0);

  const double lMean = (x.L + y.L) / 2.0;
  const double cpMean = (cp1 + cp2) / 2.0;
  double hMean = hp1 + hp2;
  if (!noHue) {
    // Averages on the shorter arc. 350 and 10 sum to 360, are more than 180 apart, and the sum is
    // not below 360, so it becomes 0 and the mean is 0. 10 and 340 sum to 350, so it becomes 710
    // and the mean is 355.
    if (std::fabs(hp1 - hp2) > 180.0) hMean += hMean < 360.0 ? 360.0 : -360.0;
    hMean /= 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos((hMean - 30.0) * kDegree) +
                   0.24 * std::cos(2.0 * hMean * kDegree) +
                   0.32 * std::cos((3.0 * hMean + 6.0) * kDegree) -
                   0.20 * std::cos((4.0 * hMean - 63.0) * kDegree);
  // dTheta peaks at 30 when hMean is 275 and fades within a few tens of degrees either side.
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = Pow7(cpMean);
  const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + k25To7));
  const double l50 = (lMean - 50.0) * (lMean - 50.0);
  const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double sC = 1.0 + 0.045 * cpMean;
  const double sH = 1.0 + 0.015 * cpMean * t;
  const double rT = -std::sin(2.0 * dTheta * kDegree) * rC;

  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace hueglass
