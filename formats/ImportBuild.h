// What every reader of another program's format shares: the conversions of its colors into
// 8-bit sRGB (saying when one is approximate) and the filling of a TPaletteImport.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "color/ColorSpaces.h"
#include "formats/PaletteImport.h"

namespace hueglass {

// A color as the palette shows it, and whether that differs from what the file says.
struct TImportColor {
  TRGB8 RGB;
  bool Approximate = false;
};

// Channels 0..1 (gamma-encoded sRGB); one outside by more than half a step is clipped.
TImportColor FromUnitSRGB(double r, double g, double b);
// Brightness 0..1 (1 is white).
TImportColor FromGray(double brightness);
// Inks 0..1 (each clipped), without a profile: R = 255 (1 - C)(1 - K), and G, B likewise.
// Always approximate: the printed color depends on a profile the file does not give.
TImportColor FromPlainCMYK(double c, double m, double y, double k);
// CIE Lab, D50 (L 0..100), through XYZ and Bradford's adaptation to sRGB.
TImportColor FromLabD50(const TLab& lab);
// Hue in degrees, saturation and brightness 0..1 (HSV).
TImportColor FromHSB(double h, double s, double b);

// Appends entries to an import in the order read. Colors past MaxPaletteColors are left
// out with one problem; problems past a few dozen are counted in one line, so that a damaged
// file cannot make the list longer than a person reads.
class TImportBuild {
 public:
  TImportBuild(TPaletteImport& out, TPaletteFormat format);
  TImportBuild(const TImportBuild&) = delete;
  TImportBuild& operator=(const TImportBuild&) = delete;

  // False once the palette is full (the color is then not added).
  bool Add(const TImportColor& color, std::string_view name);
  void Skip() { ++FOut.Skipped; }
  void Problem(std::string text);
  int Count() const;

 private:
  TPaletteImport& FOut;
  std::size_t FProblemsLeftOut = 0;
  bool FFull = false;
};

// A short printable form of a four-byte code read from a file ("RGB ", "\x00\x01..").
std::string ShownCode(std::string_view code);

}  // namespace hueglass
