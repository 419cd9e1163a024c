/*
 * Tests the in-memory palette list: adding, appending, lookup by value, deletion, and how entry
 * names are stored. AddNamedColor skips a color whose value is already present, while AppendEntry
 * keeps duplicates. Long names must stay correct when entries are deleted, moved, grown, read a
 * second time, or copied out of the palette.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

// A name of only blanks becomes Untitled, yet " Sky " is stored with its blanks: the blank check
// looks past them but the name is not trimmed.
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
  // Same value as entry 0, so nothing is added. Modified also stays false, so a refused add counts
  // as no change.
  p.AddNamedColor(RGBColor(1, 2, 3), "Other name");
  EXPECT_EQ(p.Count(), 2);
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.Item(0).Name, "Untitled");

  p.AddNamedColor(clNone, "none");
  ASSERT_EQ(p.Count(), 3);
  // IndexOfValue(0xFFFFFF) finding entry 2 shows the lookup ignores the top byte that HighByte
  // keeps.
  EXPECT_EQ(p.Item(2).HighByte, 31);  // AddColor copies HighByte
  EXPECT_EQ(p.IndexOfValue(0xFFFFFF), 2);
}

TEST(TGIMPPalette, IndexOfValueComparesLowBytesAndFindsTheFirst) {
  TGIMPPalette p = test::PaletteFromText("GIMP Palette\n0 0 0 wide\n1 2 3 a\n1 2 3 b\n");
  ASSERT_EQ(p.Count(), 3);
  p.Item(0).R = 300;  // the reader limits components; an entry made in code need not
  // R of 300 is 0x12C; only its low byte 0x2C lands in the compared value, so 0x00002C matches
  // entry 0.
  EXPECT_EQ(p.IndexOfValue(0x00002C), 0);
  EXPECT_EQ(p.IndexOfValue(RGBColor(1, 2, 3)), 1);
  // Entry 2 has the same color as entry 1, and the first match wins.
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

// Names past 11 bytes live in one block per read; every way the entries move must keep them.
TEST(TGIMPPalette, LongNamesSurviveDeletingMovingGrowingAndASecondRead) {
  const auto text = [](const std::string& prefix, int n) {
    std::string t = "GIMP Palette\n";
    for (int i = 0; i < n; ++i)
      t += std::to_string(i) + " 0 0 " + prefix + "\tnumber " + std::to_string(i) + "\n";
    return t;
  };
  const auto name = [](const std::string& prefix, int i) {
    return prefix + " number " + std::to_string(i);
  };
  // Deleting entry 0 shifts the other 199 down, so the checks below expect "first read number 1"
  // at index 0.
  TGIMPPalette p = test::PaletteFromText(text("first read", 200));
  ASSERT_EQ(p.Count(), 200);
  p.DeleteEntry(0);
  TGIMPPalette moved = std::move(p);
  moved.LoadFromText(text("second read", 50));
  for (int i = 0; i < 100; ++i) moved.AddNamedColor(RGBColor(i, 1, 1), name("added", i));
  // 199 + 50 + 100: the second read appends to the entries rather than replacing them.
  ASSERT_EQ(moved.Count(), 199 + 50 + 100);
  for (int i = 1; i < 200; ++i) ASSERT_EQ(moved.Item(i - 1).Name, name("first read", i)) << i;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(moved.Item(199 + i).Name, name("second read", i)) << i;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(moved.Item(249 + i).Name, name("added", i)) << i;

  // A copied entry owns its name: it stays valid once the palette is gone.
  TGIMPColor copy = moved.Item(5);
  // Different data pointers show the copy holds its own name storage.
  EXPECT_NE(copy.Name.data(), moved.Item(5).Name.data());
  moved = TGIMPPalette();
  EXPECT_EQ(copy.Name, name("first read", 6));
}

TEST(TGIMPPalette, AppendEntryKeepsDuplicatesAndEntriesShowsThemAll) {
  TGIMPPalette p;
  TGIMPColor e;
  e.R = 300;
  e.H = 12;
  e.Name = "same";
  p.AppendEntry(e);
  p.AppendEntry(e);
  // Unlike AddNamedColor, AppendEntry leaves Modified alone and stores R = 300 as given.
  EXPECT_FALSE(p.Modified);
  ASSERT_EQ(p.Count(), 2);
  ASSERT_EQ(p.Entries().size(), 2u);
  EXPECT_EQ(&p.Entries()[1], &p.Item(1));
  EXPECT_EQ(p.Item(1).R, 300);
  EXPECT_EQ(p.Item(1).H, 12);
  EXPECT_EQ(p.Item(1).Name, "same");
}

}  // namespace
}  // namespace hueglass
