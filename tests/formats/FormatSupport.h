// What the format tests share: an import's entries as text, and the refusal a reader
// raises for bytes that are no palette of its format.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/PaletteImport.h"

namespace hueglass::test {

// "#RRGGBB name" per entry, with " ~" for an approximate one and " spot" for a spot color.
inline std::vector<std::string> Entries(const TPaletteImport& import) {
  std::vector<std::string> out;
  for (int i = 0; i < import.Palette.Count(); ++i) {
    const TGIMPColor& e = import.Palette.Item(i);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%.2X%.2X%.2X", static_cast<unsigned>(e.R),
                  static_cast<unsigned>(e.G), static_cast<unsigned>(e.B));
    std::string line = std::string(hex) + " " + std::string(e.Name.View());
    for (int a : import.Approximate)
      if (a == i) line += " ~";
    for (int s : import.Spot)
      if (s == i) line += " spot";
    out.push_back(line);
  }
  return out;
}

template <class TRead>
void ExpectNotAPalette(TRead read, const std::string& bytes) {
  try {
    read(bytes);
    ADD_FAILURE() << "read as a palette: " << bytes.substr(0, 80);
  } catch (const TPaletteFileError& e) {
    EXPECT_EQ(e.code(), make_error_code(TPaletteErrc::peNotAPalette)) << e.what();
  }
}

}  // namespace hueglass::test
