/*
 * Converts colors read from other formats into 8-bit sRGB. Non-finite numbers are replaced with 0,
 * and a result is marked approximate when it had to be clipped, or always for CMYK. TImportBuilder
 * appends each color to the import, records approximate and spot entries by palette index, and
 * stops with one problem at MaxPaletteColors. ParseHexBytes reads a "#" followed by a fixed number
 * of hex byte pairs.
 */
#include "formats/ImportColors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "color/PaletteLimits.h"

namespace hueglass {

namespace {

// Half an 8-bit step: a channel this far outside 0..1 rounds to another value than its
// clipped one, so the color shown is not the one the file means.
constexpr double kHalfStep = 0.5 / 255;

// NaN and infinities become 0, so no later clamp or rounding sees them.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

bool Outside(double encoded) { return encoded < -kHalfStep || encoded > 1 + kHalfStep; }

// Linear values are gamma-encoded before ImportSRGB, so an out-of-gamut channel is judged on the
// encoded scale.
TImportColor FromLinear(const TVec3& linear) {
  const double r = LinearToSRGB(Finite(linear.X));
  const double g = LinearToSRGB(Finite(linear.Y));
  const double b = LinearToSRGB(Finite(linear.Z));
  return ImportSRGB(r, g, b);
}

int Round255(double unit) {
  // lround rounds halves away from zero: 0.5 gives 127.5, which becomes 128.
  return static_cast<int>(std::lround(std::clamp(Finite(unit), 0.0, 1.0) * 255));
}

}  // namespace

TImportColor ImportSRGB(double r, double g, double b) {
  r = Finite(r);
  g = Finite(g);
  b = Finite(b);
  TImportColor out;
  // -0.001 rounds to 0 without marking the color, while -0.01 lies past half a step and marks it.
  out.Approximate = Outside(r) || Outside(g) || Outside(b);
  out.Rgb = TRGB8{Round255(r), Round255(g), Round255(b)};
  return out;
}

TImportColor ImportLabD50(double l, double a, double b) {
  const TVec3 xyz = LabToXYZD50(TLab{Finite(l), Finite(a), Finite(b)});
  // Lab goes through XYZ D50, then XYZ D65, then linear sRGB.
  return ImportXYZD50(xyz.X, xyz.Y, xyz.Z);
}

TImportColor ImportXYZD50(double x, double y, double z) {
  return FromLinear(XYZD65ToLinearSRGB(XYZD50ToD65(TVec3{Finite(x), Finite(y), Finite(z)})));
}

TImportColor ImportCMYK(double c, double m, double y, double k) {
  auto ink = [](double v) { return std::clamp(Finite(v), 0.0, 1.0); };
  const double white = 1 - ink(k);
  auto channel = [&](double v) {
    // With c 0.2 and k 0.5, the channel is 255 × 0.8 × 0.5 = 102.
    return static_cast<int>(std::lround(255 * (1 - ink(v)) * white));
  };
  return TImportColor{TRGB8{channel(c), channel(m), channel(y)}, true};
}

TImportColor ImportGray(double brightness) {
  return ImportSRGB(brightness, brightness, brightness);
}

bool ParseHexBytes(std::string_view text, int count, int* bytes) {
  // The text must be "#" followed by exactly 2 × count digits: "#1a2b" with count 2 gives 26 and
  // 43, and count 0 accepts "#" alone.
  if (count < 0 || text.size() != 1 + 2 * static_cast<std::size_t>(count) || text[0] != '#')
    return false;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (int i = 0; i < count; ++i) {
    const int hi = digit(text[1 + 2 * i]);
    const int lo = digit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = hi * 16 + lo;
  }
  return true;
}

TImportColor ImportHSB(double h, double s, double b) {
  s = std::clamp(Finite(s), 0.0, 1.0);
  // The hue is passed on unclamped; only saturation and brightness are limited to 0..1.
  b = std::clamp(Finite(b), 0.0, 1.0);
  // HSV is HWB with whiteness (1 - S) B and blackness 1 - B.
  return TImportColor{FromHWB({Finite(h), (1 - s) * b * 100, (1 - b) * 100}), false};
}

int TImportBuilder::Add(const TImportColor& color, std::string_view name, bool spot) {
  if (FImport.Palette.Count() >= MaxPaletteColors) {
    if (!FFull) Problem("more than 16,777,216 colors: the rest are left out");
    FFull = true;
    return -1;
  }
  TGIMPColor e;
  e.R = color.Rgb.R;
  e.G = color.Rgb.G;
  e.B = color.Rgb.B;
  std::string shown(name);
  // Tabs in a name become spaces.
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  e.Name = shown;
  e.UpdateHSV();
  FImport.Palette.AppendEntry(e);
  // The new entry is last, so its index is the count less one; the same index is returned.
  const int index = FImport.Palette.Count() - 1;
  if (color.Approximate) FImport.Approximate.push_back(index);
  if (spot) FImport.Spot.push_back(index);
  return index;
}

void TImportBuilder::Problem(std::string text) {
  constexpr std::size_t kMaxProblems = 50;
  // The same cap as in TImportBuild: 50 lines, then one counting line that each further problem
  // rewrites.
  if (FProblemsLeftOut > 0 || FImport.Problems.size() >= kMaxProblems) {
    if (FProblemsLeftOut++ == 0) FImport.Problems.emplace_back();
    FImport.Problems.back() = "and " + std::to_string(FProblemsLeftOut) +
                              (FProblemsLeftOut == 1 ? " more problem" : " more problems");
    return;
  }
  FImport.Problems.push_back(std::move(text));
}

}  // namespace hueglass
