/*
 * Formats a TColor as hex or CSS text, reading channels through RedOf, GreenOf and BlueOf.
 */
#include "color/ColorText.h"

#include <cstdio>

namespace hueglass {

std::string HexText(TColor c) {
  // "#" and six hex digits plus the terminator fill the eight bytes.
  char text[8];
  std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", static_cast<unsigned>(RedOf(c)),
                static_cast<unsigned>(GreenOf(c)), static_cast<unsigned>(BlueOf(c)));
  return text;
}

std::string CSSText(TColor c) {
  char text[24];
  std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", RedOf(c), GreenOf(c), BlueOf(c));
  return text;
}

}  // namespace hueglass
