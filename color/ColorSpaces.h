// One 8-bit sRGB color in the other spaces people write colors in: linear light, CIE XYZ,
// CIE Lab and LCH (D50, adapted from D65 with Bradford's matrix, as CSS does), OKLab and
// OKLCH, HSL and HWB.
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

TLab ToLab(const TRGB8& c);  // CIE Lab, D50
TLCH ToLCH(const TRGB8& c);
TLab ToOKLab(const TRGB8& c);
TLCH ToOKLCH(const TRGB8& c);
THSL ToHSL(const TRGB8& c);
THWB ToHWB(const TRGB8& c);

}  // namespace hueglass
