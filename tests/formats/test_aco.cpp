/*
 * Tests the reader of swatch files made of a version-1 block of colors, optionally followed by a
 * version-2 block that adds names. IsAco judges whether the start is plausible; ReadAco returns
 * the import, with its colors, the indexes converted only approximately, the count of skipped
 * entries and problem texts. The V1 and V2 helpers below build those blocks from entries made by
 * AcoEntry and AcoNamed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/AcoFormat.h"
#include "support/FormatFixtures.h"

namespace hueglass {
namespace {

using namespace test;

// Each block is its version and its entry count as 16-bit fields, then the entries as given. The
// count comes from the vector, so rows that need a false count build the header with U16
// themselves.
std::string V1(std::vector<std::string> entries) {
  std::string out = U16(1) + U16(static_cast<std::uint32_t>(entries.size()));
  for (const std::string& e : entries) out += e;
  return out;
}
std::string V2(std::vector<std::string> named) {
  std::string out = U16(2) + U16(static_cast<std::uint32_t>(named.size()));
  for (const std::string& e : named) out += e;
  return out;
}

// An empty version-1 block is a palette only when nothing follows it, or when only an empty names
// block follows; any other trailing bytes refuse it. Color space 7 with a first value above 10000,
// and an unknown space in any entry checked, also refuse the file.
TEST(AcoFormat, IsAcoWantsAPlausibleStart) {
  struct Row {
    const char* name;
    std::string head;
    bool want;
  };
  const Row rows[] = {
      {"version 1", V1({AcoEntry(0, 65535, 0, 0)}), true},
      {"version 2 alone", V2({AcoNamed(AcoEntry(0, 1, 2, 3), u"a")}), true},
      {"an empty palette", V1({}), true},
      {"an empty palette with its empty names' part", V1({}) + V2({}), true},
      {"an empty count followed by more", V1({}) + "rest", false},
      {"unknown color space", V1({AcoEntry(99, 0)}), false},
      {"a later entry of unknown space", V1({AcoEntry(0, 0), AcoEntry(77, 0)}), false},
      {"Lab lightness past 10000", V1({AcoEntry(7, 20000)}), false},
      {"version 3", U16(3) + U16(1) + AcoEntry(0, 0), false},
      {"count without entries", U16(1) + U16(1), false},
      {"GIMP palette", "GIMP Palette\n", false},
      {"zip", "PK\x03\x04", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsAco(row.head), row.want);
  }
}

// Bytes without a swatch header must throw peNotAPalette rather than come back as an empty
// palette.
TEST(AcoFormat, NoSwatchesAreNoPalette) {
  try {
    ReadAco("GIMP Palette\n");
    FAIL() << "read as a palette";
  } catch (const TPaletteFileError& e) {
    EXPECT_EQ(e.code(), make_error_code(TPaletteErrc::peNotAPalette));
  }
}

// Worked values. 32896/257 is exactly 128, 128/257 rounds to 0, and 65380/257 is 254.4, which
// rounds to 254. CMYK is stored inverted, so 65535 means no ink: (32768, 65535, 65535, 32768) is
// half cyan and half black, giving 255·0.5·0.5 ≈ 64, then 128 and 128. Lab uses hundredths, so
// 5000 is L 50, a neutral 119; a=100 and b=-100 fall outside sRGB and only that entry is
// approximate. Color-book spaces 3 and 10 are skipped, and names still pair by position.
TEST(AcoFormat, ReadsEveryRule) {
  const std::string red = AcoEntry(0, 65535, 0, 0), blue = AcoEntry(0, 0, 0, 65535);
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<TWantColor> colors;
    std::vector<int> approximate;
    int skipped;
    const char* problem;  // "" for none at all
  };
  const Row rows[] = {
      {"version 1 has no names", V1({red, blue}), {{255, 0, 0, ""}, {0, 0, 255, ""}}, {}, 0, ""},
      {"version 2 names the colors of version 1",
       V1({red, blue}) + V2({AcoNamed(red, u"Red"), AcoNamed(blue, u"Bl\u00e4u")}),
       {{255, 0, 0, "Red"}, {0, 0, 255, "Bl\xC3\xA4u"}},
       {},
       0,
       ""},
      {"version 2 of another count is left out",
       V1({red, blue}) + V2({AcoNamed(red, u"Red")}),
       {{255, 0, 0, ""}, {0, 0, 255, ""}},
       {},
       0,
       "lists 1 colors, not 2: names left out"},
      {"version 2 alone", V2({AcoNamed(blue, u"Blue")}), {{0, 0, 255, "Blue"}}, {}, 0, ""},
      {"16-bit RGB rounds to the nearest step",
       V1({AcoEntry(0, 32896, 128, 65380)}),
       {{128, 0, 254, ""}},
       {},
       0,
       ""},
      {"HSB",
       V1({AcoEntry(1, 0, 65535, 65535), AcoEntry(1, 21845, 32767, 65535)}),
       {{255, 0, 0, ""}, {128, 255, 128, ""}},
       {},
       0,
       ""},
      {"CMYK: 0 is full ink; approximate",
       V1({AcoEntry(2, 65535, 65535, 65535, 65535), AcoEntry(2, 65535, 0, 0, 65535),
           AcoEntry(2, 32768, 65535, 65535, 32768)}),
       {{255, 255, 255, ""}, {255, 0, 0, ""}, {64, 128, 128, ""}},
       {0, 1, 2},
       0,
       ""},
      {"Lab D50 in hundredths, a and b signed",
       V1({AcoEntry(7, 10000, 0, 0), AcoEntry(7, 5000, 0, 0),
           AcoEntry(7, 5000, 10000, static_cast<std::uint16_t>(-10000))}),
       {{255, 255, 255, ""}, {119, 119, 119, ""}, {201, 0, 255, ""}},
       {2},
       0,
       ""},
      {"grayscale is the amount of black",
       V1({AcoEntry(8, 0), AcoEntry(8, 10000), AcoEntry(8, 5000)}),
       {{255, 255, 255, ""}, {0, 0, 0, ""}, {128, 128, 128, ""}},
       {},
       0,
       ""},
      {"color-book entries are skipped and counted, the names stay with their colors",
       V1({AcoEntry(3, 12, 34), red, AcoEntry(10, 1)}) +
           V2({AcoNamed(AcoEntry(3, 12, 34), u"PMS 185"), AcoNamed(red, u"Red"),
               AcoNamed(AcoEntry(10, 1), u"HKS 13")}),
       {{255, 0, 0, "Red"}},
       {},
       2,
       ""},
      {"a file cut short keeps the colors before the cut",
       V1({red, blue}).substr(0, 4 + 10 + 5),
       {{255, 0, 0, ""}},
       {},
       0,
       "the file ends after 1 of its 2 colors"},
      {"a file cut inside the names keeps the colors",
       V1({red}) + V2({AcoNamed(red, u"Red")}).substr(0, 12),
       {{255, 0, 0, ""}},
       {},
       0,
       "the file ends inside the names' part"},
      {"a name longer than the file",
       V1({red}) + U16(2) + U16(1) + red + U32(0x7FFFFFFF) + Units(u"Red"),
       {{255, 0, 0, ""}},
       {},
       0,
       "the file ends inside the names' part"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPaletteImport in = ReadAco(row.bytes);
    EXPECT_EQ(in.Format, TPaletteFormat::pfAco);
    EXPECT_EQ(ColorsOf(in.Palette), row.colors);
    EXPECT_EQ(in.Approximate, row.approximate);
    EXPECT_EQ(in.Skipped, row.skipped);
    // front() is only evaluated when the check fails, which means Problems is not empty, so it
    // never reads an empty vector.
    if (*row.problem == '\0')
      EXPECT_TRUE(in.Problems.empty()) << in.Problems.front();
    else
      EXPECT_TRUE(AnyProblemHolds(in, row.problem))
          << (in.Problems.empty() ? std::string("no problem") : in.Problems.front());
  }
}

// Past the first 4 KB, which IsAco checks, an entry of a space no one knows is skipped.
TEST(AcoFormat, AnUnknownSpaceFurtherOnIsSkippedWithAProblem) {
  // 4 + 500·10 = 5004 bytes come before the odd entry, past the first 4 KB that IsAco checks. So
  // the file is read, and entry 501 is skipped with a problem instead of the file being refused.
  std::vector<std::string> entries(500, AcoEntry(0, 65535, 0, 0));
  entries.push_back(AcoEntry(42, 0));
  const TPaletteImport in = ReadAco(V1(entries));
  EXPECT_EQ(in.Palette.Count(), 500);
  EXPECT_EQ(in.Skipped, 1);
  EXPECT_TRUE(AnyProblemHolds(in, "color 501: unknown color space 42"));
}

// A fuzz finding: a file of color-book entries only reads as an empty palette, and the
// empty palette written reads back as one.
TEST(AcoFormat, AnEmptyPaletteWrittenIsReadBack) {
  // HUEGLASS_TEST_DATA is the test data folder. An unopened stream yields an empty string, which
  // the ASSERT catches before the read is tested.
  std::ifstream file(HUEGLASS_TEST_DATA "/fuzz/aco-book-only-v2.aco", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const TPaletteImport in = ReadAco(bytes);
  EXPECT_EQ(in.Palette.Count(), 0);
  EXPECT_EQ(in.Skipped, 1);
  // Writing the empty palette and reading it back must again give zero colors, not a refusal.
  EXPECT_EQ(ReadAco(WriteAco(in.Palette)).Palette.Count(), 0);
}

}  // namespace
}  // namespace hueglass
