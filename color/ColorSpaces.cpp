#include "color/ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hueglass {

namespace {

using TMatrix = double[3][3];

TVec3 Multiply(const TMatrix& m, const TVec3& v) {
  return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z,
          m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
          m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
}

// The matrices CSS Color 4 converts with, in its rational form where it gives one.
constexpr TMatrix kLinearSRGBToXYZ = {
    {506752.0 / 1228815.0, 87881.0 / 245763.0, 12673.0 / 70218.0},
    {87098.0 / 409605.0, 175762.0 / 245763.0, 12673.0 / 175545.0},
    {7918.0 / 409605.0, 87881.0 / 737289.0, 1001167.0 / 1053270.0}};
constexpr TMatrix kD65ToD50 = {{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                               {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                               {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}};
constexpr double kD50[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// OKLab as published with it: linear sRGB (or XYZ D65) to cone responses, then the cube
// root, then to L, a, b.
constexpr TMatrix kLinearSRGBToLMS = {{0.4122214708, 0.5363325363, 0.0514459929},
                                      {0.2119034982, 0.6806995451, 0.1073969566},
                                      {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr TMatrix kXYZToLMS = {{0.8189330101, 0.3618667424, -0.1288597137},
                               {0.0329845436, 0.9293118715, 0.0361456387},
                               {0.0482003018, 0.2643662691, 0.6338517070}};
constexpr TMatrix kLMSToOKLab = {{0.2104542553, 0.7936177850, -0.0040720468},
                                 {1.9779984951, -2.4285922050, 0.4505937099},
                                 {0.0259040371, 0.7827717662, -0.8086757660}};

TLab OKLabFromLMS(const TVec3& lms) {
  const TVec3 root{std::cbrt(lms.X), std::cbrt(lms.Y), std::cbrt(lms.Z)};
  const TVec3 lab = Multiply(kLMSToOKLab, root);
  return {lab.X, lab.Y, lab.Z};
}

double HueDegrees(double y, double x) {
  double h = std::atan2(y, x) * 180.0 / std::numbers::pi;
  if (h < 0) h += 360.0;
  return h >= 360.0 ? 0.0 : h;
}

TLCH Polar(const TLab& lab, bool achromatic) {
  TLCH lch = ToPolar(lab);
  if (achromatic) {
    lch.C = 0;
    lch.H = 0;
    lch.HueNone = true;
  }
  return lch;
}

// The hue of HSL and HWB, in degrees, from channels 0..1 (max > min).
double RGBHue(double r, double g, double b, double max, double min) {
  const double d = max - min;
  double h;
  if (max == r)
    h = (g - b) / d + (g < b ? 6.0 : 0.0);
  else if (max == g)
    h = (b - r) / d + 2.0;
  else
    h = (r - g) / d + 4.0;
  h *= 60.0;
  return h >= 360.0 ? h - 360.0 : h;
}

}  // namespace

double SRGBToLinear(double channel) {
  const double a = std::fabs(channel);
  const double linear = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
  return std::copysign(linear, channel);
}

double LinearToSRGB(double linear) {
  const double a = std::fabs(linear);
  const double channel = a > 0.0031308 ? 1.055 * std::pow(a, 1.0 / 2.4) - 0.055 : 12.92 * a;
  return std::copysign(channel, linear);
}

TVec3 LinearSRGB(const TRGB8& c) {
  return {SRGBToLinear(c.R / 255.0), SRGBToLinear(c.G / 255.0), SRGBToLinear(c.B / 255.0)};
}

TVec3 LinearSRGBToXYZD65(const TVec3& rgb) { return Multiply(kLinearSRGBToXYZ, rgb); }

TVec3 XYZD65ToD50(const TVec3& xyz) { return Multiply(kD65ToD50, xyz); }

TLab XYZD50ToLab(const TVec3& xyz) {
  constexpr double epsilon = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  const double v[3] = {xyz.X / kD50[0], xyz.Y / kD50[1], xyz.Z / kD50[2]};
  double f[3];
  for (int i = 0; i < 3; ++i)
    f[i] = v[i] > epsilon ? std::cbrt(v[i]) : (kappa * v[i] + 16.0) / 116.0;
  return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

TLab OKLabFromLinearSRGB(const TVec3& rgb) { return OKLabFromLMS(Multiply(kLinearSRGBToLMS, rgb)); }

TLab OKLabFromXYZD65(const TVec3& xyz) { return OKLabFromLMS(Multiply(kXYZToLMS, xyz)); }

TLCH ToPolar(const TLab& lab) {
  return {lab.L, std::hypot(lab.A, lab.B), HueDegrees(lab.B, lab.A), false};
}

TLab ToLab(const TRGB8& c) { return XYZD50ToLab(XYZD65ToD50(LinearSRGBToXYZD65(LinearSRGB(c)))); }

TLCH ToLCH(const TRGB8& c) { return Polar(ToLab(c), IsAchromatic(c)); }

TLab ToOKLab(const TRGB8& c) { return OKLabFromLinearSRGB(LinearSRGB(c)); }

TLCH ToOKLCH(const TRGB8& c) { return Polar(ToOKLab(c), IsAchromatic(c)); }

THSL ToHSL(const TRGB8& c) {
  const double r = c.R / 255.0, g = c.G / 255.0, b = c.B / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  THSL hsl;
  const double l = (max + min) / 2.0;
  hsl.L = l * 100.0;
  if (IsAchromatic(c)) {
    hsl.HueNone = true;
    return hsl;
  }
  const double d = max - min;
  hsl.S = d / (1.0 - std::fabs(2.0 * l - 1.0)) * 100.0;
  hsl.H = RGBHue(r, g, b, max, min);
  return hsl;
}

THWB ToHWB(const TRGB8& c) {
  const double r = c.R / 255.0, g = c.G / 255.0, b = c.B / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  THWB hwb;
  hwb.W = min * 100.0;
  hwb.B = (1.0 - max) * 100.0;
  if (IsAchromatic(c))
    hwb.HueNone = true;
  else
    hwb.H = RGBHue(r, g, b, max, min);
  return hwb;
}

}  // namespace hueglass
