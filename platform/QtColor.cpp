#include "platform/QtColor.h"

namespace hueglass {

QColor ToQColor(TColor c) {
  const auto v = static_cast<std::uint32_t>(ResolveColor(c));
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c) {
  return static_cast<TColor>((c.red() & 0xFF) | ((c.green() & 0xFF) << 8) |
                             ((c.blue() & 0xFF) << 16));
}

}  // namespace hueglass
