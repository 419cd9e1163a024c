/*
 * Tests the palette writers: a TGIMPPalette is built in memory, written, then either read back by
 * the matching reader or compared with bytes or parsed structure the test builds. PaletteOf turns
 * TWantColor rows into a palette, and HardColors supplies values and names that stress each
 * encoding. The byte-level tests use fixture builders such as AseHeader and AcoEntry so the exact
 * layout is pinned, while the SOC and tokens tests parse the output with pugixml and
 * nlohmann::json. The last test maps file extensions to written formats and checks that a format
 * with no writer is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "formats/AcoFormat.h"
#include "formats/AseFormat.h"
#include "formats/PaletteWriters.h"
#include "formats/SocFormat.h"
#include "support/FormatFixtures.h"

namespace hueglass {
namespace {

using namespace test;

// Copies channels and name from each row, then calls UpdateHSV before appending, so each entry's
// derived HSV matches its RGB; the palette keeps the rows' order.
TGIMPPalette PaletteOf(const std::string& name, const std::vector<TWantColor>& colors) {
  TGIMPPalette p;
  p.Name = name;
  for (const TWantColor& c : colors) {
    TGIMPColor e;
    e.R = c.R;
    e.G = c.G;
    e.B = c.B;
    e.Name = c.Name;
    e.UpdateHSV();
    p.AppendEntry(e);
  }
  return p;
}

// Every 8-bit step of each channel once, grays, names in several scripts, beyond the BMP,
// long, empty and repeated.
std::vector<TWantColor> HardColors() {
  // Two entries share a color and two share a name, so a writer must keep duplicates; with the
  // loop below there are 8 + 256 = 264 entries.
  std::vector<TWantColor> out = {
      {0, 0, 0, "Black"},
      {255, 255, 255, "White"},
      {128, 128, 128, "Gray 50%"},
      {1, 2, 3, ""},
      {12, 34, 56,
       "Gr\xC3\xBC"
       "n \xE6\xB7\xB1\xE7\xB4\x85 \xD7\x90\xD7\x91"},
      {200, 100, 50, "\xF0\x9F\x8E\xA8 palette emoji"},
      {10, 20, 30, "A name well over eleven bytes, held outside its entry"},
      {10, 20, 30, "Black"},
  };
  // R runs 0 to 255 and G 255 to 0; as 7 is odd and so coprime with 256, B also takes each value
  // once, for example v = 37 gives 259 % 256 = 3.
  for (int v = 0; v < 256; ++v) out.push_back({v, 255 - v, (v * 7) % 256, "step"});
  return out;
}

// Each reader must give back every color and name in order; ASE is also checked for the palette
// name, no problems and nothing approximate, ACO and SOC for colors and problems only, and GPL
// goes through TGIMPPalette::LoadFromText.
TEST(PaletteWriters, WrittenFormatsReadBackTheSame) {
  const std::vector<TWantColor> colors = HardColors();
  const TGIMPPalette p = PaletteOf("Round trip", colors);
  {
    SCOPED_TRACE("ase");
    const TPaletteImport in = ReadAse(WritePalette(TPaletteFormat::pfAse, p));
    EXPECT_EQ(ColorsOf(in.Palette), colors);
    EXPECT_EQ(in.Palette.Name, "Round trip");
    EXPECT_TRUE(in.Problems.empty());
    EXPECT_TRUE(in.Approximate.empty());
  }
  {
    SCOPED_TRACE("aco");
    const TPaletteImport in = ReadAco(WritePalette(TPaletteFormat::pfAco, p));
    EXPECT_EQ(ColorsOf(in.Palette), colors);
    EXPECT_TRUE(in.Problems.empty());
  }
  {
    SCOPED_TRACE("soc");
    const TPaletteImport in = ReadSoc(WritePalette(TPaletteFormat::pfSoc, p));
    EXPECT_EQ(ColorsOf(in.Palette), colors);
    EXPECT_TRUE(in.Problems.empty());
  }
  {
    SCOPED_TRACE("gpl");
    TGIMPPalette back;
    back.LoadFromText(WritePalette(TPaletteFormat::pfGpl, p));
    EXPECT_EQ(ColorsOf(back), colors);
    EXPECT_EQ(back.Name, "Round trip");
  }
}

// The layout the other programs' readers rely on: GIMP reads the palette's name from a first
// group block and counts the group blocks in the block count; LibreOffice and Inkscape read
// the name's count with its closing NUL.
// An empty palette is a palette in every format written, too.
TEST(PaletteWriters, AnEmptyPaletteReadsBackEmpty) {
  // The format writers are called directly here, not through WritePalette.
  const TGIMPPalette empty = PaletteOf("Empty", {});
  EXPECT_EQ(ReadAse(WriteAse(empty)).Palette.Count(), 0);
  EXPECT_EQ(ReadAco(WriteAco(empty)).Palette.Count(), 0);
  EXPECT_EQ(ReadSoc(WriteSoc(empty)).Palette.Count(), 0);
}

// The block count of 4 covers the group start, the two colors and the group end, so the group
// blocks are counted; channel 255 becomes the component 1.
TEST(PaletteWriters, AseHasOneGroupCountedInTheBlocks) {
  const TGIMPPalette p = PaletteOf("Pal", {{255, 0, 0, "Red"}, {0, 0, 0, ""}});
  const std::string want = AseHeader(4) + AseGroupStart(u"Pal") +
                           AseColor(u"Red", "RGB ", {1, 0, 0}, 2) +
                           AseColor(u"", "RGB ", {0, 0, 0}, 2) + AseGroupEnd();
  EXPECT_EQ(WriteAse(p), want);
}

TEST(PaletteWriters, AcoIsVersion1ThenVersion2WithNames) {
  const TGIMPPalette p = PaletteOf("", {{255, 0, 128, "Pink"}});
  // ACO channels are 16 bits: each 8-bit value is scaled by 257, so 255 gives 65535 and 128 gives
  // 32896.
  const std::string entry = AcoEntry(0, 65535, 0, 128 * 257);
  // The same entries come twice: a version 1 section with its count, then a version 2 section with
  // its count, each entry followed by its name.
  EXPECT_EQ(WriteAco(p), U16(1) + U16(1) + entry + U16(2) + U16(1) + AcoNamed(entry, u"Pink"));

  TGIMPPalette big;
  // 65536 entries is one more than a 16-bit count can hold, so the writer must throw length_error
  // rather than write a wrapped count.
  for (int i = 0; i < 65536; ++i) big.AppendEntry(TGIMPColor());
  EXPECT_THROW(WriteAco(big), std::length_error);
}

TEST(PaletteWriters, SocIsAnOasisColorTable) {
  const TGIMPPalette p = PaletteOf("Ignored", {{255, 0, 0, "Red & <Hot>"},
                                               {0, 170, 255,
                                                "Bell\x07"
                                                "e"},
                                               {1, 2, 3, "bad \xFF"}});
  const std::string text = WriteSoc(p);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "ooo:color-table");
  EXPECT_STREQ(root.attribute("xmlns:draw").value(),
               "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
  std::vector<std::pair<std::string, std::string>> got;
  // Pairs each draw:color element's name with its value, in document order.
  for (const pugi::xml_node c : root.children("draw:color"))
    got.emplace_back(c.attribute("draw:name").value(), c.attribute("draw:color").value());
  // A control character is no XML, even escaped; bytes that are no UTF-8 neither.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Red & <Hot>", "#ff0000"}, {"Bell e", "#00aaff"}, {"bad \xEF\xBF\xBD", "#010203"}};
  // The ampersand and angle brackets come back through escaping, the control byte becomes a space,
  // the invalid byte becomes the bytes the test wants, and the hex is lower case: 0 170 255 gives
  // #00aaff.
  EXPECT_EQ(got, want);
  // Escaping as a character reference is not enough: the raw control byte must be gone from the
  // text entirely.
  EXPECT_EQ(text.find('\x07'), std::string::npos);
}

// Worked rows: runs of characters that cannot appear in an identifier collapse to one hyphen and
// are trimmed at the ends, so "Light  Blue!" also gives light-blue and takes the suffix -2; an
// empty or all-symbol name gives color, then color-2; the literal "light-blue" comes third, so -3,
// and "light-blue-2" collides with an id already made, giving light-blue-2-2.
TEST(PaletteWriters, CssNamesBecomeUniqueIdentifiers) {
  struct Row {
    const char* name;
    const char* want;
  };
  const Row rows[] = {
      {"Light Blue", "light-blue"},
      {"Light  Blue!", "light-blue-2"},
      {"", "color"},
      {"  ***  ", "color-2"},
      {"--already", "already"},
      {"9 to 5", "9-to-5"},
      {"snake_case", "snake_case"},
      {"Gr\xC3\xBCn", "gr\xC3\xBCn"},
      {"left\xE2\x80\xAEright", "left-right"},
      {"bad\xFF"
       "byte",
       "bad-byte"},
      {"light-blue", "light-blue-3"},
      {"light-blue-2", "light-blue-2-2"},
  };
  std::vector<TWantColor> colors;
  for (const Row& row : rows) colors.push_back({0, 0x80, 0xff, row.name});
  const std::string css = WriteCss(PaletteOf("Brand */ x", colors));
  std::string want = "/* Brand * / x */\n:root {\n";
  // Every row has the color 0, 0x80, 0xff, so each line differs only in its identifier.
  for (const Row& row : rows) want += std::string("  --") + row.want + ": #0080ff;\n";
  want += "}\n";
  EXPECT_EQ(css, want);
}

TEST(PaletteWriters, TokensAreDesignTokensColors) {
  const TGIMPPalette p = PaletteOf("Brand", {{255, 0, 51, "Primary"},
                                             {0, 0, 0, "Primary"},
                                             {255, 255, 255, "$bad.{name}"},
                                             {1, 2, 3, "not \xFF UTF-8"},
                                             {4, 5, 6, ""}});
  // ordered_json keeps the keys in written order, so the names below can be compared as a
  // sequence.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(WriteTokens(p));
  EXPECT_EQ(doc["$description"], "Brand");
  std::vector<std::string> names;
  for (const auto& [key, value] : doc.items())
    if (key != "$description") names.push_back(key);
  // A repeated name gets " 2", each of $ . { } becomes a hyphen, an invalid byte becomes the bytes
  // the test wants, and an empty name becomes color.
  const std::vector<std::string> want = {"Primary", "Primary 2", "-bad--name-",
                                         "not \xEF\xBF\xBD UTF-8", "color"};
  EXPECT_EQ(names, want);
  const nlohmann::ordered_json& primary = doc["Primary"];
  EXPECT_EQ(primary["$type"], "color");
  EXPECT_EQ(primary["$value"]["colorSpace"], "srgb");
  EXPECT_EQ(primary["$value"]["hex"], "#ff0033");
  const std::vector<double> components = primary["$value"]["components"];
  // Components are channel over 255, so 51 gives 0.2.
  EXPECT_EQ(components, (std::vector<double>{1.0, 0.0, 51 / 255.0}));
}

TEST(PaletteWriters, FormatsByExtension) {
  struct Row {
    const char* path;
    std::optional<TPaletteFormat> want;
  };
  // Extensions match in any case and after a backslash path; a bare "gpl", a name that is only
  // ".gpl" and a dot in a folder name give no format, and kpl has no writer.
  const Row rows[] = {
      {"a.gpl", TPaletteFormat::pfGpl},
      {"dir.x/B.ASE", TPaletteFormat::pfAse},
      {"c:\\x\\c.Aco", TPaletteFormat::pfAco},
      {"d.soc", TPaletteFormat::pfSoc},
      {"e.css", TPaletteFormat::pfCss},
      {"f.json", TPaletteFormat::pfTokens},
      {"g.kpl", std::nullopt},
      {"gpl", std::nullopt},
      {".gpl", std::nullopt},
      {"dir.gpl/file", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(WrittenFormatOfPath(row.path), row.want);
  }
  // Each format listed as written must report it can be written and have a non-empty title.
  for (const TPaletteFormat f : WrittenFormats) {
    EXPECT_TRUE(CanWrite(f));
    EXPECT_NE(std::strlen(FormatTitle(f)), 0u);
  }
  EXPECT_FALSE(CanWrite(TPaletteFormat::pfKrita));
  // Asking WritePalette for a format with no writer throws invalid_argument.
  EXPECT_THROW(WritePalette(TPaletteFormat::pfKrita, TGIMPPalette()), std::invalid_argument);
}

}  // namespace
}  // namespace hueglass
