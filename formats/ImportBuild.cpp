/*
 * Converts colors from several models into 8-bit sRGB and notes when the result is only
 * approximate. TImportBuild fills a TPaletteImport: it appends entries in order, records the
 * indexes of approximate ones, stops at MaxPaletteColors and caps the problem list. ShownCode
 * makes raw file codes printable for messages.
 */
#include "formats/ImportBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "color/PaletteLimits.h"

namespace hueglass {

namespace {

// A channel that rounds to a step outside 0..255 lost something to the clip.
constexpr double kHalfStep = 0.5 / 255.0;
constexpr std::size_t kMaxProblems = 50;

// The range test is negated so that a NaN channel also counts as outside.
bool Outside(double v) { return !(v >= -kHalfStep && v <= 1.0 + kHalfStep); }

double Unit(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

TImportColor FromUnitSRGB(double r, double g, double b) {
  TImportColor out;
  // Half a step is about 0.00196, so 1.001 is not approximate but 1.01 is.
  out.Approximate = Outside(r) || Outside(g) || Outside(b);
  out.RGB = RGB8FromSRGB(r, g, b);
  return out;
}

TImportColor FromGray(double brightness) {
  return FromUnitSRGB(brightness, brightness, brightness);
}

TImportColor FromPlainCMYK(double c, double m, double y, double k) {
  // With c 0, m 0.5, y 1 and k 0.2, white is 0.8 and the channels are 0.8, 0.4 and 0.
  const double white = 1.0 - Unit(k);
  TImportColor out =
      FromUnitSRGB((1.0 - Unit(c)) * white, (1.0 - Unit(m)) * white, (1.0 - Unit(y)) * white);
  out.Approximate = true;
  return out;
}

TImportColor FromLabD50(const TLab& lab) {
  const TVec3 linear = XYZD65ToLinearSRGB(XYZD50ToD65(LabToXYZD50(lab)));
  return FromUnitSRGB(LinearToSRGB(linear.X), LinearToSRGB(linear.Y), LinearToSRGB(linear.Z));
}

TImportColor FromHSB(double h, double s, double b) {
  s = Unit(s);
  b = Unit(b);
  // HSV is HWB with whiteness (1 - S) B and blackness 1 - B.
  TImportColor out;
  // With s 0.5 and b 0.8, whiteness is 40 and blackness 20 (in percent). The result is never
  // marked approximate.
  out.RGB = FromHWB({h, (1.0 - s) * b * 100.0, (1.0 - b) * 100.0});
  return out;
}

TImportBuild::TImportBuild(TPaletteImport& out, TPaletteFormat format) : FOut(out) {
  FOut.Format = format;
}

bool TImportBuild::Add(const TImportColor& color, std::string_view name) {
  if (FOut.Palette.Count() >= MaxPaletteColors) {
    // FFull makes the problem appear once, however many colors follow.
    if (!FFull) Problem("more than 16,777,216 colors: the rest are left out");
    FFull = true;
    return false;
  }
  TGIMPColor e;
  e.R = color.RGB.R;
  e.G = color.RGB.G;
  e.B = color.RGB.B;
  e.Name = name;
  e.UpdateHSV();
  // The index is taken before AppendEntry, so Count() is the new entry's index.
  if (color.Approximate) FOut.Approximate.push_back(FOut.Palette.Count());
  FOut.Palette.AppendEntry(e);
  return true;
}

void TImportBuild::Problem(std::string text) {
  // After 50 problems, the first extra one adds a line and every later one rewrites it: "and 1
  // more problem", then "and 2 more problems". The list therefore never exceeds 51 lines.
  if (FProblemsLeftOut > 0 || FOut.Problems.size() >= kMaxProblems) {
    // The last line counts the rest.
    if (FProblemsLeftOut++ == 0) FOut.Problems.emplace_back();
    FOut.Problems.back() = "and " + std::to_string(FProblemsLeftOut) +
                           (FProblemsLeftOut == 1 ? " more problem" : " more problems");
    return;
  }
  FOut.Problems.push_back(std::move(text));
}

int TImportBuild::Count() const { return FOut.Palette.Count(); }

std::string ShownCode(std::string_view code) {
  std::string out;
  for (const char ch : code) {
    const auto c = static_cast<unsigned char>(ch);
    // Quote and backslash are escaped too, so the code can sit inside quotes in a message; byte 0
    // shows as \x00.
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace hueglass
