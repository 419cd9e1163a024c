// The color-vision deficiency models against their papers: Viénot, Brettel and Mollon 1999
// (its own cone matrix and plane coefficients), Brettel, Viénot and Mollon 1997 (the anchors
// its half-planes keep), and Machado, Oliveira and Fernandes 2009 (its table; the colors
// below as python3-colorspacious's implementation of it gives them).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "color/ColorNotations.h"
#include "color/ColorVision.h"

using namespace hueglass;

namespace {

std::string Hex(const TRGB8& c) { return Notations(c).Hex; }

TRGB8 FromHex(const char* hex) {
  const unsigned long v = std::stoul(hex + 1, nullptr, 16);
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
          static_cast<int>(v & 0xFF)};
}

void ExpectSame(const TVec3& got, const TVec3& want, double tolerance) {
  EXPECT_NEAR(got.X, want.X, tolerance);
  EXPECT_NEAR(got.Y, want.Y, tolerance);
  EXPECT_NEAR(got.Z, want.Z, tolerance);
}

// The paper's own RGB (its monitor's, 0..1) to LMS and the planes it derives from it:
// L = 2.02344 M - 2.52581 S for protanopes, M = 0.494207 L + 1.24827 S for deuteranopes.
TEST(ColorVision, VienotPlaneFromThePapersOwnMatrix) {
  const TMatrix3 paper{
      {{17.8824, 43.5161, 4.11935}, {3.45565, 27.1554, 3.86714}, {0.0299566, 0.184309, 1.46709}}};
  const TVec3 protan = DichromatPlane(paper, TDeficiency::dfProtan);
  ExpectSame(protan, {0, 2.02344, -2.52581}, 5e-6);
  const TVec3 deutan = DichromatPlane(paper, TDeficiency::dfDeutan);
  ExpectSame(deutan, {0.494207, 0, 1.24827}, 5e-6);
}

// In linear sRGB: a projection along one cone axis onto the plane through black, white and
// blue (which holds yellow too), so those colors are kept and the rest loses one dimension.
TEST(ColorVision, VienotKeepsItsAnchorsAndProjects) {
  for (TDeficiency d : {TDeficiency::dfProtan, TDeficiency::dfDeutan}) {
    SCOPED_TRACE(static_cast<int>(d));
    const TMatrix3 m = VienotMatrix(d);
    for (const TVec3& anchor :
         {TVec3{1, 1, 1}, TVec3{0, 0, 1}, TVec3{1, 1, 0}, TVec3{0.2, 0.2, 0.2}, TVec3{}})
      ExpectSame(Apply(m, anchor), anchor, 1e-12);
    // Red and green give the same R and G: a protanope or deuteranope tells them by
    // lightness only.
    EXPECT_NEAR(m.M[0][0], m.M[1][0], 1e-12);
    EXPECT_NEAR(m.M[0][1], m.M[1][1], 1e-12);
    // Once projected, a color stays where it is.
    const TVec3 once = Apply(m, {0.8, 0.1, 0.3});
    ExpectSame(Apply(m, once), once, 1e-12);
  }
  // The matrices, from Smith and Pokorny's fundamentals and CSS Color 4's sRGB matrix.
  const TMatrix3 p = VienotMatrix(TDeficiency::dfProtan), d = VienotMatrix(TDeficiency::dfDeutan);
  EXPECT_NEAR(p.M[0][0], 0.108873, 5e-7);
  EXPECT_NEAR(p.M[2][0], 0.004470, 5e-7);
  EXPECT_NEAR(d.M[0][0], 0.290268, 5e-7);
  EXPECT_NEAR(d.M[2][0], -0.021965, 5e-7);
}

// Brettel 1997: white and the 485 nm and 660 nm stimuli (CIE 1931 XYZ) are kept, each by
// the half-plane on its side of the separation.
TEST(ColorVision, BrettelTritanKeepsItsAnchors) {
  const TBrettelTritan t = BrettelTritan();
  const TMatrix3 lms = LMSFromLinearSRGB();
  // XYZ to linear sRGB through the cone matrix's inverse: what the wings are in RGB.
  auto rgbOf = [&](const TVec3& xyz) {
    const TMatrix3 fromXYZ{
        {{0.15514, 0.54312, -0.03286}, {-0.15514, 0.45684, 0.03286}, {0.0, 0.0, 0.00801}}};
    const TVec3 target = Apply(fromXYZ, xyz);
    // Solve lms * rgb = target by Cramer's rule.
    const auto& m = lms.M;
    auto det = [](const double(&a)[3][3]) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
             a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double whole = det(m);
    double out[3];
    for (int col = 0; col < 3; ++col) {
      double a[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          a[i][j] = j == col ? (i == 0 ? target.X : i == 1 ? target.Y : target.Z) : m[i][j];
      out[col] = det(a) / whole;
    }
    return TVec3{out[0], out[1], out[2]};
  };
  const TVec3 nm485 = rgbOf({0.05795, 0.16930, 0.61620}), nm660 = rgbOf({0.16490, 0.06100, 0});
  auto side = [&](const TVec3& v) {
    return v.X * t.Separation.X + v.Y * t.Separation.Y + v.Z * t.Separation.Z;
  };
  EXPECT_LT(side(nm485), 0);
  EXPECT_GT(side(nm660), 0);
  ExpectSame(Apply(t.OnNegative, nm485), nm485, 1e-12);
  ExpectSame(Apply(t.OnPositive, nm660), nm660, 1e-12);
  for (const TMatrix3* m : {&t.OnPositive, &t.OnNegative})
    ExpectSame(Apply(*m, {1, 1, 1}), {1, 1, 1}, 1e-12);
  ExpectSame(SimulateDeficiencyLinear(nm485, TDeficiency::dfTritan, 1), nm485, 1e-12);
  ExpectSame(SimulateDeficiencyLinear(nm660, TDeficiency::dfTritan, 1), nm660, 1e-12);
}

// Machado 2009's table (its web page's matrices): tenths as tabulated, between them linear.
TEST(ColorVision, MachadoTableAndInterpolation) {
  const TMatrix3 d50 = MachadoMatrix(TDeficiency::dfDeutan, 0.5);
  const double want50[3][3] = {{0.547494, 0.607765, -0.155259},
                               {0.181692, 0.781742, 0.036566},
                               {-0.010410, 0.027275, 0.983136}};
  const double want60[3][3] = {{0.498864, 0.674741, -0.173604},
                               {0.205199, 0.754872, 0.039929},
                               {-0.011131, 0.030969, 0.980162}};
  const TMatrix3 d531 = MachadoMatrix(TDeficiency::dfDeutan, 0.531);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_DOUBLE_EQ(d50.M[i][j], want50[i][j]);
      EXPECT_NEAR(d531.M[i][j], 0.31 * want60[i][j] + 0.69 * want50[i][j], 1e-12);
    }
  EXPECT_DOUBLE_EQ(MachadoMatrix(TDeficiency::dfProtan, 1).M[0][0], 0.152286);
  EXPECT_DOUBLE_EQ(MachadoMatrix(TDeficiency::dfTritan, 0.1).M[2][1], 0.054813);
  EXPECT_DOUBLE_EQ(MachadoMatrix(TDeficiency::dfTritan, 0).M[1][1], 1.0);
}

// Colors as seen: below 1 from colorspacious's Machado 2009 ("sRGB1+CVD"), at 1 from the
// dichromat models (checked against a separate implementation of the two papers).
TEST(ColorVision, SimulatedColors) {
  struct {
    const char* Color;
    double Severity;
    const char* Want[3];  // protan, deutan, tritan
  } rows[] = {
      {"#FF0000", 0.3, {"#D04A00", "#D66300", "#F42E1F"}},
      {"#FF0000", 0.55, {"#AE5800", "#BF7A00", "#FF000D"}},
      {"#FF0000", 0.95, {"#755F00", "#A68E00", "#FF0006"}},
      {"#00FF00", 0.9, {"#FEE600", "#EAD839", "#00FACC"}},
      {"#0000FF", 0.55, {"#0048FF", "#0037FD", "#0042DC"}},
      {"#FF8000", 0.3, {"#DE8C00", "#E39700", "#F7843C"}},
      {"#3366CC", 0.95, {"#2871D0", "#0064CA", "#007D95"}},
      {"#7F3FBF", 0.55, {"#3F57C1", "#4459BD", "#7B4CA7"}},
      {"#20B2AA", 0.9, {"#A3A8AA", "#929BAB", "#00B7AF"}},
      {"#FFD700", 0.3, {"#F9D600", "#FCDA0F", "#FED55F"}},
      {"#FF0000", 1, {"#5D5D0E", "#939300", "#FF004E"}},
      {"#00FF00", 1, {"#F2F200", "#DBDB29", "#7CEAFF"}},
      {"#0000FF", 1, {"#0000FF", "#0000FF", "#006087"}},
      {"#FF8000", 1, {"#95950B", "#B2B200", "#FF758A"}},
      {"#3366CC", 1, {"#6262CC", "#5B5BCC", "#007691"}},
      {"#20B2AA", 1, {"#A9A9AA", "#9999AC", "#3EACCB"}},
      {"#FFD700", 1, {"#DCDC05", "#E4E400", "#FFC9D0"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.Color) + " at " + std::to_string(r.Severity));
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(Hex(SimulateDeficiency(FromHex(r.Color), kDeficiencies[d], r.Severity)), r.Want[d]);
  }
}

TEST(ColorVision, GraysAndSeverityZeroAreUnchanged) {
  for (TDeficiency d : kDeficiencies)
    for (int step = 0; step <= 100; ++step)
      for (int v = 0; v <= 255; ++v) {
        const TRGB8 gray{v, v, v};
        ASSERT_EQ(SimulateDeficiency(gray, d, step / 100.0), gray)
            << v << " at " << step << "% of " << static_cast<int>(d);
      }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (TDeficiency d : kDeficiencies)
    for (const TRGB8& c : {TRGB8{255, 0, 0}, TRGB8{12, 200, 99}, TRGB8{1, 2, 3}}) {
      EXPECT_EQ(SimulateDeficiency(c, d, 0), c);
      EXPECT_EQ(SimulateDeficiency(c, d, -3), c);
      EXPECT_EQ(SimulateDeficiency(c, d, nan), c);
      EXPECT_EQ(SimulateDeficiency(c, d, 7), SimulateDeficiency(c, d, 1));
    }
}

}  // namespace
