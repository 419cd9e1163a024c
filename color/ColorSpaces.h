// One 8-bit sRGB color in the other spaces people write colors in: linear light, CIE XYZ,
// CIE Lab and LCH (D50, adapted from D65 with Bradford's matrix, as CSS does), OKLab and
// OKLCH, HSL and HWB, Display P3; and back, each way the inverse of the one there.
#pragma once

#include <cstdint>

namespace hueglass {

struct TRGB8 {
  int R = 0, G = 0, B = 0;  // 0..255 each
  friend bool operator==(const TRGB8&, const TRGB8&) = default;
};

struct TVec3 {
  double X = 0, Y = 0, Z = 0;
};

struct TLab {
  double L = 0, A = 0, B = 0;
};

// Cylindrical forms. Hue in degrees 0 <= H < 360; HueNone for an achromatic color.
struct TLCH {
  double L = 0, C = 0, H = 0;
  bool HueNone = false;
};
struct THSL {
  double H = 0, S = 0, L = 0;  // S and L in percent
  bool HueNone = false;
};
struct THWB {
  double H = 0, W = 0, B = 0;  // W and B in percent
  bool HueNone = false;
};

// An 8-bit color has no hue exactly when its three channels are equal: every sRGB gray is
// neutral, and floating point would otherwise give white a hue of 89.88 degrees.
inline bool IsAchromatic(const TRGB8& c) { return c.R == c.G && c.G == c.B; }

double SRGBToLinear(double channel);  // both 0..1
double LinearToSRGB(double linear);
TVec3 LinearSRGB(const TRGB8& c);  // X, Y, Z hold R, G, B in linear light
TVec3 LinearSRGBToXYZD65(const TVec3& rgb);
TVec3 XYZD65ToD50(const TVec3& xyz);  // Bradford
TLab XYZD50ToLab(const TVec3& xyz);
TLab OKLabFromLinearSRGB(const TVec3& rgb);
TLab OKLabFromXYZD65(const TVec3& xyz);
TLCH ToPolar(const TLab& lab);  // hue from atan2, never none
// Display P3's gamma-encoded r, g, b, 0..1 (every sRGB color lies inside P3).
TVec3 ToDisplayP3(const TRGB8& c);

TLab ToLab(const TRGB8& c);  // CIE Lab, D50
TLCH ToLCH(const TRGB8& c);
TLab ToOKLab(const TRGB8& c);
TLCH ToOKLCH(const TRGB8& c);
THSL ToHSL(const TRGB8& c);
THWB ToHWB(const TRGB8& c);

// The way back. Each inverts the forward function with the same constants (its matrices
// inverted), so a change to one stays matched by the other.
TVec3 XYZD65ToLinearSRGB(const TVec3& xyz);
TVec3 XYZD50ToD65(const TVec3& xyz);
TVec3 LabToXYZD50(const TLab& lab);
TVec3 OKLabToLinearSRGB(const TLab& ok);
TLab FromPolar(const TLCH& lch);  // a hue of none is taken as 0 (its chroma should be 0)

// To 8 bits: each channel clipped to 0..1 (a color outside sRGB's gamut loses what lies
// outside), then rounded to the nearest step.
TRGB8 RGB8FromLinearSRGB(const TVec3& rgb);
TRGB8 RGB8FromSRGB(double r, double g, double b);  // gamma-encoded channels, 0..1
TRGB8 FromLab(const TLab& lab);                    // CIE Lab, D50
TRGB8 FromLCH(const TLCH& lch);
TRGB8 FromOKLab(const TLab& ok);
TRGB8 FromOKLCH(const TLCH& lch);
// Display P3's gamma-encoded r, g, b (X, Y, Z); outside sRGB clipped as above.
TRGB8 FromDisplayP3(const TVec3& p3);
// Hue in degrees (any value: taken modulo 360), the others in percent: S and L clipped to
// 0..100; W + B above 100 is scaled down to 100, a gray, as CSS does.
TRGB8 FromHSL(const THSL& hsl);
TRGB8 FromHWB(const THWB& hwb);

}  // namespace hueglass
