// Windows always has its desktop to pick from.
#include "PickDisplay.h"

namespace hueglass {

bool DisplayReachable() { return true; }

}  // namespace hueglass
