#include "formats/AseFormat.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "color/PaletteFileError.h"
#include "formats/ByteCursor.h"
#include "formats/ImportColors.h"
#include "formats/ShownBytes.h"
#include "formats/Utf16.h"

namespace hueglass {

namespace {

constexpr std::uint16_t kColorEntry = 0x0001;
constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::size_t kHeaderSize = 12;

bool SameCode(std::string_view code, std::string_view want) {
  if (code.size() != want.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != want[i]) return false;
  }
  return true;
}

// A name: its length in UTF-16 code units (the closing NUL counted), then the units.
bool ReadName(TByteCursor& block, std::string& name) {
  std::uint16_t units;
  std::string_view bytes;
  if (!block.U16(units) || !block.Bytes(std::size_t{units} * 2, bytes)) return false;
  name = Utf8FromUtf16BE(bytes);
  return true;
}

std::string Ordinal(std::uint32_t block) { return "block " + std::to_string(block + 1); }

// One color entry; false with a problem when it holds no color to show.
bool ReadColor(TByteCursor block, std::uint32_t index, TImportBuilder& build) {
  std::string name;
  std::string_view model;
  if (!ReadName(block, name) || !block.Bytes(4, model)) {
    build.Problem(Ordinal(index) + ": the color entry is shorter than its name and model");
    return false;
  }
  const int channels = SameCode(model, "RGB ") || SameCode(model, "LAB ") ? 3
                       : SameCode(model, "CMYK")                          ? 4
                       : SameCode(model, "GRAY")                          ? 1
                                                                          : 0;
  if (channels == 0) {
    build.Problem(Ordinal(index) + ": unknown color model \"" + ShownCode(model) + "\"");
    return false;
  }
  float v[4] = {};
  for (int i = 0; i < channels; ++i) {
    if (!block.F32(v[i])) {
      build.Problem(Ordinal(index) + ": the color entry is shorter than its color");
      return false;
    }
    if (!std::isfinite(v[i])) {
      build.Problem(Ordinal(index) + ": the color is not a number");
      return false;
    }
  }
  TImportColor color;
  if (SameCode(model, "RGB "))
    color = ImportSRGB(v[0], v[1], v[2]);
  else if (SameCode(model, "LAB "))
    color = ImportLabD50(v[0] * 100.0, v[1], v[2]);  // L is stored as 0..1
  else if (SameCode(model, "CMYK"))
    color = ImportCMYK(v[0], v[1], v[2], v[3]);
  else
    color = ImportGray(v[0]);
  // Then the swatch's kind: global, spot or normal (missing in some files: normal).
  std::uint16_t kind = 2;
  block.U16(kind);
  build.Add(color, name, kind == 1);
  return true;
}

}  // namespace

bool IsAse(std::string_view head) {
  return head.size() >= kHeaderSize && head.substr(0, 4) == "ASEF";
}

TPaletteImport ReadAse(std::string_view bytes) {
  if (!IsAse(bytes))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TPaletteImport out;
  out.Format = TPaletteFormat::pfAse;
  TImportBuilder build(out);
  {
    TByteCursor file(bytes.substr(8));
    std::uint32_t blocks = 0;
    file.U32(blocks);
    int groups = 0;
    std::string groupName;
    for (std::uint32_t i = 0; i < blocks; ++i) {
      std::uint16_t type;
      std::uint32_t length;
      if (file.AtEnd()) {
        build.Problem("the file ends after " + std::to_string(i) + " of its " +
                      std::to_string(blocks) + " blocks");
        break;
      }
      std::string_view body;
      if (!file.U16(type) || !file.U32(length)) {
        build.Problem("the file is cut short in the header of " + Ordinal(i));
        break;
      }
      if (!file.Bytes(length, body)) {
        build.Problem(Ordinal(i) + " is " + std::to_string(length) +
                      " bytes long, past the end of the file");
        break;
      }
      if (type == kColorEntry) {
        if (!ReadColor(TByteCursor(body), i, build)) build.Skip();
      } else if (type == kGroupStart) {
        TByteCursor group(body);
        if (++groups == 1 && !ReadName(group, groupName)) groupName.clear();
      } else if (type != kGroupEnd) {
        // A block of a kind we do not know: its length says where the next one begins.
      }
    }
    if (groups == 1) out.Palette.Name = groupName;
  }
  return out;
}

namespace {

// The name's units and its closing NUL, the count first. A name of more than 65,534 units
// is cut: the count is 16 bits.
void PutName(std::string& out, std::string_view name) {
  const std::string units = Utf16BEFromUtf8(name, 0xFFFE);
  PutU16(out, static_cast<std::uint16_t>(units.size() / 2 + 1));
  out += units;
  PutU16(out, 0);
}

void PutBlock(std::string& out, std::uint16_t type, const std::string& body) {
  PutU16(out, type);
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
}

}  // namespace

std::string WriteAse(const TGIMPPalette& palette) {
  // Grays are written as RGB too: "Gray" is the model's name in the format, but GIMP and
  // Inkscape take only "GRAY" and stop at the other spelling, while Scribus takes only
  // "Gray"; every reader takes "RGB ", and an 8-bit gray stays exact in it.
  std::string out = "ASEF";
  PutU16(out, 1);
  PutU16(out, 0);
  PutU32(out, static_cast<std::uint32_t>(palette.Count()) + 2);
  std::string body;
  PutName(body, palette.Name);
  PutBlock(out, kGroupStart, body);
  for (const TGIMPColor& e : palette.Entries()) {
    body.clear();
    PutName(body, e.Name.View());
    body += "RGB ";
    PutF32(body, static_cast<float>(e.R / 255.0));
    PutF32(body, static_cast<float>(e.G / 255.0));
    PutF32(body, static_cast<float>(e.B / 255.0));
    PutU16(body, 2);  // a normal (process) color
    PutBlock(out, kColorEntry, body);
  }
  PutBlock(out, kGroupEnd, {});
  return out;
}

}  // namespace hueglass
