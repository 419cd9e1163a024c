// The SwatchBooker and Krita readers, and the zip limits both live under.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatSupport.h"
#include "ZipBuilder.h"
#include "color/ColorSpaces.h"
#include "formats/KritaFormat.h"
#include "formats/SwatchBookerFormat.h"
#include "formats/ZipMember.h"

namespace hueglass {
namespace {

using test::Entries;
using test::ExpectNotAPalette;
using test::MakeZip;
using TLines = std::vector<std::string>;

// Wraps materials and an optional book element in one SwatchBook document with two dc:title
// elements; the tests expect the palette name from the one without xml:lang.
std::string Book(const std::string& materials, const std::string& book) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<SwatchBook version="0.7" xmlns:dc="http://purl.org/dc/elements/1.1/">
  <metadata><dc:title xml:lang="de">Buch</dc:title><dc:title>Book</dc:title></metadata>
  <materials>)" +
         materials + "</materials>" + book + "</SwatchBook>";
}

// The usage attribute is written only when usage is non-empty.
std::string Material(const std::string& id, const std::string& values, const char* usage = "") {
  return std::string("<color") + (*usage ? std::string(" usage=\"") + usage + "\"" : "") +
         "><metadata><dc:identifier>" + id + "</dc:identifier></metadata>" + values + "</color>";
}

// A zip holding the single member swatchbook.xml.
std::string Sbz(const std::string& xml) { return MakeZip({{"swatchbook.xml", xml}}); }

TEST(SwatchBookerFormat, BookOrderByIdentifierExactlyAsWrittenEveryModel) {
  // ToLab of 18 52 86 written with six decimals must read back as #123456.
  const TLab lab = ToLab(TRGB8{18, 52, 86});
  const std::string materials =
      Material("RAL 1 ", "<values model=\"sRGB\">1 0 0</values>", "spot") +
      Material("RAL 1", "<values model=\"sRGB\">0 0 1</values>") +
      Material("L", "<values model=\"Lab\">" + std::to_string(lab.L) + " " + std::to_string(lab.A) +
                        " " + std::to_string(lab.B) + "</values>") +
      Material("C", "<values model=\"CMYK\">0.2 0.4 0.6 0.1</values>") +
      Material("G", "<values model=\"GRAY\">1</values>") +
      Material("R", "<values model=\"Lab\">50 0 0</values><values model=\"sRGB\">0 1 0</values>") +
      Material("P", "<values model=\"RGB\" space=\"a.icc\">0 1 0</values>");
  // Swatches follow the book: group contents come in place, the break adds no entry, and the
  // swatch naming "missing" has no material.
  const std::string book =
      R"(<book columns="4"><swatch material="C"/><swatch material="RAL 1"/><group><metadata><dc:title>In</dc:title></metadata><swatch material="RAL 1 "/><break/><swatch material="L"/></group><swatch material="G"/><swatch material="R"/><swatch material="P"/><swatch material="missing"/></book>)";
  const std::string zip = Sbz(Book(materials, book));
  ASSERT_TRUE(IsSwatchBooker(zip));
  const TPaletteImport got = ReadSwatchBooker(zip);
  // "RAL 1 " and "RAL 1" are distinct identifiers, so the trailing space stays and doubles before
  // " spot"; R holds both Lab and sRGB, and the sRGB value is what is expected; P's RGB in an ICC
  // space is approximate; GRAY 1 is expected as black.
  EXPECT_EQ(Entries(got), (TLines{"#B88A5C C ~", "#0000FF RAL 1", "#FF0000 RAL 1  spot",
                                  "#123456 L", "#000000 G", "#00FF00 R", "#00FF00 P ~"}));
  EXPECT_EQ(got.Palette.Name, "Book");
  EXPECT_EQ(got.Palette.Columns, 4);
  // The one skipped entry and the one problem are the swatch whose material is missing.
  EXPECT_EQ(got.Skipped, 1);
  EXPECT_EQ(got.Problems.size(), 1u);
}

TEST(SwatchBookerFormat, WithoutABookTheMaterialsInTheirOrder) {
  const std::string zip = Sbz(Book(Material("A", "<values model=\"sRGB\">0 0 0</values>") +
                                       Material("B", "<values model=\"HSV\">0 0 0</values>"),
                                   ""));
  // With no book, materials come in their written order, and the HSV one is skipped.
  const TPaletteImport got = ReadSwatchBooker(zip);
  EXPECT_EQ(Entries(got), (TLines{"#000000 A"}));
  EXPECT_EQ(got.Skipped, 1);
}

TEST(ZipFormats, ArchivesThatAreNoneOrHoldNoneAreNoPalettes) {
  ExpectNotAPalette(ReadSwatchBooker, MakeZip({{"other.xml", "<SwatchBook/>"}}));
  ExpectNotAPalette(ReadSwatchBooker, Sbz("<NotABook/>"));
  ExpectNotAPalette(ReadKrita, MakeZip({{"colorset.xml", "<Palette/>"}}));
  // Cut short: a zip keeps its directory at its end, so nothing can be found.
  const std::string whole = Sbz(Book(Material("A", "<values model=\"sRGB\">0 0 0</values>"), ""));
  // A zip keeps its central directory at its end, so the first half holds no directory to find a
  // member in.
  ExpectNotAPalette(ReadSwatchBooker, whole.substr(0, whole.size() / 2));
  ExpectNotAPalette(ReadSwatchBooker, std::string("PK\x03\x04 swatchbook.xml"));
}

// The limit of 1 << 20 is 1 MiB. A header claiming more is refused before inflating; deflated
// content past the limit throws peTooLarge; a member claiming only 100 bytes stops there and reads
// as damaged.
TEST(ZipFormats, AMemberPastTheSizeLimitIsRefusedAsItSaysOrAsItInflates) {
  std::string bytes;
  // Its header says more than the limit: refused before any of it is inflated.
  const std::string says = MakeZip({{"swatchbook.xml", "<SwatchBook/>", true, 0xFFFFFFF0u}});
  EXPECT_THROW(ReadZipMember(says, "swatchbook.xml", bytes, 1 << 20), TPaletteFileError);
  // A zip bomb: a few KB that inflate to megabytes.
  const std::string bomb = MakeZip({{"colorset.xml", std::string(4 << 20, ' ')}});
  // 4 MiB of spaces must compress below 64 KiB, so the limit is tested on inflated size, not on
  // stored size.
  EXPECT_LT(bomb.size(), 64u * 1024);
  try {
    ReadZipMember(bomb, "colorset.xml", bytes, 1 << 20);
    ADD_FAILURE() << "inflated past the limit";
  } catch (const TPaletteFileError& e) {
    EXPECT_EQ(e.code(), make_error_code(TPaletteErrc::peTooLarge));
  }
  // One that lies about its size inflates no further than it says, and fails its check.
  const std::string liar = MakeZip({{"colorset.xml", std::string(4 << 20, ' '), true, 100}});
  EXPECT_EQ(ReadZipMember(liar, "colorset.xml", bytes, 1 << 20), TZipRead::zrDamaged);
  EXPECT_LE(bytes.size(), 100u);
  // Within the limit the member comes whole, stored or deflated.
  EXPECT_EQ(ReadZipMember(MakeZip({{"a", "abc", false}}), "a", bytes), TZipRead::zrOk);
  EXPECT_EQ(bytes, "abc");
  // Member names match case by case, so "A" does not find "a".
  EXPECT_EQ(ReadZipMember(MakeZip({{"a", "abc"}}), "A", bytes), TZipRead::zrNoMember);
}

TEST(ZipFormats, AMemberDamagedInsideKeepsWhatInflatedAndSaysSo) {
  std::string xml = R"(<ColorSet name="Cut" columns="2">)";
  for (int i = 0; i < 200; ++i)
    xml += R"(<ColorSetEntry name="c"><sRGB r="0" g="0" b="0"/></ColorSetEntry>)";
  xml += "</ColorSet>";
  // Stored, not deflated, so the entry's bytes sit unchanged in the zip and can be overwritten by
  // offset.
  std::string zip = MakeZip({{"colorset.xml", xml, false}});
  // The stored bytes' end overwritten: the CRC check fails at the end.
  zip[30 + 12 + xml.size() - 20] = 'X';
  const TPaletteImport got = ReadKrita(zip);
  // More than 100 of the 200 entries must be kept despite the failed check, with a problem
  // reported.
  EXPECT_GT(got.Palette.Count(), 100);
  EXPECT_FALSE(got.Problems.empty());
}

// A Krita-style zip: the stored mimetype member, colorset.xml with the given root name, name Set
// and 3 columns, and profiles.xml.
std::string Kpl(const std::string& body, const char* root = "ColorSet") {
  return MakeZip(
      {{"mimetype", "krita/x-colorset", false},
       {"colorset.xml", std::string("<") + root + " version=\"1.0\" name=\"Set\" columns=\"3\">" +
                            body + "</" + root + ">"},
       {"profiles.xml", "<Profiles/>"}});
}

// A row below zero leaves out the Position element, making the entry unplaced.
std::string Entry(const char* name, const std::string& color, int row = -1, int col = -1,
                  const char* spot = "false") {
  std::string e = std::string("<ColorSetEntry name=\"") + name + "\" spot=\"" + spot +
                  "\" bitdepth=\"U8\">" + color;
  if (row >= 0)
    e += "<Position row=\"" + std::to_string(row) + "\" column=\"" + std::to_string(col) + "\"/>";
  return e + "</ColorSetEntry>";
}

TEST(KritaFormat, EveryColorElementInGridOrderGroupsAfter) {
  const TLab lab = ToLab(TRGB8{18, 52, 86});
  // Placed entries come in row-major order, (0,0) first, then (0,1), (0,2) and (1,0); column 7
  // lies outside the 3 columns and is skipped; unplaced entries follow the grid, and group entries
  // come after.
  const std::string body =
      Entry("second", R"(<sRGB r="0" g="0" b="1"/>)", 0, 1) +
      Entry("first", R"(<RGB r="1" g="0" b="0" space="sRGB-elle-V2-srgbtrc.icc"/>)", 0, 0, "true") +
      Entry("lab",
            "<Lab L=\"" + std::to_string(lab.L) + "\" a=\"" + std::to_string(lab.A) + "\" b=\"" +
                std::to_string(lab.B) + "\"/>",
            1, 0) +
      Entry("ink", R"(<CMYK c="0.2" m="0.4" y="0.6" k="0.1"/>)", 0, 2) +
      Entry("outside", R"(<Gray g="0.5"/>)", 0, 7) + Entry("unplaced", R"(<Gray g="1"/>)") +
      "<Group name=\"More\" rows=\"1\">" +
      Entry("xyz", R"(<XYZ x="0.9642" y="1" z="0.8249"/>)", 0, 0) +
      Entry("linear", R"(<RGB r="0" g="1" b="0" space="scRGB-linear.icc"/>)", 0, 1) + "</Group>";
  const std::string zip = Kpl(body);
  ASSERT_TRUE(IsKrita(zip));
  const TPaletteImport got = ReadKrita(zip);
  EXPECT_EQ(Entries(got),
            (TLines{"#FF0000 first spot", "#0000FF second", "#B88A5C ink ~", "#123456 lab",
                    "#FFFFFF unplaced", "#FFFFFF xyz", "#00FF00 linear ~"}));
  EXPECT_EQ(got.Palette.Name, "Set");
  EXPECT_EQ(got.Palette.Columns, 3);
  EXPECT_EQ(got.Skipped, 1);  // placed outside the grid
  // The root spelled "Colorset" must also be read.
  EXPECT_EQ(Entries(ReadKrita(Kpl(Entry("a", R"(<sRGB r="0" g="0" b="0"/>)"), "Colorset"))),
            (TLines{"#000000 a"}));
}

}  // namespace
}  // namespace hueglass
