/*
 * Converts 8-bit sRGB colors to linear light, XYZ, Lab and LCH, OKLab and OKLCH, HSL, HWB and
 * Display P3, and back. Each forward path divides by 255, undoes the transfer curve, and then
 * chains fixed matrices: to XYZ D65, then Bradford to D50 for Lab, or to cone responses and a cube
 * root for OKLab. Most ways back multiply by inverses that are computed at compile time from those
 * same constants. P3 instead uses its two given matrices. Every way back ends in RGB8FromSRGB,
 * which clips each channel to 0..1 and rounds it. A hue counts as none only when the 8-bit
 * channels are equal.
 */
#include "color/ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hueglass {

namespace {

using TMatrix = double[3][3];

// Each output component is one row of m dotted with v.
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

// OKLab in CSS Color 4's form: XYZ (D65) to cone responses, then the cube root, then to
// L, a, b. Its matrices are Ottosson's recomputed from the sRGB primaries and the D65 white
// CSS uses, so that white has a and b of 0 (his published 10-digit ones miss by 1e-8, which
// shows in the last printed digit).
constexpr TMatrix kXYZToLMS = {{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                               {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                               {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}};
constexpr TMatrix kLMSToOKLab = {{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                 {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                 {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}};

// Display P3: its primaries with D65 and sRGB's transfer curve, CSS Color 4's matrices.
constexpr TMatrix kLinearP3ToXYZ = {
    {608311.0 / 1250200.0, 189793.0 / 714400.0, 198249.0 / 1000160.0},
    {35783.0 / 156275.0, 247089.0 / 357200.0, 198249.0 / 2500400.0},
    {0.0, 32229.0 / 714400.0, 5220557.0 / 5000800.0}};
// Only ToDisplayP3 uses this matrix; FromDisplayP3 goes back through kLinearP3ToXYZ.
constexpr TMatrix kXYZToLinearP3 = {
    {446124.0 / 178915.0, -333277.0 / 357830.0, -72051.0 / 178915.0},
    {-14852.0 / 17905.0, 63121.0 / 35810.0, 423.0 / 17905.0},
    {11844.0 / 330415.0, -50337.0 / 660830.0, 316169.0 / 330415.0}};

// A matrix's inverse, by cofactors: the way back is derived from the very constants the way
// there uses.
struct TInverse {
  // A function cannot return a C array, so the inverse is wrapped in a struct, and callers pass
  // its M.
  double M[3][3];
};
// c00, c01 and c02 are the cofactors of the first row. They give the determinant by expansion
// along that row and also form the inverse's first column. The other entries are the remaining
// cofactors, transposed, over det.
constexpr TInverse Inverse(const TMatrix& m) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  return {{{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
            (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
           {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
           {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}}};
}
// These are constexpr, so each inverse is evaluated at compile time.
constexpr TInverse kXYZToLinearSRGB = Inverse(kLinearSRGBToXYZ);
constexpr TInverse kD50ToD65 = Inverse(kD65ToD50);
constexpr TInverse kLMSToXYZ = Inverse(kXYZToLMS);
constexpr TInverse kOKLabToLMS = Inverse(kLMSToOKLab);

// std::cbrt keeps the sign of a negative response, so the cone values of a color outside sRGB
// still give a finite OKLab.
TLab OKLabFromLMS(const TVec3& lms) {
  const TVec3 root{std::cbrt(lms.X), std::cbrt(lms.Y), std::cbrt(lms.Z)};
  const TVec3 lab = Multiply(kLMSToOKLab, root);
  return {lab.X, lab.Y, lab.Z};
}

// atan2 gives -180..180 degrees, and negatives are shifted up by 360. A tiny negative angle such
// as -1e-15 becomes exactly 360.0 after rounding, so the last step maps 360 to 0 to keep 0 <= H <
// 360.
double HueDegrees(double y, double x) {
  double h = std::atan2(y, x) * 180.0 / std::numbers::pi;
  if (h < 0) h += 360.0;
  return h >= 360.0 ? 0.0 : h;
}

// The caller decides achromatic from the 8-bit channels. For a gray, the small chroma and
// arbitrary hue that floating point leaves are replaced by C = 0, H = 0 and HueNone.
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
  // The maximum channel picks the sixth of the wheel; on a tie, red wins over green and green over
  // blue. Example: r = 1, g = 0.5, b = 0 gives 0.5, which is 30 degrees. With r = 1, g = 0, b =
  // 0.5, the + 6 turns -0.5 into 5.5, which is 330 degrees instead of a negative hue.
  if (max == r)
    h = (g - b) / d + (g < b ? 6.0 : 0.0);
  else if (max == g)
    h = (b - r) / d + 2.0;
  else
    h = (r - g) / d + 4.0;
  h *= 60.0;
  return h >= 360.0 ? h - 360.0 : h;
}

// One channel of CSS Color 4's hslToRgb: n is 0, 8 or 4 for red, green, blue; h in degrees
// 0..360, s and l 0..1.
double HSLChannel(double n, double h, double s, double l) {
  // k is the hue's position on a 12-step wheel, shifted per channel, and the clamp of min(k - 3, 9
  // - k, 1) to at least -1 traces a trapezoid. Example: pure red, h = 0, s = 1, l = 0.5, so a =
  // 0.5. Red (n = 0) has k = 0, clamp -1, result 1; green (n = 8) has k = 8, clamp 1, result 0;
  // blue (n = 4) has k = 4, result 0. h must be nonnegative so that fmod keeps k in 0..12; the
  // callers pass HueInRange.
  const double k = std::fmod(n + h / 30.0, 12.0);
  const double a = s * std::min(l, 1.0 - l);
  return l - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
}

double HueInRange(double h) {
  // std::fmod keeps the dividend's sign, so -30 stays -30 and is then lifted to 330; 720 becomes
  // 0.
  h = std::fmod(h, 360.0);
  return h < 0 ? h + 360.0 : h;
}

double Clip(double v, double low, double high) {
  return v >= high ? high : v > low ? v : low;  // NaN gives low
}

}  // namespace

double SRGBToLinear(double channel) {
  const double a = std::fabs(channel);
  const double linear = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
  return std::copysign(linear, channel);
}

// This mirrors SRGBToLinear, with the linear segment below 0.0031308, and keeps the sign the same
// way.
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

// Dividing by the D50 white makes white give v = 1 in each component, so f = 1, L = 100 and a = b
// = 0. Components at or below epsilon take the linear segment instead of the cube root.
TLab XYZD50ToLab(const TVec3& xyz) {
  constexpr double epsilon = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  const double v[3] = {xyz.X / kD50[0], xyz.Y / kD50[1], xyz.Z / kD50[2]};
  double f[3];
  for (int i = 0; i < 3; ++i)
    f[i] = v[i] > epsilon ? std::cbrt(v[i]) : (kappa * v[i] + 16.0) / 116.0;
  return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

TLab OKLabFromLinearSRGB(const TVec3& rgb) { return OKLabFromXYZD65(LinearSRGBToXYZD65(rgb)); }

TLab OKLabFromXYZD65(const TVec3& xyz) { return OKLabFromLMS(Multiply(kXYZToLMS, xyz)); }

// The hue comes from atan2 even at zero chroma; only Polar marks a hue as none.
TLCH ToPolar(const TLab& lab) {
  return {lab.L, std::hypot(lab.A, lab.B), HueDegrees(lab.B, lab.A), false};
}

// The steps run in a fixed order: transfer curve, sRGB to XYZ D65, Bradford to D50, then Lab.
TLab ToLab(const TRGB8& c) { return XYZD50ToLab(XYZD65ToD50(LinearSRGBToXYZD65(LinearSRGB(c)))); }

TLCH ToLCH(const TRGB8& c) { return Polar(ToLab(c), IsAchromatic(c)); }

TLab ToOKLab(const TRGB8& c) { return OKLabFromLinearSRGB(LinearSRGB(c)); }

TLCH ToOKLCH(const TRGB8& c) { return Polar(ToOKLab(c), IsAchromatic(c)); }

// A gray returns S = 0 and H = 0 from the defaults, with HueNone. Otherwise max > min keeps l
// strictly between 0 and 1, so the saturation denominator is positive. Example: (255, 0, 0) gives
// l = 0.5, d = 1, S = 100 and H = 0.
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

// Whiteness is the smallest channel and blackness is 1 minus the largest, both in percent. A gray
// keeps H = 0 and sets HueNone.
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

TVec3 XYZD65ToLinearSRGB(const TVec3& xyz) { return Multiply(kXYZToLinearSRGB.M, xyz); }

TVec3 XYZD50ToD65(const TVec3& xyz) { return Multiply(kD50ToD65.M, xyz); }

// This inverts XYZD50ToLab. Y is tested on L against kappa * epsilon, which is 216 / 27 = 8,
// rather than on f1 cubed. X and Z compare their cubes with epsilon, as the forward test does.
TVec3 LabToXYZD50(const TLab& lab) {
  constexpr double epsilon = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  const double f1 = (lab.L + 16.0) / 116.0;
  const double f0 = lab.A / 500.0 + f1;
  const double f2 = f1 - lab.B / 200.0;
  const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116.0 * f0 - 16.0) / kappa;
  const double y = lab.L > kappa * epsilon ? f1 * f1 * f1 : lab.L / kappa;
  const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116.0 * f2 - 16.0) / kappa;
  return {x * kD50[0], y * kD50[1], z * kD50[2]};
}

TVec3 OKLabToLinearSRGB(const TLab& ok) {
  // The inverse of the second matrix recovers the cube roots. Cubing them keeps their signs, and
  // the inverse cone matrix then leads back through XYZ D65.
  const TVec3 root = Multiply(kOKLabToLMS.M, {ok.L, ok.A, ok.B});
  return XYZD65ToLinearSRGB(Multiply(
      kLMSToXYZ.M, {root.X * root.X * root.X, root.Y * root.Y * root.Y, root.Z * root.Z * root.Z}));
}

TLab FromPolar(const TLCH& lch) {
  // A hue of none uses angle 0, so with zero chroma a and b come out as 0.
  const double h = lch.HueNone ? 0.0 : lch.H * std::numbers::pi / 180.0;
  return {lch.L, lch.C * std::cos(h), lch.C * std::sin(h)};
}

TRGB8 RGB8FromSRGB(double r, double g, double b) {
  // Each channel is clipped first, so NaN and out-of-range values land on 0 or 255. lround rounds
  // halves away from zero: 0.5 * 255 = 127.5 becomes 128.
  auto step = [](double v) { return static_cast<int>(std::lround(Clip(v, 0.0, 1.0) * 255.0)); };
  return {step(r), step(g), step(b)};
}

TRGB8 RGB8FromLinearSRGB(const TVec3& rgb) {
  return RGB8FromSRGB(LinearToSRGB(rgb.X), LinearToSRGB(rgb.Y), LinearToSRGB(rgb.Z));
}

TRGB8 FromLab(const TLab& lab) {
  // The steps run in the reverse order of ToLab: Lab to XYZ D50, Bradford back to D65, then linear
  // sRGB and 8 bits.
  return RGB8FromLinearSRGB(XYZD65ToLinearSRGB(XYZD50ToD65(LabToXYZD50(lab))));
}

TRGB8 FromLCH(const TLCH& lch) { return FromLab(FromPolar(lch)); }

TRGB8 FromOKLab(const TLab& ok) { return RGB8FromLinearSRGB(OKLabToLinearSRGB(ok)); }

TRGB8 FromOKLCH(const TLCH& lch) { return FromOKLab(FromPolar(lch)); }

TVec3 ToDisplayP3(const TRGB8& c) {
  // The color goes into linear P3 through XYZ D65 and is then encoded with sRGB's curve, which P3
  // shares.
  const TVec3 p3 = Multiply(kXYZToLinearP3, LinearSRGBToXYZD65(LinearSRGB(c)));
  return {LinearToSRGB(p3.X), LinearToSRGB(p3.Y), LinearToSRGB(p3.Z)};
}

TRGB8 FromDisplayP3(const TVec3& p3) {
  const TVec3 linear{SRGBToLinear(p3.X), SRGBToLinear(p3.Y), SRGBToLinear(p3.Z)};
  return RGB8FromLinearSRGB(XYZD65ToLinearSRGB(Multiply(kLinearP3ToXYZ, linear)));
}

TRGB8 FromHSL(const THSL& hsl) {
  // The hue is wrapped into 0..360 before HSLChannel, which needs it nonnegative. S and L are
  // clipped and turned into fractions.
  const double h = hsl.HueNone ? 0.0 : HueInRange(hsl.H);
  const double s = Clip(hsl.S, 0.0, 100.0) / 100.0, l = Clip(hsl.L, 0.0, 100.0) / 100.0;
  return RGB8FromSRGB(HSLChannel(0, h, s, l), HSLChannel(8, h, s, l), HSLChannel(4, h, s, l));
}

TRGB8 FromHWB(const THWB& hwb) {
  const double w = Clip(hwb.W, 0.0, 100.0) / 100.0, b = Clip(hwb.B, 0.0, 100.0) / 100.0;
  // When whiteness and blackness reach 100% together, the result is the gray w / (w + b). Example:
  // W = 60 and B = 60 give 0.6 / 1.2 = 0.5, which is channel 128.
  if (w + b >= 1.0) {
    const double gray = w / (w + b);
    return RGB8FromSRGB(gray, gray, gray);
  }
  const double h = hwb.HueNone ? 0.0 : HueInRange(hwb.H);
  // Each channel is the fully saturated hue (s = 1, l = 0.5), scaled by what whiteness and
  // blackness leave and lifted by the whiteness.
  auto channel = [&](double n) { return HSLChannel(n, h, 1.0, 0.5) * (1.0 - w - b) + w; };
  return RGB8FromSRGB(channel(0), channel(8), channel(4));
}

}  // namespace hueglass
