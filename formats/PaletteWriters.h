// Writing a palette in the formats other programs read: the file's bytes, for the caller to
// save (color/SaveFile.h saves them atomically, as the .gpl writer does).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "color/GIMPPalette.h"
#include "formats/PaletteImport.h"

namespace hueglass {

// The formats WritePalette writes, in the order a file dialog offers them.
inline constexpr TPaletteFormat WrittenFormats[] = {
    TPaletteFormat::pfGpl, TPaletteFormat::pfAse, TPaletteFormat::pfAco,
    TPaletteFormat::pfSoc, TPaletteFormat::pfCss, TPaletteFormat::pfTokens};

bool CanWrite(TPaletteFormat format);
// The extension a written file of the format gets, with its dot (".gpl"), and what a file
// dialog calls the format (English; the caller translates it).
std::string_view WrittenExtension(TPaletteFormat format);
const char* FormatTitle(TPaletteFormat format);
// The format a path's extension names (ignoring case), when we write it.
std::optional<TPaletteFormat> WrittenFormatOfPath(std::string_view path);

// The file's bytes. Throws std::invalid_argument for a format that is only read, and
// std::length_error for a palette the format cannot hold (over 65,535 colors in .aco).
//  .gpl   the program's own writer
//  .ase   one group (the palette's name), every color RGB
//  .aco   version 1 and version 2 (with names), every color RGB
//  .soc   a LibreOffice color table in the OASIS drawing namespace
//  .css   one custom property a color in a :root rule, names made unique identifiers
//  .json  Design Tokens: one color token a color, its sRGB components and hex
std::string WritePalette(TPaletteFormat format, const TGIMPPalette& palette);

std::string WriteSoc(const TGIMPPalette& palette);
std::string WriteCss(const TGIMPPalette& palette);
std::string WriteTokens(const TGIMPPalette& palette);

}  // namespace hueglass
