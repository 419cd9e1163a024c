// An owner-drawn grid of equal cells: the owner paints every cell and decides which cell
// may become current. Vertical scrolling by whole rows only; no frame, no grid lines.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

#include "ui/widgets/GridGeometry.h"

namespace hueglass {

class TDrawGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Whether cell (col, row) may become current.
  using TSelectCell = std::function<bool(int col, int row)>;
  using TDrawCell = std::function<void(int col, int row, QRect rect, QPainter& painter)>;

  explicit TDrawGrid(QWidget* parent = nullptr);

  int ColCount() const { return FGeometry.ColCount; }
  void SetColCount(int v);  // at least 1; the current cell moves inside
  int RowCount() const { return FGeometry.RowCount; }
  void SetRowCount(int v);  // at least 1; the current cell moves inside
  int DefaultColWidth() const { return FGeometry.ColWidth; }
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const { return FGeometry.RowHeight; }
  void SetDefaultRowHeight(int v);
  int TopRow() const { return FGeometry.TopRow; }
  void SetTopRow(int row);
  const TGridGeometry& Geometry() const { return FGeometry; }

  int Col() const { return FCol; }
  int Row() const { return FRow; }
  // Makes (col, row) current when it lies in the grid and OnSelectCell allows it.
  bool FocusCell(int col, int row);

  QColor Color() const { return FColor; }  // background outside the cells
  void SetColor(const QColor& c);

  QRect CellRect(int col, int row) const;  // viewport coordinates
  QPoint MouseToCell(QPoint viewportPos) const;  // (-1, -1) on no cell
  void InvalidateCell(int col, int row);

  TSelectCell OnSelectCell;
  TDrawCell OnDrawCell;

 signals:
  void MouseMoved(int x, int y);                           // viewport coordinates
  void MouseReleased(Qt::MouseButton button, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DimensionsChanged();
  int ViewportHeight() const;
  void UpdateScrollBar();
  void ScrollIntoView(int row);
  void SelectAt(QPoint viewportPos);

  TGridGeometry FGeometry{5, 5, 64, 24, 0};
  int FCol = 0;
  int FRow = 0;
  QColor FColor;
  bool FSelecting = false;  // left button held after a press on the grid
};

}  // namespace hueglass
