// TColor ($00BBGGRR, negative = system color) to and from QColor, and as text.
#pragma once

#include <QColor>
#include <QString>

#include "color/GIMPColor.h"

namespace hueglass {

// Resolves a system color first.
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// HexText and CSSText (color/ColorText.h) as a QString, a system color resolved first.
QString HexQText(TColor c);
QString CSSQText(TColor c);

}  // namespace hueglass
