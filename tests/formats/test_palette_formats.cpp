// The registry: a file is read as the format its bytes say, whatever its name; look-alikes
// of palettes are none; the stepwise read gives what the whole read gives.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FormatSupport.h"
#include "ZipBuilder.h"
#include "formats/PaletteFormats.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

using test::Entries;
using TLines = std::vector<std::string>;

// One minimal sample for each of three text formats, each holding a single color, so any mix-up
// shows in the entry.
const std::string kScribus =
    R"(<?xml version="1.0"?><SCRIBUSCOLORS Name="S"><COLOR NAME="Red" RGB="#ff0000"/></SCRIBUSCOLORS>)";
const std::string kSoc =
    R"(<ooo:color-table xmlns:ooo="http://openoffice.org/2004/office" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"><draw:color draw:name="Blue" draw:color="#0000ff"/></ooo:color-table>)";
const std::string kGpl = "GIMP Palette\nName: G\n#\n  0 255   0 Green\n";

// Each path's extension names a different format from its bytes, or none at all, and the bytes
// must win. The upper-case ".SBZ" shows the extension is matched without regard to case. ReaderFor
// must pick the same reader that ReadPaletteBytes used.
TEST(PaletteFormats, ContentDecidesTheExtensionOnlyOrders) {
  struct TCase {
    const char* Path;
    std::string Bytes;
    TPaletteFormat Want;
    TLines WantEntries;
  };
  const std::vector<TCase> cases = {
      {"/p/a.xml", kScribus, TPaletteFormat::pfScribus, {"#FF0000 Red"}},
      {"/p/a.soc", kScribus, TPaletteFormat::pfScribus, {"#FF0000 Red"}},
      {"/p/a.gpl", kSoc, TPaletteFormat::pfSoc, {"#0000FF Blue"}},
      {"/p/noext", kSoc, TPaletteFormat::pfSoc, {"#0000FF Blue"}},
      {"/p/a.xml", kGpl, TPaletteFormat::pfGpl, {"#00FF00 Green"}},
      {"/p/a.SBZ",
       test::MakeZip(
           {{"swatchbook.xml",
             R"(<SwatchBook xmlns:dc="http://purl.org/dc/elements/1.1/"><materials><color><metadata><dc:identifier>K</dc:identifier></metadata><values model="sRGB">0 0 0</values></color></materials></SwatchBook>)"}}),
       TPaletteFormat::pfSwatchBooker,
       {"#000000 K"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const TPaletteImport got = ReadPaletteBytes(c.Bytes, c.Path);
    EXPECT_EQ(got.Format, c.Want);
    EXPECT_EQ(Entries(got), c.WantEntries);
    // The ASSERT stops before the next line dereferences a null reader.
    ASSERT_NE(ReaderFor(c.Path, c.Bytes), nullptr);
    EXPECT_EQ(ReaderFor(c.Path, c.Bytes)->Format, c.Want);
  }
}

// Files of Debian that carry a palette's extension and are none.
TEST(PaletteFormats, LookAlikesAreNoPalettes) {
  struct TCase {
    const char* Path;
    std::string Bytes;
  };
  // Each file has a palette extension but none of a palette's content; every one must raise
  // peNotAPalette. In other.xml the word SCRIBUSCOLORS appears only as text in the body, and
  // map.gpl has color-like lines but no header.
  const std::vector<TCase> cases = {
      {"catalog.soc",
       "-- SGML catalog --\nOVERRIDE YES\nPUBLIC \"-//W3C//DTD HTML 4.01//EN\" html.dtd\n"},
      {"plot.gpl", "set terminal png\nplot sin(x) with lines\n"},
      {"map.gpl", "0 0 0\n4 4 4\n8 8 8\n"},
      {"model.ase", "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"AsciiExport\"\n*SCENE {\n"},
      {"sprite.ase", std::string("\x80\x02\x00\x00\xE0\xA5\x01\x00\x20\x00\x20\x00", 12)},
      {"empty.soc", ""},
      {"other.xml", "<?xml version=\"1.0\"?><html><body>SCRIBUSCOLORS</body></html>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    test::ExpectNotAPalette([&](const std::string& b) { return ReadPaletteBytes(b, c.Path); },
                            c.Bytes);
  }
}

// Extensions match without regard to case, and ".gpl.bak" is refused. The second argument limits
// the match to one extension. WithoutPaletteExtension strips only palette extensions, and leaves a
// name that is nothing but the extension as it is.
TEST(PaletteFormats, FileNamesAndExtensions) {
  EXPECT_TRUE(IsPaletteFileName("a.GPL"));
  EXPECT_TRUE(IsPaletteFileName("x.Soc"));
  EXPECT_TRUE(IsPaletteFileName("k.kpl"));
  EXPECT_FALSE(IsPaletteFileName("notes.md"));
  EXPECT_FALSE(IsPaletteFileName(".gpl.bak"));
  EXPECT_TRUE(IsPaletteFileName("a.soc", ".soc"));
  EXPECT_FALSE(IsPaletteFileName("javasettings.xml", ".soc"));
  EXPECT_EQ(WithoutPaletteExtension("blues.soc"), "blues");
  EXPECT_EQ(WithoutPaletteExtension("blues.gpl"), "blues");
  EXPECT_EQ(WithoutPaletteExtension("read.me"), "read.me");
  EXPECT_EQ(WithoutPaletteExtension(".gpl"), ".gpl");
  EXPECT_STREQ(FormatName(TPaletteFormat::pfSoc), "soc");
}

// Step runs with a 1 µs budget until it returns true, so the read is spread over many calls. With
// headers set, only the palette name is read and no colors.
TEST(PaletteFormats, TheStepwiseReadGivesWhatTheWholeReadGives) {
  test::TTempDir dir;
  const std::string gpl = dir / "g.gpl";
  const std::string soc = dir / "s.soc";
  const std::string bad = dir / "b.soc";
  test::WriteFile(gpl, kGpl);
  test::WriteFile(soc, kSoc);
  test::WriteFile(bad, "PUBLIC \"x\" y\n");
  for (const bool headers : {false, true}) {
    TPaletteImportRead read(gpl, headers);
    while (!read.Step(std::chrono::microseconds(1))) {
    }
    EXPECT_TRUE(read.Found());
    EXPECT_EQ(read.Import().Palette.Name, "G");
    EXPECT_EQ(read.Import().Palette.Count(), headers ? 0 : 1);
    EXPECT_TRUE(read.Stamp().Exists());
  }
  // ReadPaletteFile returns false for a missing path and for a folder, and throws for unreadable
  // content. The error carries the path it was reading.
  TPaletteImport whole;
  TFileStamp stamp;
  ASSERT_TRUE(ReadPaletteFile(soc, whole, stamp));
  EXPECT_EQ(Entries(whole), (TLines{"#0000FF Blue"}));
  EXPECT_TRUE(stamp.Exists());
  EXPECT_FALSE(ReadPaletteFile(dir / "missing.soc", whole, stamp));
  EXPECT_FALSE(ReadPaletteFile(dir.Dir(), whole, stamp));
  try {
    ReadPaletteFile(bad, whole, stamp);
    ADD_FAILURE();
  } catch (const TPaletteFileError& e) {
    EXPECT_EQ(e.code(), make_error_code(TPaletteErrc::peNotAPalette));
    EXPECT_EQ(e.Path(), bad);
  }
}

}  // namespace
}  // namespace hueglass
