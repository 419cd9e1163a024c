// Reading what a widget painted: render it offscreen and read pixels as TColor.
#pragma once

#include <QImage>
#include <QWidget>

#include "color/ColorTypes.h"

namespace hueglass::test {

inline TColor PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

// What the widget paints now, at one device pixel per pixel.
inline QImage Render(QWidget* widget) { return widget->grab().toImage(); }

}  // namespace hueglass::test
