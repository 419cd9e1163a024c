/*
 * A scrolling grid of equal cells that draws only the background and the focus ring itself. The
 * cell contents, the cell count, the names and whether a cell may become current all come from the
 * On* callbacks. FGeometry holds the layout and the free helpers turn it into rectangles and
 * cells. Scrolling is vertical only, by whole rows, and the scroll bar's value is the top row.
 * FCol/FRow is the current cell, and every change goes through FocusCell, which asks OnSelectCell,
 * repaints the old and the new cell, tells assistive tools and scrolls the row into view.
 */
#include "ui/widgets/DrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/Canvas.h"

namespace hueglass {

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  // Every grid calls it; only the first call installs the factory.
  InstallCellTableAccessible();
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // Every pixel is painted here; no system background first.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The background until SetColor replaces it.
  FColor = palette().color(QPalette::Button);
  verticalScrollBar()->setSingleStep(1);
  // Gives a range before the first resize event arrives.
  UpdateScrollBar();
}

void TDrawGrid::SetColCount(int v) {
  // At least one column, so ColCount - 1 in DimensionsChanged never goes below 0.
  v = std::max(1, v);
  if (v == FGeometry.ColCount) return;
  FGeometry.ColCount = v;
  DimensionsChanged();
}

void TDrawGrid::SetRowCount(int v) {
  v = std::max(1, v);
  if (v == FGeometry.RowCount) return;
  FGeometry.RowCount = v;
  DimensionsChanged();
}

void TDrawGrid::SetDefaultColWidth(int v) {
  v = std::max(0, v);
  if (v == FGeometry.ColWidth) return;
  FGeometry.ColWidth = v;
  DimensionsChanged();
}

void TDrawGrid::SetDefaultRowHeight(int v) {
  v = std::max(0, v);
  if (v == FGeometry.RowHeight) return;
  FGeometry.RowHeight = v;
  DimensionsChanged();
}

void TDrawGrid::DimensionsChanged() {
  // The current cell is pulled inside the new dimensions: going from 8 columns to 5 with FCol 6
  // makes it 4.
  FCol = std::min(FCol, FGeometry.ColCount - 1);
  FRow = std::min(FRow, FGeometry.RowCount - 1);
  UpdateScrollBar();
  viewport()->update();
  // Assistive tools renumber the cells and drop the ones they had.
  NotifyCellsReset(this);
}

// The viewport's own size is only laid out once the grid is shown; without a frame or a
// horizontal scroll bar its height is the grid's.
int TDrawGrid::ViewportHeight() const { return maximumViewportSize().height(); }

void TDrawGrid::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  const int height = ViewportHeight();
  bar->setPageStep(VisibleRowCount(FGeometry, height));
  bar->setRange(0, MaxTopRow(FGeometry, height));  // clamps the value, which scrolls
  // Read back so FGeometry agrees with the bar even when no scroll was signalled, as at
  // construction.
  FGeometry.TopRow = bar->value();
}

// Through the bar, so the value is clamped and scrollContentsBy follows.
void TDrawGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

// The pixel deltas are unused: the whole viewport is repainted from the new top row.
void TDrawGrid::scrollContentsBy(int, int) {
  FGeometry.TopRow = verticalScrollBar()->value();
  viewport()->update();
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

void TDrawGrid::ScrollIntoView(int row) {
  const int visible = VisibleRowCount(FGeometry, ViewportHeight());
  // With TopRow 0 and 5 visible rows, row 7 makes row 3 the top row, so row 7 is the last one
  // shown.
  if (row < FGeometry.TopRow)
    SetTopRow(row);
  else if (row >= FGeometry.TopRow + visible)
    SetTopRow(row - visible + 1);
}

void TDrawGrid::SetColor(const QColor& c) {
  FColor = c;
  viewport()->update();
}

QRect TDrawGrid::CellRect(int col, int row) const {
  return hueglass::CellRect(FGeometry, col, row);
}

QPoint TDrawGrid::MouseToCell(QPoint viewportPos) const { return CellAt(FGeometry, viewportPos); }

// With the focus ring around it.
void TDrawGrid::InvalidateCell(int col, int row) {
  constexpr int ring = FocusRingWidth;
  // The ring lies outside the cell, so the repainted area is grown by its width.
  viewport()->update(CellRect(col, row).adjusted(-ring, -ring, ring, ring));
}

int TDrawGrid::PageRows() const { return VisibleRowCount(FGeometry, ViewportHeight()); }

int TDrawGrid::CellCount() const { return OnCellCount ? OnCellCount() : 0; }

QString TDrawGrid::CellName(int col, int row) const {
  return OnCellName ? OnCellName(col, row) : QString();
}

QRect TDrawGrid::CellScreenRect(int col, int row) const {
  const QRect cell = CellRect(col, row);
  // CellRect is in viewport coordinates; only the corner is mapped, and the size is kept.
  return QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QRect TDrawGrid::ScreenViewRect() const {
  return QRect(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
}

QPoint TDrawGrid::CellAtScreen(QPoint global) const {
  return MouseToCell(viewport()->mapFromGlobal(global));
}

void TDrawGrid::PressCell(int col, int row, bool focus) {
  // The focus comes first, so the notification FocusCell sends finds the grid focused.
  if (focus) setFocus(Qt::OtherFocusReason);
  FocusCell(col, row);
}

bool TDrawGrid::FocusCell(int col, int row) {
  if (col < 0 || col >= FGeometry.ColCount || row < 0 || row >= FGeometry.RowCount) return false;
  // OnSelectCell may refuse a cell; off-grid cells are refused above, so arrow keys at an edge do
  // nothing.
  if (OnSelectCell && !OnSelectCell(col, row)) return false;
  if (col != FCol || row != FRow) {
    // Both cells are repainted so the ring moves.
    InvalidateCell(FCol, FRow);
    FCol = col;
    FRow = row;
    InvalidateCell(FCol, FRow);
    NotifyCurrentCell();
  }
  // Scrolls even when the cell stays the same.
  ScrollIntoView(row);
  return true;
}

// Assistive tools follow the current cell: it is the selected one, and the focused one
// while the grid has the focus.
void TDrawGrid::NotifyCurrentCell() {
  NotifyCellSelected(this, KeyboardCell());
  NotifyCellFocused(this, KeyboardCell());
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  // Places with no cell, or every cell when OnDrawCell is unset, keep this fill.
  painter.fillRect(exposed, FColor);
  const TCellRange cells = CellsMeeting(FGeometry, exposed);
  for (int row = cells.FirstRow; row <= cells.LastRow; ++row) {
    for (int col = cells.FirstCol; col <= cells.LastCol; ++col) {
      if (!OnDrawCell) continue;
      // A callback's pen, brush or clip changes do not reach the next cell or the ring.
      painter.save();
      OnDrawCell(col, row, CellRect(col, row), painter);
      painter.restore();
    }
  }
  if (hasFocus()) DrawFocusRing(painter);
}

// Two pixels on and outside the current cell's border, after every cell is drawn (the
// neighbours draw the shared lines); the cell's fill and its own frame stay as drawn. At the
// viewport's edge the ring keeps to its first pixel, which the cell's border holds there.
void TDrawGrid::DrawFocusRing(QPainter& painter) {
  constexpr int ring = FocusRingWidth;
  const QRect cell = CellRect(FCol, FRow);
  const QRect bounds = viewport()->rect();
  // One past the last pixel, matching FrameRect's end coordinates.
  const int right = bounds.left() + bounds.width();
  const int bottom = bounds.top() + bounds.height();
  const QColor color = palette().color(QPalette::Highlight);
  for (int i = 0; i < ring; ++i) {
    // With a ring of 2 and a cell at left 10 and width 20, the left and right passed are 8 and 31,
    // then 9 and 30, each clamped to the viewport.
    FrameRect(painter, std::max(cell.left() - ring + i, bounds.left()),
              std::max(cell.top() - ring + i, bounds.top()),
              std::min(cell.left() + cell.width() + ring - 1 - i, right),
              std::min(cell.top() + cell.height() + ring - 1 - i, bottom), color);
  }
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const int lastCol = FGeometry.ColCount - 1;
  const int lastRow = FGeometry.RowCount - 1;
  switch (event->key()) {
    case Qt::Key_Left: FocusCell(FCol - 1, FRow); break;
    case Qt::Key_Right: FocusCell(FCol + 1, FRow); break;
    case Qt::Key_Up: FocusCell(FCol, FRow - 1); break;
    case Qt::Key_Down: FocusCell(FCol, FRow + 1); break;
    case Qt::Key_Home:
      // Home looks right along the row, from its first column, for a cell that may become current;
      // with Control it does the same in row 0.
      if (control)
        FocusNearest(0, 0, 1, 0);
      else
        FocusNearest(0, FRow, 1, 0);
      break;
    case Qt::Key_End:
      if (control)
        FocusLastCell();
      else
        FocusNearest(lastCol, FRow, -1, 0);
      break;
    // One page up, clamped to row 0, then searching down toward the current row: with FRow 10 and
    // 4 rows a page, rows 6, 7 and so on are tried.
    case Qt::Key_PageUp: FocusNearest(FCol, std::max(0, FRow - PageRows()), 0, 1); break;
    // One page down, clamped to the last row, then searching up.
    case Qt::Key_PageDown: FocusNearest(FCol, std::min(lastRow, FRow + PageRows()), 0, -1); break;
    case Qt::Key_Delete: emit DeletePressed(); break;
    // Unhandled keys go to the base class and are not accepted here.
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}

// The current cell itself may hold nothing (a palette with fewer colors came in), so the
// search goes on past it.
void TDrawGrid::FocusNearest(int col, int row, int dcol, int drow) {
  // Stops at the first cell accepted; if none is, at the grid's edge, the current cell stays.
  for (; col >= 0 && col < FGeometry.ColCount && row >= 0 && row < FGeometry.RowCount;
       col += dcol, row += drow) {
    if (FocusCell(col, row)) return;
  }
}

// The last cell that may become current, in reading order.
void TDrawGrid::FocusLastCell() {
  // long long, so columns times rows cannot overflow int.
  const long long cols = FGeometry.ColCount;
  for (long long i = cols * FGeometry.RowCount - 1; i >= 0; --i)
    if (FocusCell(static_cast<int>(i % cols), static_cast<int>(i / cols))) return;
}

void TDrawGrid::SelectAt(QPoint viewportPos) {
  const QPoint cell = MouseToCell(viewportPos);
  if (cell.x() < 0) return;
  // Moving within the current cell does not ask OnSelectCell again.
  if (cell.x() == FCol && cell.y() == FRow) return;
  FocusCell(cell.x(), cell.y());
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Set even when the press is off the cells, so dragging onto a cell later selects it.
    FSelecting = true;
    const QPoint cell = MouseToCell(event->position().toPoint());
    if (cell.x() >= 0) FocusCell(cell.x(), cell.y());
  }
  event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // Drag selection only while the left button is still down.
  if (FSelecting && (event->buttons() & Qt::LeftButton)) SelectAt(pos);
  // Sent on every move, hovering too, because of mouse tracking.
  emit MouseMoved(pos.x(), pos.y());
  event->accept();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FSelecting = false;
  const QPoint pos = event->position().toPoint();
  emit MouseReleased(event->button(), pos.x(), pos.y());
  event->accept();
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  InvalidateCell(FCol, FRow);
  // Sent now that the grid has the focus, so the focus event goes out too.
  NotifyCurrentCell();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  InvalidateCell(FCol, FRow);
}

}  // namespace hueglass
