#include "color/ColorNotations.h"

#include <cstdio>

namespace hueglass {

namespace {

constexpr int kAngle = 2, kPercent = 2, kCIE = 2, kOK = 4;

std::string Hue(double h, bool none) {
  if (none) return "none";
  std::string text = ShortNumber(h, kAngle);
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
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

TColorNotations Notations(const TRGB8& c) {
  TColorNotations n;
  char text[64];
  std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", static_cast<unsigned>(c.R),
                static_cast<unsigned>(c.G), static_cast<unsigned>(c.B));
  n.Hex = text;
  std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", c.R, c.G, c.B);
  n.RGB = text;
  const THSL hsl = ToHSL(c);
  n.HSL = Join("hsl", Hue(hsl.H, hsl.HueNone), Percent(hsl.S), Percent(hsl.L));
  const THWB hwb = ToHWB(c);
  n.HWB = Join("hwb", Hue(hwb.H, hwb.HueNone), Percent(hwb.W), Percent(hwb.B));
  const bool gray = IsAchromatic(c);
  const TLab lab = ToLab(c);
  n.Lab = Join("lab", ShortNumber(lab.L, kCIE), ShortNumber(gray ? 0 : lab.A, kCIE),
               ShortNumber(gray ? 0 : lab.B, kCIE));
  const TLCH lch = ToLCH(c);
  n.LCH = Join("lch", ShortNumber(lch.L, kCIE), ShortNumber(lch.C, kCIE), Hue(lch.H, lch.HueNone));
  const TLab ok = ToOKLab(c);
  n.OKLab = Join("oklab", ShortNumber(ok.L, kOK), ShortNumber(gray ? 0 : ok.A, kOK),
                 ShortNumber(gray ? 0 : ok.B, kOK));
  const TLCH oklch = ToOKLCH(c);
  n.OKLCH = Join("oklch", ShortNumber(oklch.L, kOK), ShortNumber(oklch.C, kOK),
                 Hue(oklch.H, oklch.HueNone));
  return n;
}

}  // namespace hueglass
