/*
 * Simulates protan, deutan and tritan color vision on colors in linear sRGB. Fixed matrices are
 * built at compile time: linear sRGB to cone responses, Viénot projections that replace the
 * missing cone's response for protan and deutan, and a pair of Brettel half-plane projections with
 * a side test for tritan. Severities strictly between 0 and 1 blend neighbouring rows of the
 * Machado table; 1 and above use the projections; 0, negatives and NaN leave the color as it is.
 * SimulateDeficiency wraps the linear path in the 8-bit conversions of ColorSpaces.
 */
#include "color/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace hueglass {

namespace {

// TMatrix3's M starts zero-initialized, which the += accumulation relies on. Each result entry is
// row i of a times column j of b, so b applies first to a vector.
constexpr TMatrix3 Multiply(const TMatrix3& a, const TMatrix3& b) {
  TMatrix3 m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m.M[i][j] += a.M[i][k] * b.M[k][j];
  return m;
}

constexpr TVec3 Times(const TMatrix3& m, const TVec3& v) {
  return {m.M[0][0] * v.X + m.M[0][1] * v.Y + m.M[0][2] * v.Z,
          m.M[1][0] * v.X + m.M[1][1] * v.Y + m.M[1][2] * v.Z,
          m.M[2][0] * v.X + m.M[2][1] * v.Y + m.M[2][2] * v.Z};
}

constexpr TVec3 Cross(const TVec3& a, const TVec3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

constexpr double Dot(const TVec3& a, const TVec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// Reads a TVec3 by a cone index; any index other than 0 or 1 gives Z.
constexpr double At(const TVec3& v, int i) { return i == 0 ? v.X : i == 1 ? v.Y : v.Z; }

// The adjugate over the determinant, the same cofactor scheme as in ColorSpaces.
constexpr TMatrix3 Inverse(const TMatrix3& a) {
  const auto& m = a.M;
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  return {{{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
            (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
           {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
           {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}}};
}

constexpr TMatrix3 Transposed(const TMatrix3& a) {
  TMatrix3 t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.M[i][j] = a.M[j][i];
  return t;
}

// The missing cone's index: protan is L (0), deutan M (1), tritan S (2). It also selects the block
// of kMachado, which is in that order.
constexpr int Missing(TDeficiency d) {
  return d == TDeficiency::dfProtan ? 0 : d == TDeficiency::dfDeutan ? 1 : 2;
}

// Identity but for the missing cone's row, which puts the point on the plane through black
// with this normal, moving it along the missing cone's axis only.
constexpr TMatrix3 OntoPlane(const TVec3& normal, int missing) {
  // n · x = 0 solved for the missing component: x[missing] = -(sum of n[j] x[j] for j ≠ missing) /
  // n[missing]. The normal's missing component must be nonzero.
  TMatrix3 p{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const double n = At(normal, missing);
  for (int j = 0; j < 3; ++j) p.M[missing][j] = j == missing ? 0.0 : -At(normal, j) / n;
  return p;
}

// Linear sRGB to XYZ as CSS Color 4 gives it (the matrix ColorSpaces converts with).
constexpr TMatrix3 kXYZFromLinearSRGB{
    {{506752.0 / 1228815.0, 87881.0 / 245763.0, 12673.0 / 70218.0},
     {87098.0 / 409605.0, 175762.0 / 245763.0, 12673.0 / 175545.0},
     {7918.0 / 409605.0, 87881.0 / 737289.0, 1001167.0 / 1053270.0}}};
// Smith and Pokorny's cone fundamentals from XYZ, as Viénot, Brettel and Mollon 1999 give
// them. The scale of each row does not matter to a projection along one cone axis.
constexpr TMatrix3 kLMSFromXYZ{
    {{0.15514, 0.54312, -0.03286}, {-0.15514, 0.45684, 0.03286}, {0.0, 0.0, 0.00801}}};
// Linear sRGB goes to XYZ first and then to cone responses.
constexpr TMatrix3 kLMSFromRGB = Multiply(kLMSFromXYZ, kXYZFromLinearSRGB);
constexpr TMatrix3 kRGBFromLMS = Inverse(kLMSFromRGB);

// The monochromatic stimuli of Brettel 1997's tritan half-planes, CIE 1931 2 degree XYZ.
constexpr TVec3 kXYZ485{0.05795, 0.16930, 0.61620};
constexpr TVec3 kXYZ660{0.16490, 0.06100, 0.0};

// Black is the origin, so the cross product of white's and blue's cone responses is normal to the
// plane through all three. OntoPlane leaves every point of that plane unchanged, grays and blue
// included.
constexpr TVec3 DichromatNormal(const TMatrix3& lmsFromRGB) {
  return Cross(Times(lmsFromRGB, {1, 1, 1}), Times(lmsFromRGB, {0, 0, 1}));
}

// Converts to LMS, applies the LMS map and converts back, so that the result works directly on
// linear RGB.
constexpr TMatrix3 InRGB(const TMatrix3& lmsMap) {
  return Multiply(kRGBFromLMS, Multiply(lmsMap, kLMSFromRGB));
}

constexpr TMatrix3 kVienotProtan = InRGB(OntoPlane(DichromatNormal(kLMSFromRGB), 0));
constexpr TMatrix3 kVienotDeutan = InRGB(OntoPlane(DichromatNormal(kLMSFromRGB), 1));

// The neutral axis is the RGB white (Viénot 1999's choice rather than Brettel's equal-energy
// white), so that every gray lies on both half-planes and is left as it is.
constexpr TBrettelTritan MakeBrettelTritan() {
  // White's cone response, shared by both half-planes, so that grays are fixed points of either
  // projection.
  const TVec3 white = Times(kLMSFromRGB, {1, 1, 1});
  TVec3 wing1 = Times(kLMSFromXYZ, kXYZ485), wing2 = Times(kLMSFromXYZ, kXYZ660);
  const TVec3 separation = Cross(white, {0, 0, 1});
  // The separation plane contains white and the S axis. After the swap, wing1 is whichever
  // stimulus lies on its positive side, so OnPositive projects onto wing1's half-plane.
  if (Dot(separation, wing1) < 0) {
    const TVec3 t = wing1;
    wing1 = wing2;
    wing2 = t;
  }
  // The side test on LMS, dot(lms, n), is dot(rgb, transposed(lmsFromRGB) n) in RGB.
  return {InRGB(OntoPlane(Cross(white, wing1), 2)), InRGB(OntoPlane(Cross(white, wing2), 2)),
          Times(Transposed(kLMSFromRGB), separation)};
}
constexpr TBrettelTritan kBrettelTritan = MakeBrettelTritan();

// Machado, Oliveira and Fernandes 2009, their table of matrices for linear RGB, severities
// 0, 0.1, ..., 1.
// clang-format off
constexpr double kMachado[3][11][3][3] = {
    {{{1.000000, 0.000000, -0.000000}, {0.000000, 1.000000, 0.000000}, {-0.000000, -0.000000, 1.000000}},
     {{0.856167, 0.182038, -0.038205}, {0.029342, 0.955115, 0.015544}, {-0.002880, -0.001563, 1.004443}},
     {{0.734766, 0.334872, -0.069637}, {0.051840, 0.919198, 0.028963}, {-0.004928, -0.004209, 1.009137}},
     {{0.630323, 0.465641, -0.095964}, {0.069181, 0.890046, 0.040773}, {-0.006308, -0.007724, 1.014032}},
     {{0.539009, 0.579343, -0.118352}, {0.082546, 0.866121, 0.051332}, {-0.007136, -0.011959, 1.019095}},
     {{0.458064, 0.679578, -0.137642}, {0.092785, 0.846313, 0.060902}, {-0.007494, -0.016807, 1.024301}},
     {{0.385450, 0.769005, -0.154455}, {0.100526, 0.829802, 0.069673}, {-0.007442, -0.022190, 1.029632}},
     {{0.319627, 0.849633, -0.169261}, {0.106241, 0.815969, 0.077790}, {-0.007025, -0.028051, 1.035076}},
     {{0.259411, 0.923008, -0.182420}, {0.110296, 0.804340, 0.085364}, {-0.006276, -0.034346, 1.040622}},
     {{0.203876, 0.990338, -0.194214}, {0.112975, 0.794542, 0.092483}, {-0.005222, -0.041043, 1.046265}},
     {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{1.000000, 0.000000, -0.000000}, {0.000000, 1.000000, 0.000000}, {-0.000000, -0.000000, 1.000000}},
     {{0.866435, 0.177704, -0.044139}, {0.049567, 0.939063, 0.011370}, {-0.003453, 0.007233, 0.996220}},
     {{0.760729, 0.319078, -0.079807}, {0.090568, 0.889315, 0.020117}, {-0.006027, 0.013325, 0.992702}},
     {{0.675425, 0.433850, -0.109275}, {0.125303, 0.847755, 0.026942}, {-0.007950, 0.018572, 0.989378}},
     {{0.605511, 0.528560, -0.134071}, {0.155318, 0.812366, 0.032316}, {-0.009376, 0.023176, 0.986200}},
     {{0.547494, 0.607765, -0.155259}, {0.181692, 0.781742, 0.036566}, {-0.010410, 0.027275, 0.983136}},
     {{0.498864, 0.674741, -0.173604}, {0.205199, 0.754872, 0.039929}, {-0.011131, 0.030969, 0.980162}},
     {{0.457771, 0.731899, -0.189670}, {0.226409, 0.731012, 0.042579}, {-0.011595, 0.034333, 0.977261}},
     {{0.422823, 0.781057, -0.203881}, {0.245752, 0.709602, 0.044646}, {-0.011843, 0.037423, 0.974421}},
     {{0.392952, 0.823610, -0.216562}, {0.263559, 0.690210, 0.046232}, {-0.011910, 0.040281, 0.971630}},
     {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.000000, 0.000000, -0.000000}, {0.000000, 1.000000, 0.000000}, {-0.000000, -0.000000, 1.000000}},
     {{0.926670, 0.092514, -0.019184}, {0.021191, 0.964503, 0.014306}, {0.008437, 0.054813, 0.936750}},
     {{0.895720, 0.133330, -0.029050}, {0.029997, 0.945400, 0.024603}, {0.013027, 0.104707, 0.882266}},
     {{0.905871, 0.127791, -0.033662}, {0.026856, 0.941251, 0.031893}, {0.013410, 0.148296, 0.838294}},
     {{0.948035, 0.089490, -0.037526}, {0.014364, 0.946792, 0.038844}, {0.010853, 0.193991, 0.795156}},
     {{1.017277, 0.027029, -0.044306}, {-0.006113, 0.958479, 0.047634}, {0.006379, 0.248708, 0.744913}},
     {{1.104996, -0.046633, -0.058363}, {-0.032137, 0.971635, 0.060503}, {0.001336, 0.317922, 0.680742}},
     {{1.193214, -0.109812, -0.083402}, {-0.058496, 0.979410, 0.079086}, {-0.002346, 0.403492, 0.598854}},
     {{1.257728, -0.139648, -0.118081}, {-0.078003, 0.975409, 0.102594}, {-0.003316, 0.501214, 0.502102}},
     {{1.278864, -0.125333, -0.153531}, {-0.084748, 0.957674, 0.127074}, {-0.000989, 0.601151, 0.399838}},
     {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};
// clang-format on

}  // namespace

TVec3 Apply(const TMatrix3& m, const TVec3& v) { return Times(m, v); }

TMatrix3 LMSFromLinearSRGB() { return kLMSFromRGB; }

// This builds the same projection as the Viénot constants, but from any given matrix, and returns
// the missing cone's row.
TVec3 DichromatPlane(const TMatrix3& lmsFromRGB, TDeficiency deficiency) {
  const int missing = Missing(deficiency);
  const TMatrix3 p = OntoPlane(DichromatNormal(lmsFromRGB), missing);
  return {p.M[missing][0], p.M[missing][1], p.M[missing][2]};
}

TMatrix3 VienotMatrix(TDeficiency deficiency) {
  // Any value other than deutan gives the protan matrix; the linear simulation never calls this
  // for tritan.
  return deficiency == TDeficiency::dfDeutan ? kVienotDeutan : kVienotProtan;
}

TBrettelTritan BrettelTritan() { return kBrettelTritan; }

TMatrix3 MachadoMatrix(TDeficiency deficiency, double severity) {
  // NaN and negatives become 0, and values above 1 become 1.
  const double s = std::isnan(severity) ? 0.0 : severity < 0 ? 0.0 : severity > 1 ? 1.0 : severity;
  const auto& table = kMachado[Missing(deficiency)];
  // low is capped at 9 so that low + 1 stays within the 11 rows. Example: s = 0.37 gives low 3 and
  // t ≈ 0.7, blending 0.3 of row 3 with 0.7 of row 4. At s = 1, low is 9 and t = 1, which gives
  // row 10 exactly.
  const int low = std::min(9, static_cast<int>(std::floor(s * 10.0)));
  const double t = s * 10.0 - low;
  TMatrix3 m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.M[i][j] = (1.0 - t) * table[low][i][j] + t * table[low + 1][i][j];
  return m;
}

TVec3 SimulateDeficiencyLinear(const TVec3& rgb, TDeficiency deficiency, double severity) {
  // The checks run in order: no change, then Machado strictly below 1, then at 1 and above the
  // projections, Viénot for protan and deutan and Brettel for tritan.
  if (std::isnan(severity) || severity <= 0) return rgb;
  if (severity < 1) return Times(MachadoMatrix(deficiency, severity), rgb);
  if (deficiency != TDeficiency::dfTritan) return Times(VienotMatrix(deficiency), rgb);
  // A gray's cone response is a multiple of white, so its dot with Separation is 0. The >=
  // therefore sends grays to OnPositive, which leaves them unchanged.
  return Times(Dot(rgb, kBrettelTritan.Separation) >= 0 ? kBrettelTritan.OnPositive
                                                        : kBrettelTritan.OnNegative,
               rgb);
}

TRGB8 SimulateDeficiency(const TRGB8& c, TDeficiency deficiency, double severity) {
  // With no simulation to apply, the input is returned without the trip through linear light.
  if (std::isnan(severity) || severity <= 0) return c;
  return RGB8FromLinearSRGB(SimulateDeficiencyLinear(LinearSRGB(c), deficiency, severity));
}

}  // namespace hueglass
