#include "ui/widgets/DrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace hueglass {

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // Every pixel is painted here; no system background first.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  FColor = palette().color(QPalette::Button);
  verticalScrollBar()->setSingleStep(1);
  UpdateScrollBar();
}

void TDrawGrid::SetColCount(int v) {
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
  FCol = std::min(FCol, FGeometry.ColCount - 1);
  FRow = std::min(FRow, FGeometry.RowCount - 1);
  UpdateScrollBar();
  viewport()->update();
}

// The viewport's own size is only laid out once the grid is shown; without a frame or a
// horizontal scroll bar its height is the grid's.
int TDrawGrid::ViewportHeight() const { return maximumViewportSize().height(); }

void TDrawGrid::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  const int height = ViewportHeight();
  bar->setPageStep(VisibleRowCount(FGeometry, height));
  bar->setRange(0, MaxTopRow(FGeometry, height));  // clamps the value, which scrolls
  FGeometry.TopRow = bar->value();
}

void TDrawGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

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

void TDrawGrid::InvalidateCell(int col, int row) { viewport()->update(CellRect(col, row)); }

bool TDrawGrid::FocusCell(int col, int row) {
  if (col < 0 || col >= FGeometry.ColCount || row < 0 || row >= FGeometry.RowCount) return false;
  if (OnSelectCell && !OnSelectCell(col, row)) return false;
  if (col != FCol || row != FRow) {
    InvalidateCell(FCol, FRow);
    FCol = col;
    FRow = row;
    InvalidateCell(FCol, FRow);
  }
  ScrollIntoView(row);
  return true;
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  painter.fillRect(exposed, FColor);
  const TCellRange cells = CellsMeeting(FGeometry, exposed);
  if (cells.IsEmpty()) return;
  for (int row = cells.FirstRow; row <= cells.LastRow; ++row) {
    for (int col = cells.FirstCol; col <= cells.LastCol; ++col) {
      const QRect rect = CellRect(col, row);
      if (OnDrawCell) {
        painter.save();
        OnDrawCell(col, row, rect, painter);
        painter.restore();
      }
      if (col == FCol && row == FRow && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect;
        option.backgroundColor = FColor;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
      }
    }
  }
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
  int col = FCol;
  int row = FRow;
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  FocusCell(col, row);
  event->accept();
}

void TDrawGrid::SelectAt(QPoint viewportPos) {
  const QPoint cell = MouseToCell(viewportPos);
  if (cell.x() < 0) return;
  if (cell.x() == FCol && cell.y() == FRow) return;
  FocusCell(cell.x(), cell.y());
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    FSelecting = true;
    const QPoint cell = MouseToCell(event->position().toPoint());
    if (cell.x() >= 0) FocusCell(cell.x(), cell.y());
  }
  event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (FSelecting && (event->buttons() & Qt::LeftButton)) SelectAt(pos);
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
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  InvalidateCell(FCol, FRow);
}

}  // namespace hueglass
