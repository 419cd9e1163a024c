// A color as people with a color-vision deficiency see it. Complete dichromacy (severity 1):
// Viénot, Brettel and Mollon 1999 for protanopia and deuteranopia (one plane through black,
// white and the blue primary in cone space), Brettel, Viénot and Mollon 1997 for tritanopia
// (two half-planes through white and the 485 nm and 660 nm stimuli). Below 1: the matrices
// of Machado, Oliveira and Fernandes 2009, interpolated between the severities they tabulate
// (0, 0.1, ..., 1). All in linear sRGB; cone responses from XYZ as Smith and Pokorny give
// them (the form both Viénot papers use).
#pragma once

#include "color/ColorSpaces.h"

namespace hueglass {

enum class TDeficiency { dfProtan, dfDeutan, dfTritan };
inline constexpr TDeficiency kDeficiencies[] = {TDeficiency::dfProtan, TDeficiency::dfDeutan,
                                                TDeficiency::dfTritan};

struct TMatrix3 {
  double M[3][3] = {};
};
TVec3 Apply(const TMatrix3& m, const TVec3& v);

// `c` as seen with the deficiency at `severity` (0 ... 1, clipped; NaN is 0): each channel
// clipped to 0 ... 1 in linear light and rounded to the nearest 8-bit step. Grays, and any
// color at severity 0, come back unchanged.
TRGB8 SimulateDeficiency(const TRGB8& c, TDeficiency deficiency, double severity);
TVec3 SimulateDeficiencyLinear(const TVec3& rgb, TDeficiency deficiency, double severity);

// The parts, for their tests.
// Linear sRGB (CSS Color 4's matrix) to Smith and Pokorny's L, M, S.
TMatrix3 LMSFromLinearSRGB();
// The dichromat's plane through black, white (1, 1, 1) and blue (0, 0, 1) of the RGB space
// that `lmsFromRGB` converts from, as the missing cone's response from the two others: for
// protanopia L = k[1] M + k[2] S, for deuteranopia M = k[0] L + k[2] S (k[missing] is 0).
TVec3 DichromatPlane(const TMatrix3& lmsFromRGB, TDeficiency deficiency);
// Viénot 1999 in linear sRGB (protanopia, deuteranopia).
TMatrix3 VienotMatrix(TDeficiency deficiency);
// Brettel 1997 for tritanopia in linear sRGB: OnPositive for a color whose dot product with
// Separation is at least 0 (the 660 nm side), else OnNegative (the 485 nm side).
struct TBrettelTritan {
  TMatrix3 OnPositive, OnNegative;
  TVec3 Separation;
};
TBrettelTritan BrettelTritan();
// Machado 2009's table at `severity`, interpolated linearly between its tenths.
TMatrix3 MachadoMatrix(TDeficiency deficiency, double severity);

}  // namespace hueglass
