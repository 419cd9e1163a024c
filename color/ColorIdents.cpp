/*
 * Holds a fixed table of 52 identifier and value pairs. IdentToColor scans it in order, comparing
 * names with SameTextAscii. ColorIdentTable exposes the same array as a read-only span.
 */
#include "color/ColorIdents.h"

#include <array>

#include "color/Text.h"

namespace hueglass {

namespace {

// ORs n into a value whose high byte is 0xFF, so these entries differ from the plain ones in their
// top byte. It is constexpr, so the whole table is built at compile time.
constexpr TColor Sys(int n) { return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(n)); }

// The element count is part of the type. A row added beyond 52 fails to compile, so the count must
// be raised along with it.
constexpr std::array<TColorIdent, 52> kColorIdents = {{
    {0x00000000, "clBlack"},
    {0x00000080, "clMaroon"},
    {0x00008000, "clGreen"},
    {0x00008080, "clOlive"},
    {0x00800000, "clNavy"},
    {0x00800080, "clPurple"},
    {0x00808000, "clTeal"},
    {0x00808080, "clGray"},
    {0x00C0C0C0, "clSilver"},
    {0x000000FF, "clRed"},
    {0x0000FF00, "clLime"},
    {0x0000FFFF, "clYellow"},
    {0x00FF0000, "clBlue"},
    {0x00FF00FF, "clFuchsia"},
    {0x00FFFF00, "clAqua"},
    {0x00FFFFFF, "clWhite"},
    {0x00C0DCC0, "clMoneyGreen"},
    {0x00F0CAA6, "clSkyBlue"},
    {0x00F0FBFF, "clCream"},
    {0x00A4A0A0, "clMedGray"},
    {Sys(0x0A), "clActiveBorder"},
    {Sys(0x02), "clActiveCaption"},
    {Sys(0x0C), "clAppWorkSpace"},
    {Sys(0x01), "clBackground"},
    {Sys(0x0F), "clBtnFace"},
    {Sys(0x14), "clBtnHighlight"},
    {Sys(0x10), "clBtnShadow"},
    {Sys(0x12), "clBtnText"},
    {Sys(0x09), "clCaptionText"},
    {0x20000000, "clDefault"},
    {Sys(0x1B), "clGradientActiveCaption"},
    {Sys(0x1C), "clGradientInactiveCaption"},
    {Sys(0x11), "clGrayText"},
    {Sys(0x0D), "clHighlight"},
    {Sys(0x0E), "clHighlightText"},
    {Sys(0x1A), "clHotLight"},
    {Sys(0x0B), "clInactiveBorder"},
    {Sys(0x03), "clInactiveCaption"},
    {Sys(0x13), "clInactiveCaptionText"},
    {Sys(0x18), "clInfoBk"},
    {Sys(0x17), "clInfoText"},
    {Sys(0x04), "clMenu"},
    {Sys(0x1E), "clMenuBar"},
    {Sys(0x1D), "clMenuHighlight"},
    {Sys(0x07), "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {Sys(0x00), "clScrollBar"},
    {Sys(0x15), "cl3DDkShadow"},
    {Sys(0x16), "cl3DLight"},
    {Sys(0x05), "clWindow"},
    {Sys(0x06), "clWindowFrame"},
    {Sys(0x08), "clWindowText"},
}};

}  // namespace

std::span<const TColorIdent> ColorIdentTable() { return kColorIdents; }

bool IdentToColor(std::string_view ident, TColor& color) {
  // A linear scan in table order that returns on the first matching name.
  for (const TColorIdent& entry : kColorIdents) {
    if (SameTextAscii(entry.Name, ident)) {
      color = entry.Value;
      return true;
    }
  }
  // On failure `color` is left untouched, so callers can preset a fallback.
  return false;
}

}  // namespace hueglass
