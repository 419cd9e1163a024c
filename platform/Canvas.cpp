#include "platform/Canvas.h"

#include <QColor>
#include <QPainter>

namespace hueglass {

// Four filled lines rather than a pen: a filled rectangle's edges land on the same device
// pixels as the fill of a rectangle beside it at any scale (1.25, 1.5, 2), where a cosmetic
// pen's line falls one device pixel inside the right and bottom edges.
void FrameRect(QPainter& painter, int l, int t, int r, int b, const QColor& color) {
  if (r <= l || b <= t) return;
  if (r - l < 2 || b - t < 2) {
    painter.fillRect(l, t, r - l, b - t, color);
    return;
  }
  painter.fillRect(l, t, r - l, 1, color);
  painter.fillRect(l, b - 1, r - l, 1, color);
  painter.fillRect(l, t + 1, 1, b - t - 2, color);
  painter.fillRect(r - 1, t + 1, 1, b - t - 2, color);
}

QFont ClassicFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

}  // namespace hueglass
