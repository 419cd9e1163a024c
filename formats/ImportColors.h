// Colors of other programs' palettes turned into the 8-bit sRGB a palette holds, and the
// palette built from them with a note of each entry that had to be approximated. Lab is CIE
// Lab with the D50 white point (as CSS Color 4 and these formats mean it), converted
// exactly; CMYK without a profile takes the plain formula R = 255 * (1 - C) * (1 - K) (G and
// B likewise), rounded, and is always approximate; any color outside sRGB is clipped, and
// approximate then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "color/ColorSpaces.h"
#include "formats/PaletteImport.h"

namespace hueglass {

struct TImportColor {
  TRGB8 Rgb;
  bool Approximate = false;  // converted from CMYK, or clipped into sRGB
};

// Channels 0..1 (gamma-encoded sRGB); a value outside is clipped. NaN counts as 0.
TImportColor ImportSRGB(double r, double g, double b);
// L 0..100, a and b unbounded: D50, as CSS lab().
TImportColor ImportLabD50(double l, double a, double b);
// CIE XYZ relative to D50 (Y of white 1).
TImportColor ImportXYZD50(double x, double y, double z);
// Each 0..1 (1 is full ink).
TImportColor ImportCMYK(double c, double m, double y, double k);
// Brightness 0..1: 1 is white.
TImportColor ImportGray(double brightness);
// Hue in degrees, saturation and brightness 0..1 (HSV); exact.
TImportColor ImportHSB(double h, double s, double b);

// "#" and 2 * count hex digits (either letter case), nothing around them: each pair a byte.
bool ParseHexBytes(std::string_view text, int count, int* bytes);

// Fills an import's palette entry by entry. A damaged file cannot make it unbounded: past
// MaxPaletteColors colors are left out (with one problem), and past a few dozen problems the
// last line counts the rest.
class TImportBuilder {
 public:
  explicit TImportBuilder(TPaletteImport& import) : FImport(import) {}
  // Appends the color under `name` (kept as written, a tab made a space); marks it
  // approximate or spot where said. Returns its index, or -1 once the palette is full.
  int Add(const TImportColor& color, std::string_view name, bool spot = false);
  void Skip() { ++FImport.Skipped; }
  void Problem(std::string text);
  int Count() const { return FImport.Palette.Count(); }

 private:
  TPaletteImport& FImport;
  std::size_t FProblemsLeftOut = 0;
  bool FFull = false;
};

}  // namespace hueglass
