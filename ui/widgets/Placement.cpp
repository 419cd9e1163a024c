#include "ui/widgets/Placement.h"

#include <algorithm>

namespace hueglass {

namespace {

// One axis of FitInside: [start, start + length) into [areaStart, areaStart + areaLength).
int FitAxis(int start, int length, int areaStart, int areaLength) {
  const int last = areaStart + areaLength - length;  // the rightmost start that fits
  return std::max(areaStart, std::min(start, last));
}

// One axis of PlaceBeside.
int BesideAxis(int pointer, int length, int screenStart, int screenLength, int gap) {
  const int after = pointer + gap;
  const int before = pointer - gap - length;
  if (after + length <= screenStart + screenLength) return after;
  if (before >= screenStart) return before;
  return FitAxis(after, length, screenStart, screenLength);
}

}  // namespace

QPoint FitInside(const QRect& window, const QRect& area) {
  return {FitAxis(window.x(), window.width(), area.x(), area.width()),
          FitAxis(window.y(), window.height(), area.y(), area.height())};
}

QPoint PlaceBeside(QPoint pointer, QSize size, const QRect& screen, int gap) {
  return {BesideAxis(pointer.x(), size.width(), screen.x(), screen.width(), gap),
          BesideAxis(pointer.y(), size.height(), screen.y(), screen.height(), gap)};
}

}  // namespace hueglass
