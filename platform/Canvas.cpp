#include "platform/Canvas.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace hueglass {

void FrameRect(QPainter& painter, int l, int t, int r, int b, const QColor& color) {
  if (r <= l || b <= t) return;
  if (r - l < 2 || b - t < 2) {
    painter.fillRect(l, t, r - l, b - t, color);
    return;
  }
  painter.setPen(QPen(color, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(l, t, r - l - 1, b - t - 1);
}

QFont ClassicFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

}  // namespace hueglass
