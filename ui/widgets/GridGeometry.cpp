/*
 * Maps between cells and viewport pixels for a grid scrolled by whole rows: x is the column times
 * the width, and y is the row's offset from TopRow times the height, so rows above TopRow fall at
 * negative y.
 */
#include "ui/widgets/GridGeometry.h"

#include <algorithm>

namespace hueglass {

namespace {

// Floor division: points left of or above the origin must not round into cell 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

QRect CellRect(const TGridGeometry& g, int col, int row) {
  return QRect(col * g.ColWidth, (row - g.TopRow) * g.RowHeight, g.ColWidth, g.RowHeight);
}

QPoint CellAt(const TGridGeometry& g, QPoint p) {
  if (g.ColWidth <= 0 || g.RowHeight <= 0) return {-1, -1};
  const int col = FloorDiv(p.x(), g.ColWidth);
  const int row = FloorDiv(p.y(), g.RowHeight) + g.TopRow;
  // A point above the viewport is refused, even though floor division would find a row above
  // TopRow for it.
  if (p.y() < 0 || col < 0 || col >= g.ColCount || row >= g.RowCount) return {-1, -1};
  return {col, row};
}

TCellRange CellsMeeting(const TGridGeometry& g, const QRect& area) {
  TCellRange r;
  if (area.isEmpty() || g.ColWidth <= 0 || g.RowHeight <= 0) return r;
  r.FirstCol = std::max(0, FloorDiv(area.left(), g.ColWidth));
  r.LastCol = std::min(g.ColCount - 1, FloorDiv(area.right(), g.ColWidth));
  // The first row is clamped to TopRow, not 0, because rows above TopRow are off screen.
  r.FirstRow = std::max(g.TopRow, FloorDiv(area.top(), g.RowHeight) + g.TopRow);
  r.LastRow = std::min(g.RowCount - 1, FloorDiv(area.bottom(), g.RowHeight) + g.TopRow);
  return r;
}

int VisibleRowCount(const TGridGeometry& g, int viewportHeight) {
  if (g.RowHeight <= 0) return g.RowCount;
  return std::max(1, viewportHeight / g.RowHeight);
}

int MaxTopRow(const TGridGeometry& g, int viewportHeight) {
  return std::max(0, g.RowCount - VisibleRowCount(g, viewportHeight));
}

}  // namespace hueglass
