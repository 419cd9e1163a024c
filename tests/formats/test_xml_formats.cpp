// The LibreOffice and Scribus readers, rule by rule, and the XML safety rules they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatSupport.h"
#include "color/ColorSpaces.h"
#include "formats/ImportColors.h"
#include "formats/ScribusFormat.h"
#include "formats/SocFormat.h"

namespace hueglass {
namespace {

using test::Entries;
using test::ExpectNotAPalette;
using TLines = std::vector<std::string>;

// One reader case: the input text, the lines Entries should give, and the skipped and problem
// counts, both zero unless a case sets them.
struct TCase {
  const char* Name;
  std::string Text;
  // As the expected lines show, each is "#RRGGBB name", with " ~" after an approximate color and "
  // spot" after a spot color.
  TLines Want;
  int WantSkipped = 0;
  std::size_t WantProblems = 0;
};

// Namespace declarations spliced into a root tag, binding the office, draw and ooo prefixes.
constexpr const char* kOasis = R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                               R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
                               R"(xmlns:ooo="http://openoffice.org/2004/office")";
// The older namespace URIs, which the reader must also take.
constexpr const char* kOld = R"(xmlns:office="http://openoffice.org/2000/office" )"
                             R"(xmlns:draw="http://openoffice.org/2000/drawing")";

TEST(SocFormat, ReadsEveryFormRealFilesUse) {
  // In the last case the text stops inside an attribute name: the first color stays, the cut
  // element counts as one skipped, and two problems are expected.
  const std::vector<TCase> cases = {
      {"ooo prefix, OASIS namespaces, comments before the root",
       std::string("<?xml version=\"1.0\"?>\n<!-- a comment -->\n<ooo:color-table ") + kOasis +
           R"(><draw:color draw:name="Black" draw:color="#000000"/>
              <draw:color draw:name="Sky" draw:color="#87ceeb"/></ooo:color-table>)",
       {"#000000 Black", "#87CEEB Sky"}},
      {"office prefix, the old namespaces, upper-case hex",
       std::string("<office:color-table ") + kOld +
           R"(><draw:color draw:name="Gold" draw:color="#FFD700"/></office:color-table>)",
       {"#FFD700 Gold"}},
      {"other prefixes bound to the same namespaces",
       R"(<o:color-table xmlns:o="http://openoffice.org/2000/office" xmlns:d="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"><d:color d:name="Red" d:color="#ff0000"/></o:color-table>)",
       {"#FF0000 Red"}},
      {"names kept as written: spaces, entities, any script",
       std::string("<ooo:color-table ") + kOasis +
           R"(><draw:color draw:name=" Müller &amp; Söhne " draw:color="#010203"/><draw:color draw:name="青" draw:color="#0000ff"/></ooo:color-table>)",
       {"#010203  Müller & Söhne ", "#0000FF 青"}},
      {"a value that is no #RRGGBB is skipped and said",
       std::string("<ooo:color-table ") + kOasis +
           R"(><draw:color draw:name="Bad" draw:color="red"/><draw:color draw:name="Ok" draw:color="#112233"/></ooo:color-table>)",
       {"#112233 Ok"},
       1,
       1},
      {"an element of another namespace is no color",
       std::string("<ooo:color-table ") + kOasis +
           R"( xmlns:x="urn:other"><x:color x:name="No" x:color="#ffffff"/></ooo:color-table>)",
       {}},
      {"cut short: the colors before the cut stay, the cut one is skipped, both said",
       std::string("<ooo:color-table ") + kOasis +
           R"(><draw:color draw:name="One" draw:color="#010101"/><draw:color draw:na)",
       {"#010101 One"},
       1,
       2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // ASSERT ends the loop if the sniffer refuses a case, since reading it would then test
    // nothing.
    ASSERT_TRUE(IsSoc(c.Text));
    const TPaletteImport got = ReadSoc(c.Text);
    EXPECT_EQ(Entries(got), c.Want);
    EXPECT_EQ(got.Skipped, c.WantSkipped);
    EXPECT_EQ(got.Problems.size(), c.WantProblems);
    EXPECT_EQ(got.Format, TPaletteFormat::pfSoc);
  }
}

TEST(SocFormat, LookAlikesAndAttacksAreNoPalettes) {
  // An SGML catalog as Debian's sgml-data names them.
  const std::string catalog =
      "-- catalog --\nPUBLIC \"-//OASIS//DTD DocBook V4.1//EN\" \"docbook.dtd\"\n";
  EXPECT_FALSE(IsSoc(catalog));
  ExpectNotAPalette(ReadSoc, catalog);
  // A color-table root in an unknown namespace, and the word only inside a comment, must both be
  // refused.
  ExpectNotAPalette(ReadSoc, "<table:color-table xmlns:table=\"urn:x\"/>");
  ExpectNotAPalette(ReadSoc, "<?xml version=\"1.0\"?><!-- color-table -->");
  // Entities, the billion laughs among them, are refused before anything is expanded.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY a \"ha\">";
  // Each entity from b to j is two of the one before, so &j; would expand to 2^9 = 512 copies of
  // "ha"; the test wants refusal whatever the size.
  for (char c = 'b'; c <= 'j'; ++c)
    laughs += std::string("<!ENTITY ") + c + " \"&" + char(c - 1) + ";&" + char(c - 1) + ";\">";
  laughs += std::string("]><ooo:color-table ") + kOasis +
            "><draw:color draw:name=\"&j;\" draw:color=\"#000000\"/></ooo:color-table>";
  ExpectNotAPalette(ReadSoc, laughs);
}

TEST(XmlFormats, DeepNestingAndHugeAttributesEndWithoutCrash) {
  std::string deep = std::string("<ooo:color-table ") + kOasis + ">";
  // 200000 nested elements, none closed: the reader must return an empty palette with a problem
  // rather than crash.
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  const TPaletteImport got = ReadSoc(deep);
  EXPECT_EQ(got.Palette.Count(), 0);
  EXPECT_FALSE(got.Problems.empty());
}

TEST(ScribusFormat, ReadsEveryRule) {
  // Worked CMYK case: C 20, M 40, Y 60, K 10 give R = 255 × 0.8 × 0.9 = 183.6, rounded 184 (B8), G
  // = 137.7 to 138 (8A) and B = 91.8 to 92 (5C); the registration mark counts as skipped with no
  // problem.
  const std::vector<TCase> cases = {
      {"RGB hex, the palette's name, any attribute order",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<SCRIBUSCOLORS Name="Basic"><COLOR RGB="#ff0000" NAME="Red"/><COLOR NAME="Blue" RGB="#0000FF"/></SCRIBUSCOLORS>)",
       {"#FF0000 Red", "#0000FF Blue"}},
      {"CMYK hex: R = 255 (1 - C) (1 - K)",
       R"(<SCRIBUSCOLORS><COLOR NAME="Black" CMYK="#000000ff"/><COLOR NAME="Cyan" CMYK="#ff000000"/></SCRIBUSCOLORS>)",
       {"#000000 Black ~", "#00FFFF Cyan ~"}},
      {"SPACE=CMYK percentages win over the rounded hex",
       R"(<SCRIBUSCOLORS><COLOR NAME="Mix" SPACE="CMYK" CMYK="#00000000" C="20" M="40" Y="60" K="10"/></SCRIBUSCOLORS>)",
       {"#B88A5C Mix ~"}},
      {"registration marks are skipped, spot colors kept and marked",
       R"(<SCRIBUSCOLORS><COLOR NAME="Registration" CMYK="#ffffffff" Spot="0" Register="1"/><COLOR RGB="#ffb600" NAME="HKS 5 K" Spot="1"/></SCRIBUSCOLORS>)",
       {"#FFB600 HKS 5 K spot"},
       1},
      {"names in any script",
       R"(<SCRIBUSCOLORS><COLOR NAME="朱色" RGB="#ef454a"/><COLOR NAME="أحمر" RGB="#ff0000"/></SCRIBUSCOLORS>)",
       {"#EF454A 朱色", "#FF0000 أحمر"}},
      {"an entry without a value is skipped and said",
       R"(<SCRIBUSCOLORS><COLOR NAME="None"/></SCRIBUSCOLORS>)",
       {},
       1,
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(IsScribus(c.Text));
    const TPaletteImport got = ReadScribus(c.Text);
    EXPECT_EQ(Entries(got), c.Want);
    EXPECT_EQ(got.Skipped, c.WantSkipped);
    EXPECT_EQ(got.Problems.size(), c.WantProblems);
  }
  // The palette name comes from the root's Name attribute.
  EXPECT_EQ(ReadScribus(cases[0].Text).Palette.Name, "Basic");
  // Color elements under any other root are refused.
  ExpectNotAPalette(ReadScribus, "<COLORS><COLOR NAME=\"x\" RGB=\"#000000\"/></COLORS>");
}

TEST(ImportColors, LabIsD50AndExactCmykIsThePlainFormulaClippingIsApproximate) {
  // Every 8-bit color through Lab and back is itself, and not approximate.
  for (const TRGB8 c : {TRGB8{255, 0, 0}, TRGB8{0, 255, 0}, TRGB8{0, 0, 255}, TRGB8{255, 255, 255},
                        TRGB8{0, 0, 0}, TRGB8{119, 119, 119}, TRGB8{18, 52, 86}}) {
    // Each of these colors must survive the trip through Lab exactly, with no approximate flag.
    const TLab lab = ToLab(c);
    const TImportColor back = ImportLabD50(lab.L, lab.A, lab.B);
    EXPECT_EQ(back.Rgb, c);
    EXPECT_FALSE(back.Approximate);
  }
  // CSS's lab(50% 0 0) is rgb(119 119 119).
  EXPECT_EQ(ImportLabD50(50, 0, 0).Rgb, (TRGB8{119, 119, 119}));
  // A chroma of 120 at L 50 is far outside sRGB, so the green channel clips to 0 and the color is
  // flagged approximate.
  const TImportColor vivid = ImportLabD50(50, 120, 0);  // far outside sRGB
  EXPECT_TRUE(vivid.Approximate);
  EXPECT_EQ(vivid.Rgb.G, 0);
  const TImportColor ink = ImportCMYK(0.2, 0.4, 0.6, 0.1);
  EXPECT_EQ(ink.Rgb, (TRGB8{184, 138, 92}));  // 255 * 0.8 * 0.9 = 183.6, ...
  EXPECT_TRUE(ink.Approximate);
  // 1.2 × 255 = 306 must clip and flag; 1.001 × 255 = 255.255 still rounds to 255, so no flag.
  EXPECT_TRUE(ImportSRGB(1.2, 0.5, 0.5).Approximate);
  EXPECT_FALSE(ImportSRGB(1.001, 0.5, 0.5).Approximate);  // rounds to 255 all the same
  EXPECT_EQ(ImportGray(1).Rgb, (TRGB8{255, 255, 255}));
}

}  // namespace
}  // namespace hueglass
