/*
 * Checks the built-in system-color table that DefaultSystemColor reads, and how ResolveColor turns
 * a system color into RGB. By default the table answers; while a test::TScopedSystemColors lives,
 * the fake source it installs answers instead, and leaving its scope brings the table back.
 */
#include <gtest/gtest.h>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

// Index 25 sits inside the table's range but has no entry. Like indexes past the end and negative
// ones, the test expects it to give clWhite rather than fail.
TEST(SystemColors, BuiltInTableHoldsWindowsDefaults) {
  struct Row {
    const char* name;
    int index;
    TColor want;
  };
  const Row rows[] = {
      {"scroll bar", 0, RGBColor(200, 200, 200)},
      {"window", 5, RGBColor(255, 255, 255)},
      {"window text", 8, RGBColor(0, 0, 0)},
      {"highlight", 13, RGBColor(0, 120, 215)},
      {"button face", 15, RGBColor(240, 240, 240)},
      {"button shadow", 16, RGBColor(160, 160, 160)},
      {"gray text", 17, RGBColor(109, 109, 109)},
      {"3-D dark shadow", 21, RGBColor(105, 105, 105)},
      {"3-D light", 22, RGBColor(227, 227, 227)},
      {"info background", 24, RGBColor(255, 255, 225)},
      {"hot light", 26, RGBColor(0, 102, 204)},
      {"menu highlight", 29, RGBColor(51, 153, 255)},
      {"menu bar", 30, RGBColor(240, 240, 240)},
      {"unused number", 25, clWhite},
      {"past the table", 31, clWhite},
      {"negative", -1, clWhite},
  };
  for (const Row& row : rows) {
    // The row name goes into any failure message, so a failure inside the loop tells which index
    // broke.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DefaultSystemColor(row.index), row.want);
  }
  // All 256 indexes must come back as plain RGB with nothing above the low 24 bits. A table entry
  // that was itself a system color could then never send ResolveColor round in a loop.
  for (int i = 0; i <= 255; ++i) EXPECT_EQ(DefaultSystemColor(i) & ~0xFFFFFF, 0) << i;
}

TEST(SystemColors, ResolveColorAsksTheSourceForNegativeValuesOnly) {
  // No fake is installed yet, so button face comes from the built-in table.
  EXPECT_EQ(ResolveColor(clBtnFace), RGBColor(240, 240, 240));
  {
    test::TScopedSystemColors fake(test::FakeSystemColor);
    // The expected values show that the fake puts the asked index into the red channel: clBtnFace
    // is index 15, and 0x80000105 gives 5 from its low byte.
    EXPECT_EQ(ResolveColor(clBtnFace), RGBColor(15, 100, 200));
    // Only the low byte names the system color.
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0x80000105)), RGBColor(5, 100, 200));
    // clNone, clDefault and plain RGB values come back unchanged, even while the fake is in place.
    EXPECT_EQ(ResolveColor(clNone), clNone);
    EXPECT_EQ(ResolveColor(clDefault), clDefault);
    EXPECT_EQ(ResolveColor(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));
  }
  // The scope restored the built-in table through SetSystemColorSource(nullptr).
  EXPECT_EQ(ResolveColor(clBtnFace), RGBColor(240, 240, 240));
}

}  // namespace
}  // namespace hueglass
