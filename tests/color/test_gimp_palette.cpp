#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {


TEST(TGIMPPalette, AddNamedColorRefusesDuplicatesAndNamesBlankOnes) {
  TGIMPPalette p;
  p.AddNamedColor(RGBColor(1, 2, 3), "  ");
  ASSERT_EQ(p.Count(), 1);
  EXPECT_EQ(p.Item(0).Name, "Untitled");
  EXPECT_TRUE(p.Modified);

  p.AddNamedColor(RGBColor(4, 5, 6), " Sky ");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Item(1).Name, " Sky ");

  p.Modified = false;
  p.AddNamedColor(RGBColor(1, 2, 3), "Other name");
  EXPECT_EQ(p.Count(), 2);
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.Item(0).Name, "Untitled");

  p.AddNamedColor(clNone, "none");
  ASSERT_EQ(p.Count(), 3);
  EXPECT_EQ(p.Item(2).HighByte, 31);  // AddColor copies HighByte
  EXPECT_EQ(p.IndexOfValue(0xFFFFFF), 2);
}

TEST(TGIMPPalette, IndexOfValueComparesLowBytesAndFindsTheFirst) {
  TGIMPPalette p = test::PaletteFromText("GIMP Palette\n0 0 0 wide\n1 2 3 a\n1 2 3 b\n");
  ASSERT_EQ(p.Count(), 3);
  p.Item(0).R = 300;  // the reader limits components; an entry made in code need not
  EXPECT_EQ(p.IndexOfValue(0x00002C), 0);
  EXPECT_EQ(p.IndexOfValue(RGBColor(1, 2, 3)), 1);
  EXPECT_EQ(p.IndexOfColor(p.Item(2)), 1);
  EXPECT_EQ(p.IndexOfValue(RGBColor(9, 9, 9)), -1);
}

TEST(TGIMPPalette, DeleteEntryRemovesAndMarksModified) {
  TGIMPPalette p = test::PaletteFromText("GIMP Palette\n1 1 1 a\n2 2 2 b\n3 3 3 c\n");
  ASSERT_FALSE(p.Modified);
  p.DeleteEntry(1);
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Item(0).Name, "a");
  EXPECT_EQ(p.Item(1).Name, "c");
  EXPECT_TRUE(p.Modified);
  // Outside the list is an error, never memory corruption.
  EXPECT_THROW(p.DeleteEntry(2), std::out_of_range);
  EXPECT_THROW(p.Item(-1), std::out_of_range);
}

}  // namespace
}  // namespace hueglass
