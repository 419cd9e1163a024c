// Conversions, notations, CIEDE2000 and contrast against published values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "color/ColorDifference.h"
#include "color/ColorNotations.h"
#include "color/ColorSpaces.h"
#include "color/Contrast.h"

using namespace hueglass;

namespace {

// Sharma, Wu and Dalal (2005), table 1: L1 a1 b1, L2 a2 b2, CIEDE2000.
struct TSharmaPair {
  // The expected values keep the table's four decimals, and the checks below allow 0.0001, one
  // unit of that last digit.
  double L1, A1, B1, L2, A2, B2, DeltaE;
};
// Rows 1 to 6 share one second color, and rows 7 and 8 are the same pair swapped. Rows 9 to 12
// move b2 by only 0.0001, yet the expected value jumps from 7.1792 to 7.2195, so the result
// depends on which side of a hue boundary the pair falls.
constexpr TSharmaPair kSharma[] = {
    {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
    {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
    {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
    {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
    {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
    {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
    {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
    {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
    {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
    {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};

// Each pair is measured in both orders, so a result that differs when x and y are swapped fails
// even if one order matches the table.
TEST(CIEDE2000, SharmaWuDalalPairsBothWays) {
  // Pins the table at 34 rows, so a row lost or doubled in editing stops the build instead of
  // silently shrinking the test.
  static_assert(std::size(kSharma) == 34);
  int row = 0;
  for (const TSharmaPair& p : kSharma) {
    // The pre-increment numbers the pairs from 1, matching the table's own numbering in failure
    // messages.
    SCOPED_TRACE("pair " + std::to_string(++row));
    const TLab x{p.L1, p.A1, p.B1}, y{p.L2, p.A2, p.B2};
    EXPECT_NEAR(CIEDE2000(x, y), p.DeltaE, 0.0001);
    EXPECT_NEAR(CIEDE2000(y, x), p.DeltaE, 0.0001);
  }
  // Identical colors must give exactly zero, compared with EXPECT_EQ, so no rounding residue is
  // allowed.
  EXPECT_EQ(CIEDE2000({50, 0, 0}, {50, 0, 0}), 0.0);
}

// Ottosson's table of XYZ (D65) to OKLab, given to three decimals.
TEST(OKLab, OttossonTestValues) {
  // Each row pairs an XYZ input with the OKLab value the table gives for it.
  struct {
    TVec3 XYZ;
    TLab Want;
  } rows[] = {
      {{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
      {{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
      {{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
      {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
  };
  for (const auto& r : rows) {
    // Folds the row's XYZ into one number for the trace: red (1, 0, 0) gives 1, green gives 10,
    // blue 100 and the white point 0.95 + 10 + 108.9 = 119.85.
    SCOPED_TRACE(r.XYZ.X + 10 * r.XYZ.Y + 100 * r.XYZ.Z);
    const TLab got = OKLabFromXYZD65(r.XYZ);
    // 0.0006 covers the table's three-decimal rounding (up to 0.0005) with a little slack.
    EXPECT_NEAR(got.L, r.Want.L, 0.0006);
    EXPECT_NEAR(got.A, r.Want.A, 0.0006);
    EXPECT_NEAR(got.B, r.Want.B, 0.0006);
  }
}

// CSS Color 4's conversions of a few colors (its sample code's results, rounded).
TEST(ColorSpaces, CSSConversions) {
  // Each row gives an 8-bit sRGB color with its D50 Lab and its OKLab expected values.
  struct {
    const char* Name;
    TRGB8 Color;
    TLab Lab;  // D50
    TLab OKLab;
  } rows[] = {
      {"red", {255, 0, 0}, {54.2905, 80.8049, 69.8910}, {0.62796, 0.22486, 0.12585}},
      {"green", {0, 128, 0}, {46.2775, -47.5524, 48.5863}, {0.51975, -0.14030, 0.10768}},
      {"blue", {0, 0, 255}, {29.5683, 68.2874, -112.0294}, {0.45201, -0.03246, -0.31153}},
      {"white", {255, 255, 255}, {100, 0, 0}, {1, 0, 0}},
      {"black", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    // Both conversions start from the same 8-bit color, so the Lab and OKLab checks for a row
    // share one input.
    const TLab lab = ToLab(r.Color), ok = ToOKLab(r.Color);
    // Lab runs to about 100 while OKLab stays near 1, hence 0.001 here and 0.0001 for the OKLab
    // checks.
    EXPECT_NEAR(lab.L, r.Lab.L, 0.001);
    EXPECT_NEAR(lab.A, r.Lab.A, 0.001);
    EXPECT_NEAR(lab.B, r.Lab.B, 0.001);
    EXPECT_NEAR(ok.L, r.OKLab.L, 0.0001);
    EXPECT_NEAR(ok.A, r.OKLab.A, 0.0001);
    EXPECT_NEAR(ok.B, r.OKLab.B, 0.0001);
  }
}

// Every 8-bit channel value must come back within 1e-9 of itself after going to linear light and
// back. For example, 128 becomes 128 / 255 ≈ 0.50196, is linearized, re-encoded and scaled back to
// 128.
TEST(ColorSpaces, LinearLightRoundTripsEveryChannelValue) {
  for (int v = 0; v <= 255; ++v) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(LinearToSRGB(SRGBToLinear(v / 255.0)) * 255.0, v, 1e-9);
  }
  // 0.04045 is the sRGB breakpoint. The two segments nearly meet there, and the 1e-15 tolerance
  // requires the straight segment (divide by 12.92) at the breakpoint itself.
  EXPECT_NEAR(SRGBToLinear(0.04045), 0.04045 / 12.92, 1e-15);
}

// Notations gives nine CSS texts for one 8-bit color. Numbers are rounded per notation and lose
// trailing zeros, so red's LCH chroma prints as 106.67, not 106.670, and white's P3 prints as 1 1
// 1.
TEST(ColorNotations, CSSTextOfEachNotation) {
  struct {
    TRGB8 Color;
    TColorNotations Want;
  } rows[] = {
      {{255, 99, 71},
       {"#FF6347", "rgb(255, 99, 71)", "hsl(9.13 100% 63.92%)", "hwb(9.13 27.84% 0%)",
        "lab(62.991 59.365 47.881)", "lch(62.991 76.267 38.888)", "oklab(0.69622 0.16523 0.10454)",
        "oklch(0.69622 0.19552 32.321)", "color(display-p3 0.9283 0.4286 0.3199)"}},
      {{255, 0, 0},
       {"#FF0000", "rgb(255, 0, 0)", "hsl(0 100% 50%)", "hwb(0 0% 0%)", "lab(54.291 80.805 69.891)",
        "lch(54.291 106.837 40.858)", "oklab(0.62796 0.22486 0.12585)",
        "oklch(0.62796 0.25768 29.234)", "color(display-p3 0.9175 0.2003 0.1386)"}},
      // Grays have no hue: none, never white's 89.88 degrees of floating point.
      {{255, 255, 255},
       {"#FFFFFF", "rgb(255, 255, 255)", "hsl(none 0% 100%)", "hwb(none 100% 0%)", "lab(100 0 0)",
        "lch(100 0 none)", "oklab(1 0 0)", "oklch(1 0 none)", "color(display-p3 1 1 1)"}},
      {{0, 0, 0},
       {"#000000", "rgb(0, 0, 0)", "hsl(none 0% 0%)", "hwb(none 0% 100%)", "lab(0 0 0)",
        "lch(0 0 none)", "oklab(0 0 0)", "oklch(0 0 none)", "color(display-p3 0 0 0)"}},
      {{128, 128, 128},
       {"#808080", "rgb(128, 128, 128)", "hsl(none 0% 50.2%)", "hwb(none 50.2% 49.8%)",
        "lab(53.585 0 0)", "lch(53.585 0 none)", "oklab(0.59987 0 0)", "oklch(0.59987 0 none)",
        "color(display-p3 0.502 0.502 0.502)"}},
      // A hue just below 360 stays there: no wrap to a negative angle. Blue's P3 red is a
      // tiny negative: no "-0".
      {{255, 0, 1},
       {"#FF0001", "rgb(255, 0, 1)", "hsl(359.76 100% 50%)", "hwb(359.76 0% 0%)",
        "lab(54.292 80.809 69.629)", "lch(54.292 106.67 40.75)", "oklab(0.62798 0.22495 0.12561)",
        "oklch(0.62798 0.25765 29.178)", "color(display-p3 0.9175 0.2003 0.1399)"}},
      {{0, 0, 255},
       {"#0000FF", "rgb(0, 0, 255)", "hsl(240 100% 50%)", "hwb(240 0% 0%)",
        "lab(29.568 68.287 -112.03)", "lch(29.568 131.201 301.364)",
        "oklab(0.45201 -0.03246 -0.31153)", "oklch(0.45201 0.31321 264.052)",
        "color(display-p3 0 0 0.9596)"}},
  };
  for (const auto& r : rows) {
    // The hex text tells the rows apart in a failure message.
    SCOPED_TRACE(r.Want.Hex);
    const TColorNotations n = Notations(r.Color);
    EXPECT_EQ(n.Hex, r.Want.Hex);
    EXPECT_EQ(n.RGB, r.Want.RGB);
    EXPECT_EQ(n.HSL, r.Want.HSL);
    EXPECT_EQ(n.HWB, r.Want.HWB);
    EXPECT_EQ(n.Lab, r.Want.Lab);
    EXPECT_EQ(n.LCH, r.Want.LCH);
    EXPECT_EQ(n.OKLab, r.Want.OKLab);
    EXPECT_EQ(n.OKLCH, r.Want.OKLCH);
    EXPECT_EQ(n.P3, r.Want.P3);
  }
}

// ShortNumber(value, digits) rounds to that many decimals and then drops trailing zeros and a bare
// point. So -0.001 at two digits prints as "0" with no minus sign, and 0.99996 at four digits
// rounds up to "1".
TEST(ColorNotations, ShortNumbers) {
  EXPECT_EQ(ShortNumber(12.5, 2), "12.5");
  EXPECT_EQ(ShortNumber(12.0, 2), "12");
  EXPECT_EQ(ShortNumber(-0.001, 2), "0");
  EXPECT_EQ(ShortNumber(-1.25, 4), "-1.25");
  EXPECT_EQ(ShortNumber(0.99996, 4), "1");
}

// Each color is set against white. #767676 and #777777 sit on either side of 4.5, and black and
// white give the two ends of the scale, 21 and 1.
TEST(Contrast, WCAGAnchors) {
  const TRGB8 white{255, 255, 255}, black{0, 0, 0};
  struct {
    TRGB8 Color;
    const char* Text;
    bool AA, AALarge, AAA;
  } rows[] = {
      {{0x76, 0x76, 0x76}, "4.54", true, true, false},
      {{0x77, 0x77, 0x77}, "4.47", false, true, false},
      {{255, 0, 0}, "3.99", false, true, false},
      {{0, 0, 0}, "21.00", true, true, true},
      {{255, 255, 255}, "1.00", false, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text);
    // The ratio is computed once and reused, so the text and verdict checks all judge the same
    // number.
    const double ratio = ContrastRatio(r.Color, white);
    EXPECT_EQ(RatioText(ratio), r.Text);
    // Swapping foreground and background must give the identical ratio.
    EXPECT_DOUBLE_EQ(ContrastRatio(white, r.Color), ratio);
    const TContrastVerdicts v = ContrastVerdicts(ratio);
    EXPECT_EQ(v.AA, r.AA);
    EXPECT_EQ(v.AALarge, r.AALarge);
    EXPECT_EQ(v.AAA, r.AAA);
    // Per these rows, AAA for large text passes exactly when AA does, and the non-text verdict
    // passes exactly when AA for large text does.
    EXPECT_EQ(v.AAALarge, r.AA);
    EXPECT_EQ(v.NonText, r.AALarge);
  }
  // Red against white is 3.9985, yet its text above is "3.99", not "4.00": RatioText cuts off the
  // third decimal instead of rounding it.
  EXPECT_NEAR(ContrastRatio({255, 0, 0}, white), 3.9985, 0.00005);
  EXPECT_NEAR(RelativeLuminance(white), 1.0, 1e-12);
  EXPECT_EQ(RelativeLuminance(black), 0.0);
}

// Each threshold is met at exactly its value and missed just below it. The verdicts use the ratio
// as computed, not as displayed, so 4.4999 fails AA.
TEST(Contrast, ThresholdsAreAtLeastAndUnrounded) {
  struct {
    double Ratio;
    bool AA, AALarge, AAA;
  } rows[] = {{4.5, true, true, false},  {4.4999, false, true, false},
              {3.0, false, true, false}, {2.9999, false, false, false},
              {7.0, true, true, true},   {6.9999, true, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Ratio);
    const TContrastVerdicts v = ContrastVerdicts(r.Ratio);
    EXPECT_EQ(v.AA, r.AA);
    EXPECT_EQ(v.AALarge, r.AALarge);
    EXPECT_EQ(v.AAA, r.AAA);
  }
  // Cutting instead of rounding keeps 4.4999 from showing as a passing-looking "4.50".
  EXPECT_EQ(RatioText(4.4999), "4.49");
  EXPECT_EQ(RatioText(4.5), "4.50");
}

}  // namespace
