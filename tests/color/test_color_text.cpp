// The one way a color is written as text.
#include <gtest/gtest.h>

#include <string>

#include "color/ColorText.h"

namespace hueglass {
namespace {

// HexText writes "#" and two upper-case hex digits per channel in red, green, blue order, and
// CSSText writes rgb() with comma-space separators.
TEST(ColorText, HexAndCSS) {
  struct TRow {
    const char* what;
    TColor color;
    std::string hex, css;
  };
  // The last row sets bits above the 24 color bits (0x7F000000); both texts must ignore them.
  const TRow rows[] = {
      {"black", RGBColor(0, 0, 0), "#000000", "rgb(0, 0, 0)"},
      {"white", RGBColor(255, 255, 255), "#FFFFFF", "rgb(255, 255, 255)"},
      {"red first, blue last", RGBColor(255, 128, 0), "#FF8000", "rgb(255, 128, 0)"},
      {"leading zeros, upper case", RGBColor(10, 20, 171), "#0A14AB", "rgb(10, 20, 171)"},
      {"the top byte is no part of it", 0x7F000000 | RGBColor(1, 2, 3), "#010203", "rgb(1, 2, 3)"},
  };
  // The row's description names the case in a failure message.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(HexText(row.color), row.hex);
    EXPECT_EQ(CSSText(row.color), row.css);
  }
}

}  // namespace
}  // namespace hueglass
