/*
 * Tests the swatch-exchange reader: IsAse checks the signature and header, and ReadAse walks a
 * counted list of blocks, each a type plus a length. AseHeader takes the block count; AseColor,
 * the group helpers and AseBlock build the blocks. Each row checks the converted colors, the
 * approximate indexes, the skipped count, a problem text and the palette name. Damaged counts,
 * lengths and entries are expected to keep the colors read before the damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/AseFormat.h"
#include "support/FormatFixtures.h"

namespace hueglass {
namespace {

using namespace test;

// The signature alone is not enough; the rest of the header must be there too, which is why "ASEF"
// plus one 16-bit field is refused. A full header with zero blocks is accepted. Other files named
// .ase, a 3D text export and a sprite, must be refused.
TEST(AseFormat, IsAseLooksAtTheSignature) {
  struct Row {
    const char* name;
    std::string head;
    bool want;
  };
  const Row rows[] = {
      {"swatch exchange", AseHeader(1), true},
      {"header only, no blocks", AseHeader(0), true},
      {"signature without its header", "ASEF" + U16(1), false},
      {"3D scene export named .ase", "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"x\"\n", false},
      // An animated sprite: its size, then the magic number A5E0, little-endian.
      {"sprite named .ase", std::string("\x10\x00\x00\x00\xE0\xA5\x01\x00", 8) + U32(0), false},
      {"GIMP palette", "GIMP Palette\nName: x\n", false},
      {"empty", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsAse(row.head), row.want);
  }
}

// Bytes that fail IsAse must throw peNotAPalette rather than give an empty import.
TEST(AseFormat, NoSwatchExchangeIsNoPalette) {
  try {
    ReadAse("*3DSMAX_ASCIIEXPORT\t200\n");
    FAIL() << "read as a palette";
  } catch (const TPaletteFileError& e) {
    EXPECT_EQ(e.code(), make_error_code(TPaletteErrc::peNotAPalette));
  }
}

// Worked values. RGB 0.5 becomes 127.5, which rounds to 128. CMYK uses 255·(1−c)·(1−k), so (0.5,
// 0, 0, 0.5) gives 63.75 → 64 for red and 127.5 → 128 for green and blue. Lab L is stored as 0..1,
// so 0.5 is L 50, the same 119 gray as the ACO reader. A single group names the palette, while two
// groups leave it unnamed.
TEST(AseFormat, ReadsEveryRule) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<TWantColor> colors;
    std::vector<int> approximate;
    int skipped;
    const char* problem;  // held by a problem; "" for none at all
    const char* paletteName;
  };
  const Row rows[] = {
      {"one swatch is a palette",
       AseHeader(1) + AseColor(u"Orange", "RGB ", {1, 0.5f, 0}),
       {{255, 128, 0, "Orange"}},
       {},
       0,
       "",
       ""},
      {"one group names the palette",
       AseHeader(4) + AseGroupStart(u"Brand") + AseColor(u"Ink", "RGB ", {0, 0, 0}) +
           AseColor(u"Paper", "RGB ", {1, 1, 1}) + AseGroupEnd(),
       {{0, 0, 0, "Ink"}, {255, 255, 255, "Paper"}},
       {},
       0,
       "",
       "Brand"},
      {"two groups are read in order, the palette unnamed",
       AseHeader(6) + AseGroupStart(u"A") + AseColor(u"a", "RGB ", {1, 0, 0}) + AseGroupEnd() +
           AseGroupStart(u"B") + AseColor(u"b", "RGB ", {0, 0, 1}) + AseGroupEnd(),
       {{255, 0, 0, "a"}, {0, 0, 255, "b"}},
       {},
       0,
       "",
       ""},
      {"gray is brightness, 1 white, either spelling",
       AseHeader(3) + AseColor(u"White", "Gray", {1}) + AseColor(u"Black", "GRAY", {0}) +
           AseColor(u"Mid", "Gray", {0.5f}),
       {{255, 255, 255, "White"}, {0, 0, 0, "Black"}, {128, 128, 128, "Mid"}},
       {},
       0,
       "",
       ""},
      {"CMYK by the plain formula, approximate",
       AseHeader(2) + AseColor(u"Red", "CMYK", {0, 1, 1, 0}) +
           AseColor(u"Dull", "CMYK", {0.5f, 0, 0, 0.5f}),
       {{255, 0, 0, "Red"}, {64, 128, 128, "Dull"}},
       {0, 1},
       0,
       "",
       ""},
      {"Lab is D50 with L stored as 0..1; outside sRGB it is clipped",
       AseHeader(3) + AseColor(u"White", "LAB ", {1, 0, 0}) +
           AseColor(u"Gray", "LAB ", {0.5f, 0, 0}) + AseColor(u"Beyond", "LAB ", {0.5f, 100, -100}),
       {{255, 255, 255, "White"}, {119, 119, 119, "Gray"}, {201, 0, 255, "Beyond"}},
       {2},
       0,
       "",
       ""},
      {"RGB outside 0..1 is clipped, approximate",
       AseHeader(2) + AseColor(u"Hot", "RGB ", {1.2f, 0, -0.1f}) +
           AseColor(u"Edge", "RGB ", {1.001f, 0, 0}),
       {{255, 0, 0, "Hot"}, {255, 0, 0, "Edge"}},
       {0},
       0,
       "",
       ""},
      {"an unknown block is skipped by its length",
       AseHeader(2) + AseBlock(0x0042, "\x01\x02\x03\x04\x05\x06\x07") +
           AseColor(u"After", "RGB ", {0, 1, 0}),
       {{0, 255, 0, "After"}},
       {},
       0,
       "",
       ""},
      {"an unknown color model is skipped and counted",
       AseHeader(2) + AseColor(u"Odd", "HSV ", {0, 0, 0}) + AseColor(u"Ok", "RGB ", {0, 0, 1}),
       {{0, 0, 255, "Ok"}},
       {},
       1,
       "unknown color model \"HSV \"",
       ""},
      {"a channel that is no number is skipped",
       AseHeader(2) + AseColor(u"NaN", "RGB ", {nan, 0, 0}) + AseColor(u"Ok", "Gray", {1}),
       {{255, 255, 255, "Ok"}},
       {},
       1,
       "not a number",
       ""},
      {"a color entry shorter than its color is skipped",
       AseHeader(2) + AseBlock(0x0001, AseName(u"Short") + "RGB " + F32(1)) +
           AseColor(u"Ok", "Gray", {0}),
       {{0, 0, 0, "Ok"}},
       {},
       1,
       "shorter than its color",
       ""},
      {"a block count past the end keeps what was read",
       AseHeader(5) + AseColor(u"Only", "RGB ", {1, 1, 0}),
       {{255, 255, 0, "Only"}},
       {},
       0,
       "the file ends after 1 of its 5 blocks",
       ""},
      {"a huge block count ends with the bytes",
       AseHeader(0xFFFFFFFF) + AseColor(u"Only", "RGB ", {1, 1, 0}),
       {{255, 255, 0, "Only"}},
       {},
       0,
       "the file ends after 1 of its 4294967295 blocks",
       ""},
      {"a length past the end stops the read",
       AseHeader(2) + AseColor(u"Kept", "RGB ", {0, 0, 0}) + U16(0x0001) + U32(1000) + "RGB ",
       {{0, 0, 0, "Kept"}},
       {},
       0,
       "block 2 is 1000 bytes long, past the end of the file",
       ""},
      {"a huge length stops the read",
       AseHeader(1) + U16(0x0001) + U32(0xFFFFFFF0) + std::string(40, '\0'),
       {},
       {},
       0,
       "past the end of the file",
       ""},
      {"a file cut inside a block header",
       AseHeader(2) + AseColor(u"Kept", "RGB ", {0, 0, 0}) + U16(0x0001) + "\x00",
       {{0, 0, 0, "Kept"}},
       {},
       0,
       "cut short in the header of block 2",
       ""},
      {"names beyond the BMP and lone surrogates",
       AseHeader(2) + AseColor(u"\U0001F600 \u00e9", "RGB ", {0, 0, 0}) +
           AseColor(std::u16string(1, u'\xD800') + u"x", "RGB ", {0, 0, 0}),
       {{0, 0, 0, "\xF0\x9F\x98\x80 \xC3\xA9"}, {0, 0, 0, "\xEF\xBF\xBDx"}},
       {},
       0,
       "",
       ""},
      {"a name count of zero is an empty name",
       AseHeader(1) + AseBlock(0x0001, U16(0) + "RGB " + F32(0) + F32(0) + F32(1) + U16(2)),
       {{0, 0, 255, ""}},
       {},
       0,
       "",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPaletteImport in = ReadAse(row.bytes);
    EXPECT_EQ(in.Format, TPaletteFormat::pfAse);
    EXPECT_EQ(ColorsOf(in.Palette), row.colors);
    EXPECT_EQ(in.Approximate, row.approximate);
    EXPECT_EQ(in.Skipped, row.skipped);
    // front() is only reached when the check fails, and then Problems is not empty.
    if (*row.problem == '\0')
      EXPECT_TRUE(in.Problems.empty()) << in.Problems.front();
    else
      EXPECT_TRUE(AnyProblemHolds(in, row.problem))
          << (in.Problems.empty() ? std::string("no problem") : in.Problems.front());
    EXPECT_EQ(in.Palette.Name, row.paletteName);
  }
}

// The last AseColor argument is the swatch type. Only index 1, written with 1, lands in Spot, and
// spot swatches stay in the palette.
TEST(AseFormat, SpotSwatchesAreMarked) {
  const TPaletteImport in =
      ReadAse(AseHeader(3) + AseColor(u"Global", "RGB ", {1, 0, 0}, 0) +
              AseColor(u"Spot", "CMYK", {0, 1, 0, 0}, 1) + AseColor(u"Normal", "Gray", {1}, 2));
  EXPECT_EQ(in.Spot, std::vector<int>{1});
  EXPECT_EQ(in.Palette.Count(), 3);
}

// 1000 entries of an unknown model are each skipped. The problem list keeps 50 texts plus one
// summary line for the other 950, 51 in all.
TEST(AseFormat, ProblemsOfADamagedFileStayFew) {
  std::string bytes = AseHeader(1000);
  for (int i = 0; i < 1000; ++i) bytes += AseColor(u"x", "XYZ ", {0, 0, 0});
  const TPaletteImport in = ReadAse(bytes);
  EXPECT_EQ(in.Skipped, 1000);
  ASSERT_EQ(in.Problems.size(), 51u);
  EXPECT_EQ(in.Problems.back(), "and 950 more problems");
}

}  // namespace
}  // namespace hueglass
