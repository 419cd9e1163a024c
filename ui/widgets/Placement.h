// Where a window goes on the screen: plain rectangle arithmetic, tested without a window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace hueglass {

// The top-left corner that keeps `window` where it is when it lies inside `area`, and
// otherwise moves it the least to lie inside; a window larger than `area` keeps to its
// top-left corner.
QPoint FitInside(const QRect& window, const QRect& area);

// The top-left corner of a `size` box beside `pointer`, `gap` pixels away from it on both
// axes: right of and below the pointer where it fits in `screen`, else left or above.
// Where one axis has room on neither side, the box is kept inside the screen on it (and
// still clear of the pointer on the other axis).
QPoint PlaceBeside(QPoint pointer, QSize size, const QRect& screen, int gap);

// Where a `size` window goes beside `owner`, `gap` pixels away, wholly inside `area`: right of
// it, else left, else below, else above, where it fits whole; else on the side with the most
// room, made narrower (or lower) down to `minimum`; only where even that is too small does it
// overlap `owner`, kept inside `area` at the right. Never larger than `area`.
QRect PlaceBesideWindow(const QRect& owner, QSize size, QSize minimum, const QRect& area, int gap);

}  // namespace hueglass
