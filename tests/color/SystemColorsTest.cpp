/*
 * Checks the built-in system color table behind DefaultSystemColor, and how ResolveColor maps
 * values through whichever system color source is installed. The second test swaps in
 * test::FakeSystemColor for one scope and relies on TScopedSystemColors putting the built-in table
 * back when that scope ends.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

using test::Rgb;

TEST(SystemColors, BuiltInTableHoldsWindowsDefaults) {
  struct Row {
    const char* name;
    int index;
    TColor want;
  };
  // Indices 25, 31 and -1 have no entry in the table, and each must come back as clWhite.
  const Row rows[] = {
      {"scroll bar", 0, Rgb(200, 200, 200)},
      {"window", 5, Rgb(255, 255, 255)},
      {"window text", 8, Rgb(0, 0, 0)},
      {"highlight", 13, Rgb(0, 120, 215)},
      {"button face", 15, Rgb(240, 240, 240)},
      {"button shadow", 16, Rgb(160, 160, 160)},
      {"gray text", 17, Rgb(109, 109, 109)},
      {"3-D dark shadow", 21, Rgb(105, 105, 105)},
      {"3-D light", 22, Rgb(227, 227, 227)},
      {"info background", 24, Rgb(255, 255, 225)},
      {"hot light", 26, Rgb(0, 102, 204)},
      {"menu highlight", 29, Rgb(51, 153, 255)},
      {"menu bar", 30, Rgb(240, 240, 240)},
      {"unused number", 25, clWhite},
      {"past the table", 31, clWhite},
      {"negative", -1, clWhite},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DefaultSystemColor(row.index), row.want);
  }
  // Every index from 0 to 255, with an entry or without one, must give a value with no bits set
  // above the 24 RGB bits.
  for (int i = 0; i <= 255; ++i) EXPECT_EQ(DefaultSystemColor(i) & ~0xFFFFFF, 0) << i;
}

TEST(SystemColors, ResolveColorAsksTheSourceForNegativeValuesOnly) {
  EXPECT_EQ(ResolveColor(clBtnFace), Rgb(240, 240, 240));
  {
    test::TScopedSystemColors fake(test::FakeSystemColor);
    EXPECT_EQ(ResolveColor(clBtnFace), Rgb(15, 100, 200));
    // Only the low byte names the system color.
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0x80000105)), Rgb(5, 100, 200));
    // clNone, clDefault and a plain RGB value come back unchanged even while the fake source is
    // installed.
    EXPECT_EQ(ResolveColor(clNone), clNone);
    EXPECT_EQ(ResolveColor(clDefault), clDefault);
    EXPECT_EQ(ResolveColor(Rgb(1, 2, 3)), Rgb(1, 2, 3));
  }
  // The scope restored the built-in table through SetSystemColorSource(nullptr).
  EXPECT_EQ(ResolveColor(clBtnFace), Rgb(240, 240, 240));
}

}  // namespace
}  // namespace hueglass
