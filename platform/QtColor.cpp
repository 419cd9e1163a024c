#include "platform/QtColor.h"

namespace hueglass {

QColor ToQColor(TColor c) {
  const TColor rgb = ResolveColor(c);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor FromQColor(const QColor& c) {
  return RGBColor(c.red(), c.green(), c.blue());
}

}  // namespace hueglass
