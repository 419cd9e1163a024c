// The frame on the current cell: the inverse, or black or white where the inverse is too
// close to the cell's own color to be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "color/FrameColor.h"
#include "support/ColorSupport.h"

namespace hueglass {
namespace {

struct TRGB {
  int r, g, b;
};

TEST(FrameColor, InverseUnlessTooClose) {
  const struct {
    const char* name;
    TRGB fill;
    TRGB want;
  } rows[] = {
      {"black: inverse", {0, 0, 0}, {255, 255, 255}},
      {"white: inverse", {255, 255, 255}, {0, 0, 0}},
      {"orange: inverse", {255, 128, 0}, {0, 127, 255}},
      {"one channel far is enough", {128, 128, 0}, {127, 127, 255}},
      {"gray 128: black", {128, 128, 128}, {0, 0, 0}},
      {"gray 127: black", {127, 127, 127}, {0, 0, 0}},
      {"gray 110: white", {110, 110, 110}, {255, 255, 255}},
      {"gray 104, inverse 47 away: white", {104, 104, 104}, {255, 255, 255}},
      {"gray 103, inverse 49 away: inverse", {103, 103, 103}, {152, 152, 152}},
      {"gray 151, inverse 47 away: black", {151, 151, 151}, {0, 0, 0}},
      {"gray 152, inverse 49 away: inverse", {152, 152, 152}, {103, 103, 103}},
      {"green weighs most: black", {104, 151, 104}, {0, 0, 0}},
      {"blue weighs least: white", {104, 104, 151}, {255, 255, 255}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FrameColor(RGBColor(row.fill.r, row.fill.g, row.fill.b)),
              RGBColor(row.want.r, row.want.g, row.want.b));
  }
}

TEST(FrameColor, ResolvesSystemColorsAndIgnoresTheTopByte) {
  test::TScopedSystemColors fake(test::FakeSystemColor);  // button face is (15, 100, 200)
  EXPECT_EQ(FrameColor(clBtnFace), RGBColor(240, 155, 55));
  EXPECT_EQ(FrameColor(0x01808080), clBlack);  // gray 128 with a stray top byte
}

// Whatever the color, some channel of its frame is more than 48 away from it.
TEST(FrameColor, AlwaysStandsOut) {
  for (int r = 0; r < 256; r += 3) {
    for (int g = 0; g < 256; g += 3) {
      for (int b = 0; b < 256; b += 3) {
        const TColor fill = RGBColor(r, g, b);
        const TColor frame = FrameColor(fill);
        const int distance = std::max({std::abs(RedOf(frame) - r), std::abs(GreenOf(frame) - g),
                                       std::abs(BlueOf(frame) - b)});
        ASSERT_GT(distance, FrameCloseness) << r << ", " << g << ", " << b;
      }
    }
  }
}

}  // namespace
}  // namespace hueglass
