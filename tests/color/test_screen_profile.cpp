// A screen's ICC profile through Little CMS: sRGB is the identity, an Adobe RGB (1998)
// screen's numbers land where that space's published matrices put them, a profile that
// cannot be used is refused with a reason, and each profile is read once.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <string>
#include <vector>

#include "color/ColorSpaces.h"
#include "color/ScreenProfile.h"

using namespace hueglass;

namespace {

std::vector<unsigned char> Save(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  EXPECT_TRUE(cmsSaveProfileToMem(profile, nullptr, &size));
  std::vector<unsigned char> bytes(size);
  EXPECT_TRUE(cmsSaveProfileToMem(profile, bytes.data(), &size));
  cmsCloseProfile(profile);
  return bytes;
}

void Describe(cmsHPROFILE profile, const wchar_t* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  cmsMLUsetWide(mlu, "en", "US", text);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
  cmsMLUfree(mlu);
}

// Adobe RGB (1998) as Adobe publishes it: D65 white, its primaries and a gamma of 563/256.
std::vector<unsigned char> AdobeRGBBytes() {
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  Describe(profile, L"Adobe RGB (1998) für Tests");
  return Save(profile);
}

// The same color worked out with the published matrices: Adobe RGB (1998) to XYZ (Adobe's
// encoding document, 4.3.5.3) and XYZ to linear sRGB (IEC 61966-2-1), both at D65.
TRGB8 AdobeToSRGBByMatrix(const TRGB8& c) {
  auto decode = [](int v) { return std::pow(v / 255.0, 563.0 / 256.0); };
  const double r = decode(c.R), g = decode(c.G), b = decode(c.B);
  const double x = 0.57667 * r + 0.18556 * g + 0.18823 * b;
  const double y = 0.29734 * r + 0.62736 * g + 0.07529 * b;
  const double z = 0.02703 * r + 0.07069 * g + 0.99134 * b;
  return RGB8FromLinearSRGB({3.2406 * x - 1.5372 * y - 0.4986 * z,
                             -0.9689 * x + 1.8758 * y + 0.0415 * z,
                             0.0557 * x - 0.2040 * y + 1.0570 * z});
}

bool Near(const TRGB8& a, const TRGB8& b) {
  return std::abs(a.R - b.R) <= 1 && std::abs(a.G - b.G) <= 1 && std::abs(a.B - b.B) <= 1;
}

std::string Text(const TRGB8& c) {
  return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
}

}  // namespace

TEST(ScreenProfile, SRGBRoundTripIsTheIdentity) {
  const TScreenProfile srgb(SRGBProfileBytes());
  EXPECT_TRUE(srgb.IsSRGB());
  // Through Little CMS itself, not the shortcut: every step of each channel, on a lattice.
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; ++b) {
        const TRGB8 c{r, g, b};
        ASSERT_EQ(srgb.Transform(c), c) << Text(c);
      }
  EXPECT_EQ(srgb.ToSRGB({1, 2, 3}), (TRGB8{1, 2, 3}));
}

TEST(ScreenProfile, AdobeRGBMatchesThePublishedMatrices) {
  const TScreenProfile adobe(AdobeRGBBytes());
  EXPECT_FALSE(adobe.IsSRGB());
  EXPECT_EQ(adobe.Description(), "Adobe RGB (1998) für Tests");
  // White and black stay (relative colorimetric); a full green lies outside sRGB and clips.
  EXPECT_EQ(adobe.ToSRGB({255, 255, 255}), (TRGB8{255, 255, 255}));
  EXPECT_EQ(adobe.ToSRGB({0, 0, 0}), (TRGB8{0, 0, 0}));
  EXPECT_EQ(adobe.ToSRGB({0, 255, 0}).G, 255);
  EXPECT_EQ(adobe.ToSRGB({0, 255, 0}).R, 0);
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        const TRGB8 c{r, g, b};
        ASSERT_PRED2(Near, adobe.ToSRGB(c), AdobeToSRGBByMatrix(c)) << Text(c);
      }
  // A mid green as the X test paints it: plainly not the screen's own numbers.
  EXPECT_PRED2(Near, adobe.ToSRGB({64, 160, 64}), AdobeToSRGBByMatrix({64, 160, 64}));
  EXPECT_NE(adobe.ToSRGB({64, 160, 64}), (TRGB8{64, 160, 64}));
}

TEST(ScreenProfile, AProfileThatCannotBeUsedIsRefusedWithItsReason) {
  struct TRow {
    const char* Name;
    std::vector<unsigned char> Bytes;
    const char* Reason;
  };
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);  // the profile keeps a copy
  std::vector<unsigned char> truncated = AdobeRGBBytes();
  truncated.resize(truncated.size() / 2);
  const std::vector<TRow> rows = {
      {"empty", {}, "the profile is empty"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not an ICC profile"},
      {"truncated", truncated, "no conversion from this profile to sRGB"},
      {"Lab", Save(cmsCreateLab4Profile(nullptr)), "not a profile of RGB numbers"},
      {"gray", Save(cmsCreateGrayProfile(cmsD50_xyY(), gamma)), "not a profile of RGB numbers"},
  };
  cmsFreeToneCurve(gamma);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    try {
      TScreenProfile profile(row.Bytes);
      ADD_FAILURE() << "taken";
    } catch (const TProfileError& e) {
      EXPECT_STREQ(e.what(), row.Reason);
    }
  }
}

TEST(ScreenProfile, TheConverterReadsEachProfileOnceAndSaysAProblemOnce) {
  TScreenColorConverter converter;
  const TRGB8 green{64, 160, 64};

  TScreenConversion none = converter.Convert(green, {});
  EXPECT_EQ(none.State, TProfileState::psNone);
  EXPECT_EQ(none.Color, green);
  EXPECT_EQ(none.Profile, nullptr);

  const std::vector<unsigned char> srgb = SRGBProfileBytes(), adobe = AdobeRGBBytes();
  const TScreenConversion s = converter.Convert(green, srgb);
  EXPECT_EQ(s.State, TProfileState::psSRGB);
  EXPECT_EQ(s.Color, green);
  ASSERT_NE(s.Profile, nullptr);

  const TScreenConversion a = converter.Convert(green, adobe);
  EXPECT_EQ(a.State, TProfileState::psConverted);
  EXPECT_EQ(a.Color, a.Profile->ToSRGB(green));
  EXPECT_NE(a.Color, green);
  // Back and forth between two monitors' profiles: no profile is read again.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(converter.Convert(green, i % 2 ? srgb : adobe).Profile,
              i % 2 ? s.Profile : a.Profile);
  }
  EXPECT_EQ(converter.ProfilesRead(), 2);

  const std::vector<unsigned char> junk = {'n', 'o', 'p', 'e'};
  const TScreenConversion bad = converter.Convert(green, junk);
  EXPECT_EQ(bad.State, TProfileState::psUnreadable);
  EXPECT_EQ(bad.Color, green);
  EXPECT_EQ(bad.Problem, "not an ICC profile");
  EXPECT_TRUE(bad.FirstProblem);
  EXPECT_FALSE(converter.Convert(green, junk).FirstProblem);
  converter.Convert(green, adobe);
  EXPECT_FALSE(converter.Convert(green, junk).FirstProblem);
}
