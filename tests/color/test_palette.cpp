/*
 * Checks that Count follows the Colors array through 4096 Adds and a Clear, that ColorAt gives
 * clNone on an empty palette and for indices -1 and Count, and that Clear keeps Columns.
 */
#include <gtest/gtest.h>

#include "color/GIMPColor.h"

namespace hueglass {
namespace {

TEST(TPalette, CountFollowsTheArrayAndColorAtNeverFails) {
  TPalette p;
  EXPECT_EQ(p.Count(), 0);
  EXPECT_EQ(p.ColorAt(0), clNone);
  for (int i = 0; i < 4096; ++i) p.Add(i);
  EXPECT_EQ(p.Count(), 4096);
  EXPECT_EQ(p.Colors().size(), 4096u);
  EXPECT_EQ(p.ColorAt(0), 0);
  EXPECT_EQ(p.ColorAt(4095), 4095);
  EXPECT_EQ(p.ColorAt(-1), clNone);
  EXPECT_EQ(p.ColorAt(p.Count()), clNone);

  p.Columns = 64;
  p.Clear();
  EXPECT_EQ(p.Count(), 0);
  EXPECT_EQ(p.Columns, 64);
  EXPECT_EQ(p.ColorAt(0), clNone);
}

}  // namespace
}  // namespace hueglass
