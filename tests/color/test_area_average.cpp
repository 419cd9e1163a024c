// Averaging a square of screen pixels in linear light.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "color/AreaAverage.h"
#include "color/ColorSpaces.h"

using namespace hueglass;

namespace {

constexpr std::uint32_t Opaque(int r, int g, int b) {
  return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}
constexpr std::uint32_t kOff = 0x00000000u;  // a pixel on no screen

// A size x size checkerboard of a and b, a at the top left.
std::vector<std::uint32_t> Checkerboard(int size, std::uint32_t a, std::uint32_t b) {
  std::vector<std::uint32_t> p;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) p.push_back((x + y) % 2 == 0 ? a : b);
  return p;
}

// The expected channel of `whites` white pixels among `count`, the rest black, worked out
// here from IEC 61966-2-1's encoding.
int Mix(int whites, int count) {
  return static_cast<int>(std::lround(255.0 * LinearToSRGB(double(whites) / count)));
}

}  // namespace

TEST(AreaAverage, CheckerboardsAverageTheLight) {
  const std::uint32_t white = Opaque(255, 255, 255), black = Opaque(0, 0, 0);
  // Even counts are exactly half and half: #BCBCBC, where a plain mean says #808080.
  std::vector<std::uint32_t> two = {white, black};
  EXPECT_EQ(AverageInLinearLight(two), (TRGB8{188, 188, 188}));
  EXPECT_EQ(AverageInLinearLight(Checkerboard(4, white, black)), (TRGB8{188, 188, 188}));
  struct TRow {
    int Size, Whites;
  };
  for (const TRow row : {TRow{3, 5}, TRow{5, 13}, TRow{11, 61}, TRow{31, 481}}) {
    SCOPED_TRACE(row.Size);
    const int want = Mix(row.Whites, row.Size * row.Size);
    EXPECT_EQ(AverageInLinearLight(Checkerboard(row.Size, white, black)),
              (TRGB8{want, want, want}));
  }
  EXPECT_EQ(Mix(13, 25), 191);  // the 5 x 5 board, white in the middle, as the X test sees it
  // Channel by channel: red and blue squares average to a purple of half the light each.
  EXPECT_EQ(AverageInLinearLight(Checkerboard(2, Opaque(255, 0, 0), Opaque(0, 0, 255))),
            (TRGB8{188, 0, 188}));
}

TEST(AreaAverage, OnePixelOrAFlatAreaIsItselfBitForBit) {
  for (int v = 0; v < 256; ++v) {
    const std::uint32_t one[] = {Opaque(v, 255 - v, (v * 7) & 255)};
    ASSERT_EQ(AverageInLinearLight(one), (TRGB8{v, 255 - v, (v * 7) & 255}));
    const std::vector<std::uint32_t> flat(31 * 31, Opaque(v, v, 255 - v));
    ASSERT_EQ(AverageInLinearLight(flat), (TRGB8{v, v, 255 - v}));
  }
}

TEST(AreaAverage, PixelsOffTheScreenAreLeftOut) {
  // At the screen's corner most of a 5 x 5 square lies outside it: what remains counts.
  std::vector<std::uint32_t> corner(25, kOff);
  corner[24] = Opaque(10, 20, 30);
  EXPECT_EQ(AverageInLinearLight(corner), (TRGB8{10, 20, 30}));
  // Along an edge: one white and one black column on the screen, the rest off it.
  std::vector<std::uint32_t> edge(9, kOff);
  for (int y = 0; y < 3; ++y) {
    edge[y * 3 + 1] = Opaque(255, 255, 255);
    edge[y * 3 + 2] = Opaque(0, 0, 0);
  }
  EXPECT_EQ(AverageInLinearLight(edge), (TRGB8{188, 188, 188}));
  // Wholly off the screen: nothing to average.
  EXPECT_EQ(AverageInLinearLight(std::vector<std::uint32_t>(9, kOff)), std::nullopt);
  EXPECT_EQ(AverageInLinearLight({}), std::nullopt);
}

TEST(AreaAverage, SizesStepThroughTheList) {
  struct TRow {
    int Size, Larger, Smaller;
  };
  for (const TRow row :
       {TRow{1, 3, 1}, TRow{3, 5, 1}, TRow{5, 11, 3}, TRow{11, 31, 5}, TRow{31, 31, 11}}) {
    SCOPED_TRACE(row.Size);
    EXPECT_TRUE(IsAreaSize(row.Size));
    EXPECT_EQ(LargerAreaSize(row.Size), row.Larger);
    EXPECT_EQ(SmallerAreaSize(row.Size), row.Smaller);
  }
  for (int size : {0, 2, 4, 7, 30, 32, -1}) EXPECT_FALSE(IsAreaSize(size)) << size;
}

TEST(AreaAverage, SizesAreWrittenInDecimal) {
  for (const char* text : {"1", "3", "5", "11", "31"}) {
    int size = 0;
    EXPECT_TRUE(ParseAreaSize(text, size)) << text;
    EXPECT_EQ(std::to_string(size), text);
  }
  for (const char* text :
       {"", "0", "4", "+5", "-1", " 5", "5 ", "0x1F", "$1F", "5.0", "99999999999", "eleven"}) {
    int size = 7;
    EXPECT_FALSE(ParseAreaSize(text, size)) << text;
    EXPECT_EQ(size, 7) << "changed by " << text;
  }
}
