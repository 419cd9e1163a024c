// A palette read from a file of another program's format: the palette as the chooser shows
// it, and what the reader had to approximate or leave out to show it in sRGB.
#pragma once

#include <string>
#include <vector>

#include "color/GIMPPalette.h"

namespace hueglass {

enum class TPaletteFormat {
  pfGpl,           // GIMP palette
  pfSoc,           // LibreOffice color table
  pfScribus,       // Scribus swatches (XML)
  pfSwatchBooker,  // SwatchBooker .sbz (zip)
  pfKrita,         // Krita .kpl (zip)
  pfAse,           // Adobe Swatch Exchange
  pfAco,           // Photoshop color swatches
  pfPaintNet,      // Paint.NET .txt
  pfJasc,          // JASC-PAL .pal
  pfCss,           // CSS custom properties (written only)
  pfTokens,        // Design Tokens JSON (written only)
};

struct TPaletteImport {
  TGIMPPalette Palette;  // Name: the palette's own name, or empty for the file's name
  TPaletteFormat Format = TPaletteFormat::pfGpl;
  // Indexes into Palette of entries converted from CMYK or clipped into sRGB, ascending.
  std::vector<int> Approximate;
  // Indexes of spot colors (a named ink the printer mixes), ascending: shown as the rest.
  std::vector<int> Spot;
  // Entries with no color to show (registration marks, color-book references).
  int Skipped = 0;
  // What went wrong while reading, in English, one text each; a file cut short keeps the
  // colors read before the cut and says so here.
  std::vector<std::string> Problems;
};

}  // namespace hueglass
