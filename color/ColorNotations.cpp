/*
 * Writes an 8-bit color in each CSS Color 4 notation. It converts the color into each space,
 * formats the numbers with ShortNumber at the decimals fixed for that space, and joins them into
 * function text. Hues flagged as undefined print "none".
 */
#include "color/ColorNotations.h"

#include <cstdio>

#include "color/ColorText.h"

namespace hueglass {

namespace {

constexpr int kAngle = 2, kPercent = 2, kCIE = 3, kCIEAngle = 3, kOK = 5, kP3 = 4;

std::string Hue(double h, bool none, int decimals = kAngle) {
  if (none) return "none";
  std::string text = ShortNumber(h, decimals);
  // A hue that rounds up to a full turn is written as 0: 359.996 at 2 decimals prints "360.00",
  // trims to "360" and becomes "0".
  return text == "360" ? "0" : text;
}

std::string Percent(double p) { return ShortNumber(p, kPercent) + "%"; }

std::string Join(const char* function, const std::string& x, const std::string& y,
                 const std::string& z) {
  return std::string(function) + "(" + x + " " + y + " " + z + ")";
}

}  // namespace

std::string ShortNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  // Zeros are trimmed only after a '.', so "100" keeps its own zeros while "12.50" becomes "12.5"
  // and "3.000" becomes "3".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative value such as -0.001 at 2 decimals prints "-0.00", which trims to "-0".
  if (s == "-0") s = "0";
  return s;
}

TColorNotations Notations(const TRGB8& c) {
  TColorNotations n;
  const TColor packed = RGBColor(c.R, c.G, c.B);
  n.Hex = HexText(packed);
  n.RGB = CSSText(packed);
  const THSL hsl = ToHSL(c);
  n.HSL = Join("hsl", Hue(hsl.H, hsl.HueNone), Percent(hsl.S), Percent(hsl.L));
  const THWB hwb = ToHWB(c);
  n.HWB = Join("hwb", Hue(hwb.H, hwb.HueNone), Percent(hwb.W), Percent(hwb.B));
  // When IsAchromatic holds, a and b of Lab and OKLab are written as 0, so conversion residue does
  // not show as a faint tint.
  const bool gray = IsAchromatic(c);
  const TLab lab = ToLab(c);
  n.Lab = Join("lab", ShortNumber(lab.L, kCIE), ShortNumber(gray ? 0 : lab.A, kCIE),
               ShortNumber(gray ? 0 : lab.B, kCIE));
  const TLCH lch = ToLCH(c);
  n.LCH = Join("lch", ShortNumber(lch.L, kCIE), ShortNumber(lch.C, kCIE),
               Hue(lch.H, lch.HueNone, kCIEAngle));
  const TLab ok = ToOKLab(c);
  n.OKLab = Join("oklab", ShortNumber(ok.L, kOK), ShortNumber(gray ? 0 : ok.A, kOK),
                 ShortNumber(gray ? 0 : ok.B, kOK));
  const TLCH oklch = ToOKLCH(c);
  n.OKLCH = Join("oklch", ShortNumber(oklch.L, kOK), ShortNumber(oklch.C, kOK),
                 Hue(oklch.H, oklch.HueNone, kCIEAngle));
  const TVec3 p3 = ToDisplayP3(c);
  n.P3 = "color(display-p3 " + ShortNumber(p3.X, kP3) + " " + ShortNumber(p3.Y, kP3) + " " +
         ShortNumber(p3.Z, kP3) + ")";
  return n;
}

}  // namespace hueglass
