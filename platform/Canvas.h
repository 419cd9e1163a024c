// Drawing and lettering the way every window of the program does it.
#pragma once

#include <QFont>

class QColor;
class QPainter;

namespace hueglass {

// A one-pixel frame on (l, t, r, b), right and bottom exclusive, on whole device pixels at
// any scale. A rectangle thinner than two pixels is all border, so it is filled; an empty one
// draws nothing.
void FrameRect(QPainter& painter, int l, int t, int r, int b, const QColor& color);

// The classic dialog font: Tahoma at 11 pixels (fontconfig's fallback where it is missing).
QFont ClassicFont();

}  // namespace hueglass
