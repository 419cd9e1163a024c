/*
 * Tests two line-based text palette readers. The sniffers IsPaintNet and IsJasc get heads they
 * must take or refuse, and ReadPaintNet and ReadJasc get whole texts whose colors, skipped count,
 * approximate indices and problem texts are compared with expected values. Each table row runs
 * under SCOPED_TRACE with its name, so a failure names its row. Each reader throws
 * TPaletteFileError on a text of another format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/JascFormat.h"
#include "formats/PaintNetFormat.h"
#include "support/FormatFixtures.h"

namespace hueglass {
namespace {

using namespace test;

// The two comment lines the rows treat as the format's own head.
constexpr const char* kPaintNetHead =
    "; paint.net Palette File\n"
    "; Lines that start with a semicolon are comments\n";

TEST(PaintNetFormat, IsPaintNetWantsColorsOrItsComment) {
  struct Row {
    const char* name;
    std::string head;
    bool want;
  };
  // The format's own comment is enough even with no colors or with a line that is no color after
  // it; without it, only lines that are all colors are taken, so other comments alone or a color
  // followed by "hello" are refused.
  const Row rows[] = {
      {"its own comment and colors", std::string(kPaintNetHead) + "FFFF0000\n", true},
      {"its own comment alone", kPaintNetHead, true},
      {"its own comment and a line that is no color", std::string(kPaintNetHead) + "oops\n", true},
      {"colors alone, CRLF", "FF00FF00\r\nFF0000FF\r\n", true},
      {"six digits", "; x\n00ff00\n", true},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "FFFFFFFF\n",
       true},
      {"other comments only", "; a list\n; of nothing\n", false},
      {"a color and another line", "FF00FF00\nhello\n", false},
      {"GIMP palette", "GIMP Palette\nName: x\n0 0 0 Black\n", false},
      {"a headerless color map", "0 0 0\n255 255 255\n", false},
      {"empty", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsPaintNet(row.head), row.want);
  }
  // A full head cut inside its last line is judged by the lines before.
  std::string head;
  while (head.size() < 4096) head += "FF102030\n";
  EXPECT_TRUE(IsPaintNet(head.substr(0, 4096)));
}

TEST(PaintNetFormat, Reads) {
  const TPaletteImport in = ReadPaintNet(std::string(kPaintNetHead) +
                                         "FFFF0000\n"
                                         "  80ff8000  \r\n"
                                         "\n"
                                         "not a color\n"
                                         "0000ff\n");
  EXPECT_EQ(in.Format, TPaletteFormat::pfPaintNet);
  const std::vector<TWantColor> want = {{255, 0, 0, ""}, {255, 128, 0, ""}, {0, 0, 255, ""}};
  EXPECT_EQ(ColorsOf(in.Palette), want);
  EXPECT_EQ(in.Skipped, 1);
  ASSERT_EQ(in.Problems.size(), 1u);
  EXPECT_EQ(in.Problems[0], "line 6 is no color (AARRGGBB)");
  EXPECT_TRUE(in.Approximate.empty());
  EXPECT_THROW(ReadPaintNet("GIMP Palette\n"), TPaletteFileError);
}

// Only the first line decides, after an optional byte-order mark; a RIFF-wrapped binary palette is
// refused.
TEST(JascFormat, IsJascWantsItsFirstLine) {
  EXPECT_TRUE(IsJasc("JASC-PAL\r\n0100\r\n0\r\n"));
  EXPECT_TRUE(IsJasc("\xEF\xBB\xBFJASC-PAL\n"));
  EXPECT_FALSE(IsJasc("RIFF\x10\x00\x00\x00PAL data"));
  EXPECT_FALSE(IsJasc("GIMP Palette\n"));
  EXPECT_FALSE(IsJasc(""));
}

TEST(JascFormat, ReadsEveryRule) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<TWantColor> colors;
    std::vector<int> approximate;
    int skipped;
    // Matched by AnyProblemHolds against the import's problems, so a row names a problem's text
    // rather than all of it.
    const char* problem;  // "" for none at all
  };
  const Row rows[] = {
      {"CRLF",
       "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 128 255\r\n",
       {{255, 0, 0, ""}, {0, 128, 255, ""}},
       {},
       0,
       ""},
      {"an alpha value is ignored", "JASC-PAL\n0100\n1\n1 2 3 128\n", {{1, 2, 3, ""}}, {}, 0, ""},
      {"tabs and blank lines", "JASC-PAL\n0100\n1\n\n 9\t8  7\n", {{9, 8, 7, ""}}, {}, 0, ""},
      {"values past 255 are clipped, approximate",
       "JASC-PAL\n0100\n2\n300 -4 5\n1 1 1\n",
       {{255, 0, 5, ""}, {1, 1, 1, ""}},
       {0},
       0,
       ""},
      {"a line that is no color is skipped",
       "JASC-PAL\n0100\n2\n1 2\n4 5 6\n",
       {{4, 5, 6, ""}},
       {},
       1,
       "line 4 is no color"},
      {"fewer lines than the count",
       "JASC-PAL\n0100\n3\n1 2 3\n",
       {{1, 2, 3, ""}},
       {},
       0,
       "the file ends after 1 of its 3 colors"},
      {"lines past the count",
       "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
       {{1, 2, 3, ""}},
       {},
       0,
       "1 lines after the last of its 1 colors are left out"},
      {"no count: every line is read",
       "JASC-PAL\n0100\nmany\n1 2 3\n4 5 6\n",
       {{1, 2, 3, ""}, {4, 5, 6, ""}},
       {},
       0,
       "no count of colors"},
      {"another version is read",
       "JASC-PAL\n0200\n1\n1 2 3\n",
       {{1, 2, 3, ""}},
       {},
       0,
       "unknown version \"0200\""},
      {"header only", "JASC-PAL\n", {}, {}, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPaletteImport in = ReadJasc(row.text);
    EXPECT_EQ(in.Format, TPaletteFormat::pfJasc);
    EXPECT_EQ(ColorsOf(in.Palette), row.colors);
    EXPECT_EQ(in.Approximate, row.approximate);
    EXPECT_EQ(in.Skipped, row.skipped);
    // An empty expected problem means the import must report none at all.
    if (*row.problem == '\0')
      EXPECT_TRUE(in.Problems.empty()) << in.Problems.front();
    else
      EXPECT_TRUE(AnyProblemHolds(in, row.problem))
          << (in.Problems.empty() ? std::string("no problem") : in.Problems.front());
  }
  // A text without the JASC first line is refused by throwing, not by returning an empty import.
  EXPECT_THROW(ReadJasc("GIMP Palette\n"), TPaletteFileError);
}

}  // namespace
}  // namespace hueglass
