/*
 * Places windows inside an area axis by axis. The common step clamps a start so that a span fits;
 * the pointer and owner placements try the side after, then the side before, and fall back to that
 * clamp.
 */
#include "ui/widgets/Placement.h"

#include <algorithm>

namespace hueglass {

namespace {

// One axis of FitInside: [start, start + length) into [areaStart, areaStart + areaLength).
int FitAxis(int start, int length, int areaStart, int areaLength) {
  const int last = areaStart + areaLength - length;  // the rightmost start that fits
  // When the length exceeds the area, last falls below areaStart, and the max keeps the start at
  // areaStart. Example: area 0 to 100, length 30, start 90 gives last 70 and a result of 70.
  return std::max(areaStart, std::min(start, last));
}

// One axis of PlaceBeside.
int BesideAxis(int pointer, int length, int screenStart, int screenLength, int gap) {
  const int after = pointer + gap;
  const int before = pointer - gap - length;
  // The side after the pointer wins whenever it fits. If neither side fits, the window is clamped
  // starting from the after position.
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

QRect PlaceBesideWindow(const QRect& owner, QSize size, QSize minimum, const QRect& area, int gap) {
  // The size is first bounded by the area, so a window larger than the area is treated as
  // area-sized.
  const QSize whole = size.boundedTo(area.size());
  const int w = whole.width(), h = whole.height();
  const int right = area.x() + area.width() - (owner.x() + owner.width() + gap);
  const int left = owner.x() - gap - area.x();
  const int below = area.y() + area.height() - (owner.y() + owner.height() + gap);
  const int above = owner.y() - gap - area.y();
  const int besideY = FitAxis(owner.y(), h, area.y(), area.height());
  const int underX = FitAxis(owner.x(), w, area.x(), area.width());
  const auto atRight = [&](int width) {
    return QRect(owner.x() + owner.width() + gap, besideY, width, h);
  };
  const auto atLeft = [&](int width) { return QRect(owner.x() - gap - width, besideY, width, h); };
  const auto atBottom = [&](int height) {
    return QRect(underX, owner.y() + owner.height() + gap, w, height);
  };
  const auto atTop = [&](int height) { return QRect(underX, owner.y() - gap - height, w, height); };
  // Full size is preferred in this order: right, left, below, above.
  if (right >= w) return atRight(w);
  if (left >= w) return atLeft(w);
  if (below >= h) return atBottom(h);
  if (above >= h) return atTop(h);
  // Squeezed beside it rather than over it.
  const int side = std::max(right, left);
  // Ties go to the right, and below for the vertical case. Example: right 200, left 150, minimum
  // width 120 puts the window on the right, 200 wide.
  if (side >= minimum.width()) return right >= left ? atRight(side) : atLeft(side);
  const int tier = std::max(below, above);
  if (tier >= minimum.height()) return below >= above ? atBottom(tier) : atTop(tier);
  // When no side is wide enough, the window is set against the area's right edge at the owner's
  // height and clamped inside, where it may cover the owner.
  const QRect far(area.x() + area.width() - w, besideY, w, h);
  return {FitInside(far, area), whole};
}

}  // namespace hueglass
