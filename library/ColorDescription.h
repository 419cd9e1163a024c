// Everything the program says about one color: its notations, the nearest named entry and
// the nearest entries of the library, and its contrast with white and black; as text for a
// terminal and as JSON for scripts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/ColorNotations.h"
#include "color/ColorVision.h"
#include "color/Contrast.h"
#include "library/LibraryIndex.h"

namespace hueglass {

struct TDescribedEntry {
  std::string Name;
  std::string Palette;  // as the chooser shows it
  std::string Hex;      // "#RRGGBB"
  double DeltaE = 0;    // CIEDE2000 to the described color
};

struct TColorDescription {
  TRGB8 Color;
  TColorNotations Notations;
  std::optional<TDescribedEntry> Name;  // the nearest entry that has a name
  std::vector<TDescribedEntry> Nearest;
  double WhiteRatio = 1, BlackRatio = 1;
  double Severity = 1;  // of the deficiencies below, 0 ... 1
  TRGB8 Seen[3];        // as seen with protan, deutan and tritan deficiencies (kDeficiencies)
};

inline constexpr std::size_t kNearestCount = 5;

using TPaletteNamer = std::function<std::string(const TGIMPPalette*)>;
using TTranslateText = std::function<std::string(const std::string&)>;

TColorDescription DescribeColor(const TRGB8& color, const TLibraryIndex& index,
                                const TPaletteNamer& paletteName, double severity = 1);
TDescribedEntry DescribeHit(const TLibraryHit& hit, const TPaletteNamer& paletteName);

// One object, on one line; keys: hex, rgb, hsl, hwb, lab, lch, oklab, oklch, p3, name
// ({name, palette, hex, deltaE} or null), nearest (a list of those), contrast ({white,
// black: {ratio, AA, AALarge, AAA, AAALarge, nonText}}), deficiency ({protan, deutan,
// tritan: "#RRGGBB"}). deltaE has 4 decimals; the ratios are unrounded. Bytes of names that
// are not UTF-8 become U+FFFD, so that any palette's names give valid JSON.
std::string DescriptionJSON(const TColorDescription& d);
// One JSON string, quoted and escaped the same way (for --pick's object).
std::string JSONString(std::string_view text);
// Lines for a person, labels translated, the differences and ratios written with the
// user's decimal sign (the notations keep CSS's "."). The JSON is the same in every
// language: its numbers and texts are never translated.
std::string DescriptionText(const TColorDescription& d, const TTranslateText& translate,
                            std::string_view decimalPoint = ".");

// "exact" (translated) for a difference of 0, else the difference with 2 decimals.
std::string DeltaEText(double deltaE, const TTranslateText& translate,
                       std::string_view decimalPoint = ".");
}  // namespace hueglass
