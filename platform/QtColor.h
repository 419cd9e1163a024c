// TColor ($00BBGGRR, negative = system color) to and from QColor.
#pragma once

#include <QColor>

#include "color/GIMPColor.h"

namespace hueglass {

// Resolves a system color first.
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

}  // namespace hueglass
