// Cell arithmetic of a grid of equal cells that scrolls by whole rows. Plain functions,
// so they are tested without a window.
#pragma once

#include <QPoint>
#include <QRect>

namespace hueglass {

struct TGridGeometry {
  int ColCount = 1;
  int RowCount = 1;
  int ColWidth = 16;
  int RowHeight = 16;
  int TopRow = 0;  // first row shown at the top of the viewport
};

struct TCellRange {  // inclusive; empty when LastCol < FirstCol or LastRow < FirstRow
  int FirstCol = 0;
  int LastCol = -1;
  int FirstRow = 0;
  int LastRow = -1;
  bool IsEmpty() const { return LastCol < FirstCol || LastRow < FirstRow; }
};

// The rectangle of a cell in viewport coordinates.
QRect CellRect(const TGridGeometry& g, int col, int row);
// The cell at a viewport point as (col, row); (-1, -1) when the point is on no cell.
QPoint CellAt(const TGridGeometry& g, QPoint p);
// The cells that meet `area` (viewport coordinates).
TCellRange CellsMeeting(const TGridGeometry& g, const QRect& area);
// Rows wholly visible in a viewport of this height (at least 1 when any row fits partly).
int VisibleRowCount(const TGridGeometry& g, int viewportHeight);
// The largest top row that still fills the viewport.
int MaxTopRow(const TGridGeometry& g, int viewportHeight);

}  // namespace hueglass
