/*
 * Tests TGIMPColor. GetHSV derives hue, saturation and value from R, G and B, rounds halves to
 * even, and stores the results on H, S and V as well as returning them. AssignColor and ToColor
 * convert to and from TColor for plain colors, clNone, system colors and components outside
 * 0..255.
 */
#include <gtest/gtest.h>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

TEST(TGIMPColor, UpdateHSVRoundsHalvesToEven) {
  struct Row {
    const char* name;
    int r, g, b;
    float h, s, v;
  };
  // Worked ties: 8,3,0 gives a hue of 60*3/8 = 22.5, kept at 22. 2,1,1 gives a saturation of
  // 255*1/2 = 127.5, raised to 128. 6,5,5 gives 255/6 = 42.5, kept at 42. From 255,0,1 the hue
  // 359.76 becomes 360, not 0.
  const Row rows[] = {
      {"black", 0, 0, 0, 0, 0, 0},
      {"white", 255, 255, 255, 0, 0, 255},
      {"red", 255, 0, 0, 0, 255, 255},
      {"green", 0, 255, 0, 120, 255, 255},
      {"blue", 0, 0, 255, 240, 255, 255},
      {"hue 359.76 rounds to 360", 255, 0, 1, 360, 255, 255},
      {"hue tie 22.5 goes down", 8, 3, 0, 22, 255, 8},
      {"saturation tie 127.5 goes up", 2, 1, 1, 0, 128, 2},
      {"saturation tie 42.5 goes down", 6, 5, 5, 0, 42, 6},
      {"green dominant", 10, 200, 50, 133, 242, 200},
      {"blue dominant", 100, 50, 200, 260, 191, 200},
      {"component past 255 counts whole", 300, 0, 0, 0, 255, 300},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPColor c;
    c.R = row.r;
    c.G = row.g;
    c.B = row.b;
    float h = -1, s = -1, v = -1;
    c.GetHSV(h, s, v);
    EXPECT_EQ(h, row.h);
    EXPECT_EQ(s, row.s);
    EXPECT_EQ(v, row.v);
    EXPECT_EQ(c.H, row.h);
    EXPECT_EQ(c.S, row.s);
    EXPECT_EQ(c.V, row.v);
  }
}

TEST(TGIMPColor, AssignColorAndToColor) {
  TGIMPColor c;
  c.Name = "kept";
  c.AssignColor(RGBColor(1, 2, 3));
  EXPECT_EQ(c.R, 1);
  EXPECT_EQ(c.G, 2);
  EXPECT_EQ(c.B, 3);
  EXPECT_EQ(c.HighByte, 0);
  EXPECT_EQ(c.Name, "kept");

  // clNone fills in 255s with HighByte 31, yet ToColor gives 0xFFFFFF: the high byte never reaches
  // the result, as the 0x7F case below also shows.
  c.AssignColor(clNone);
  EXPECT_EQ(c.R, 255);
  EXPECT_EQ(c.G, 255);
  EXPECT_EQ(c.B, 255);
  EXPECT_EQ(c.HighByte, 31);
  EXPECT_EQ(c.ToColor(), 0xFFFFFF);

  {
    test::TScopedSystemColors fake(test::FakeSystemColor);
    c.AssignColor(clBtnFace);
    EXPECT_EQ(c.R, 15);
    EXPECT_EQ(c.G, 100);
    EXPECT_EQ(c.B, 200);
    EXPECT_EQ(c.HighByte, 0);
  }

  // Only the low byte of each component makes the color.
  TGIMPColor wide;
  wide.R = 300;
  wide.G = -1;
  wide.B = 256;
  // Each component keeps only its low byte: 300 gives 44, -1 gives 255 and 256 gives 0.
  EXPECT_EQ(wide.ToColor(), RGBColor(44, 255, 0));
  wide.HighByte = 0x7F;
  EXPECT_EQ(wide.ToColor() >> 24, 0);
}

}  // namespace
}  // namespace hueglass
