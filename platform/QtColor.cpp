/*
 * Converts TColor to QColor and to text, resolving a system color through ResolveColor before its
 * channels or text are taken.
 */
#include "platform/QtColor.h"

#include "color/ColorText.h"

namespace hueglass {

QColor ToQColor(TColor c) {
  const TColor rgb = ResolveColor(c);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

// Alpha is dropped: only red, green and blue reach RGBColor.
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

QString HexQText(TColor c) { return QString::fromStdString(HexText(ResolveColor(c))); }

QString CSSQText(TColor c) { return QString::fromStdString(CSSText(ResolveColor(c))); }

}  // namespace hueglass
