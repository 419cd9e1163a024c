// Windows always has its desktop: nothing to probe (DISPLAY, set under wine, means nothing
// to the program there).
#include "platform/DisplayProbe.h"

namespace hueglass {

struct TDisplayProbe::TConnection {};

TDisplayProbe::TDisplayProbe() = default;
TDisplayProbe::~TDisplayProbe() = default;

TDisplayProblem TDisplayProbe::Check(int, const char* const*) { return TDisplayProblem::dpNone; }

void TDisplayProbe::Release() {}

}  // namespace hueglass
