/*
 * Reads and writes ACO swatches. IsAco guesses the format from the version, the count and the
 * spaces of the first entries. ReadAco repeats that check and reads the first part's entries with
 * ReadPart. After a version 1 part, it takes names from a following version 2 part only when that
 * part is complete and lists the same number of colors. Each entry then goes through Convert into
 * the TImportBuilder, which collects the import's colors and problems. WriteAco writes both parts,
 * with every color as RGB.
 */
#include "formats/AcoFormat.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/ByteCursor.h"
#include "formats/ImportColors.h"
#include "formats/Utf16.h"

namespace hueglass {

namespace {

enum TAcoSpace : std::uint16_t {
  asRGB = 0,
  asHSB = 1,
  asCMYK = 2,
  asPantone = 3,
  asFocoltone = 4,
  asTrumatch = 5,
  asToyo = 6,
  asLab = 7,
  asGray = 8,
  asHKS = 10,
};

// Five 16-bit numbers, two bytes each.
constexpr std::size_t kEntrySize = 10;  // the space and four values

struct TAcoEntry {
  std::uint16_t Space = 0;
  std::uint16_t W = 0, X = 0, Y = 0, Z = 0;
};

bool ReadEntry(TByteCursor& in, TAcoEntry& e) {
  // Checking the whole size first means a cut entry reads nothing.
  if (in.Left() < kEntrySize) return false;
  in.U16(e.Space);
  in.U16(e.W);
  in.U16(e.X);
  in.U16(e.Y);
  in.U16(e.Z);
  return true;
}

bool IsColorBook(std::uint16_t space) {
  return space == asPantone || space == asFocoltone || space == asTrumatch || space == asToyo ||
         space == asHKS;
}

// Codes 0 to 8 and 10 are known; 9 and anything above 10 are not.
bool KnownSpace(std::uint16_t space) { return space <= asGray || space == asHKS; }

// Lab's a and b are signed; L and gray run to 10,000 only.
bool Plausible(const TAcoEntry& e) {
  if (!KnownSpace(e.Space)) return false;
  // Only IsAco uses this. A gray or Lab entry whose first value is 10,001 fails it.
  if (e.Space == asLab || e.Space == asGray) return e.W <= 10000;
  return true;
}

// Numbered from 1 for messages: index 0 is "color 1".
std::string EntryText(std::size_t i) { return "color " + std::to_string(i + 1); }

// The color an entry shows, or false for one with none (a color book, an unknown space).
bool Convert(const TAcoEntry& e, std::size_t index, TImportColor& color, TImportBuilder& build) {
  // Each 16-bit value is scaled to 0..1: 65535 is 1.0 and 32768 is about 0.5.
  const double w = e.W / 65535.0, x = e.X / 65535.0, y = e.Y / 65535.0, z = e.Z / 65535.0;
  switch (e.Space) {
    case asRGB: color = ImportSRGB(w, x, y); return true;
    // The hue's 0..65535 is spread over 0..360 degrees.
    case asHSB: color = ImportHSB(w * 360.0, x, y); return true;
    // 0 is full ink, 65535 none.
    case asCMYK: color = ImportCMYK(1.0 - w, 1.0 - x, 1.0 - y, 1.0 - z); return true;
    case asLab:
      // L is in hundredths, so 0..10,000 gives 0..100. The a and b values are the same bits read
      // as signed hundredths, so 65036 is -500, or -5.0.
      color = ImportLabD50(e.W / 100.0, static_cast<std::int16_t>(e.X) / 100.0,
                           static_cast<std::int16_t>(e.Y) / 100.0);
      return true;
    // The amount of black, 0..10,000.
    case asGray: color = ImportGray(1.0 - e.W / 10000.0); return true;
    default: break;
  }
  // Color-book entries return false without a problem line; any other unconverted space, such as
  // 9, is reported.
  if (!IsColorBook(e.Space))
    build.Problem(EntryText(index) + ": unknown color space " + std::to_string(e.Space));
  return false;
}

// The entries of one version's part; false when the file ends inside it. With names, each
// entry is followed by its name's length in code units (the closing NUL counted) and the
// units.
bool ReadPart(TByteCursor& in, std::uint16_t count, bool named, std::vector<TAcoEntry>& entries,
              std::vector<std::string>& names) {
  // When the bytes run out mid-part, the entries and names read before the cut stay in the
  // vectors, and ReadAco keeps those colors.
  for (std::uint16_t i = 0; i < count; ++i) {
    TAcoEntry e;
    if (!ReadEntry(in, e)) return false;
    if (named) {
      std::uint32_t units;
      std::string_view bytes;
      // The length is checked against the bytes left before it is doubled, so an oversized count
      // fails here; the units read include the closing NUL.
      if (!in.U32(units) || units > in.Left() / 2 || !in.Bytes(std::size_t{units} * 2, bytes))
        return false;
      names.push_back(Utf8FromUtf16BE(bytes));
    }
    entries.push_back(e);
  }
  return true;
}

}  // namespace

bool IsAco(std::string_view head) {
  TByteCursor in(head);
  std::uint16_t version, count;
  // Only versions 1 and 2 are accepted; anything else is not an ACO file.
  if (!in.U16(version) || !in.U16(count) || (version != 1 && version != 2)) return false;
  // An empty palette: nothing else in the file, or an empty names' part alone.
  if (count == 0) {
    std::uint16_t version2, count2;
    // A count of 0 passes only when no bytes follow, or when a version 1 header is followed by an
    // empty version 2 header and nothing after it.
    return in.AtEnd() || (version == 1 && in.U16(version2) && in.U16(count2) && version2 == 2 &&
                          count2 == 0 && in.AtEnd());
  }
  TAcoEntry e;
  // For version 2 only the first entry is checked, because names sit between the later ones.
  if (!ReadEntry(in, e) || !Plausible(e)) return false;
  if (version == 1) {
    // Version 1 entries follow one another, so each one that fits in the head is checked. When the
    // head ends first, the loop stops and the file still passes.
    for (std::uint16_t i = 1; i < count && ReadEntry(in, e); ++i)
      if (!Plausible(e)) return false;
  }
  return true;
}

TPaletteImport ReadAco(std::string_view bytes) {
  // Only the first 4096 bytes are checked. Passing also guarantees that the two numbers read below
  // exist.
  if (!IsAco(bytes.substr(0, 4096)))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TPaletteImport out;
  out.Format = TPaletteFormat::pfAco;
  TImportBuilder build(out);
  TByteCursor in(bytes);
  std::uint16_t version = 0, count = 0;
  in.U16(version);
  in.U16(count);
  std::vector<TAcoEntry> entries;
  std::vector<std::string> names;
  // A version 2 file already carries its names in this part.
  bool whole = ReadPart(in, count, version == 2, entries, names);
  if (!whole) {
    build.Problem("the file ends after " + std::to_string(entries.size()) + " of its " +
                  std::to_string(count) + " colors");
  } else if (version == 1 && in.Left() >= 4) {
    // The names' part: the same colors again, each with its name.
    std::uint16_t version2 = 0, count2 = 0;
    in.U16(version2);
    in.U16(count2);
    std::vector<TAcoEntry> entries2;
    std::vector<std::string> names2;
    // On any mismatch the names stay empty and the colors are kept. entries2 only carries the
    // cursor past each entry to its name; the colors come from the first part.
    if (version2 != 2) {
      build.Problem("the part after the colors is not a list of names (version " +
                    std::to_string(version2) + "): names left out");
    } else if (count2 != count) {
      build.Problem("the names' part lists " + std::to_string(count2) + " colors, not " +
                    std::to_string(count) + ": names left out");
    } else if (!ReadPart(in, count2, true, entries2, names2)) {
      build.Problem("the file ends inside the names' part: names left out");
    } else {
      names = std::move(names2);
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TImportColor color;
    if (!Convert(entries[i], i, color, build)) {
      // An entry without a color is counted in Skipped and leaves no palette entry, so later
      // palette indexes no longer match entry numbers.
      build.Skip();
      continue;
    }
    // A negative index means the palette is full, so the remaining entries are not added. Entries
    // past the number of names get an empty name.
    if (build.Add(color, i < names.size() ? std::string_view(names[i]) : std::string_view()) < 0)
      break;
  }
  return out;
}

namespace {

void PutEntry(std::string& out, const TGIMPColor& e) {
  PutU16(out, asRGB);
  // Multiplying by 257 maps 0..255 exactly onto 0..65535: 255 gives 65535 and 128 gives 32896.
  PutU16(out, static_cast<std::uint16_t>(e.R * 257));
  PutU16(out, static_cast<std::uint16_t>(e.G * 257));
  PutU16(out, static_cast<std::uint16_t>(e.B * 257));
  // RGB uses three values; the fourth is written as 0.
  PutU16(out, 0);
}

}  // namespace

std::string WriteAco(const TGIMPPalette& palette) {
  if (palette.Count() > 0xFFFF)
    throw std::length_error("an ACO file holds at most 65,535 colors, the palette has " +
                            std::to_string(palette.Count()));
  const auto count = static_cast<std::uint16_t>(palette.Count());
  std::string out;
  // The version 2 part repeats the same count, which ReadAco requires before it takes the names.
  PutU16(out, 1);
  PutU16(out, count);
  for (const TGIMPColor& e : palette.Entries()) PutEntry(out, e);
  PutU16(out, 2);
  PutU16(out, count);
  for (const TGIMPColor& e : palette.Entries()) {
    PutEntry(out, e);
    const std::string units = Utf16BEFromUtf8(e.Name.View(), 0xFFFE);
    // The length counts the closing NUL: a two-unit name writes 3.
    PutU32(out, static_cast<std::uint32_t>(units.size() / 2 + 1));
    out += units;
    PutU16(out, 0);
  }
  return out;
}

}  // namespace hueglass
