// An owner-drawn grid of equal cells: the owner paints every cell and decides which cell
// may become current. Vertical scrolling by whole rows only; no frame, no grid lines. The
// keys move the current cell as in a table; the focus is a ring around the current cell,
// drawn over the cell's border only. Assistive tools see a table of the cells that hold
// something, the current cell the selected one (TCellTable).
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

#include "ui/widgets/CellTable.h"
#include "ui/widgets/GridGeometry.h"

namespace hueglass {

class TDrawGrid : public QAbstractScrollArea, public TCellTable {
  Q_OBJECT

 public:
  // Whether cell (col, row) may become current.
  using TSelectCell = std::function<bool(int col, int row)>;
  using TDrawCell = std::function<void(int col, int row, QRect rect, QPainter& painter)>;
  // How many cells hold something (the first ones in reading order), and what a cell is
  // called, for assistive tools.
  using TCellCount = std::function<int()>;
  using TCellName = std::function<QString(int col, int row)>;

  // Pixels of the focus ring outside the cell's rectangle (it also covers the cell's own
  // last column and row, where neighbouring cells draw their shared border).
  static constexpr int FocusRingWidth = 2;

  explicit TDrawGrid(QWidget* parent = nullptr);

  int ColCount() const override { return FGeometry.ColCount; }
  void SetColCount(int v);  // at least 1; the current cell moves inside
  int RowCount() const override { return FGeometry.RowCount; }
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
  // Scrolls the current cell into view.
  void ShowCurrentCell() { ScrollIntoView(FRow); }
  // The cells a page key moves by: the rows wholly shown.
  int PageRows() const;

  QColor Color() const { return FColor; }  // background outside the cells
  void SetColor(const QColor& c);

  QRect CellRect(int col, int row) const;        // viewport coordinates
  QPoint MouseToCell(QPoint viewportPos) const;  // (-1, -1) on no cell
  void InvalidateCell(int col, int row);

  TSelectCell OnSelectCell;
  TDrawCell OnDrawCell;
  TCellCount OnCellCount;
  TCellName OnCellName;

  // The cells for assistive tools.
  int CellCount() const override;  // 0 without OnCellCount
  QString CellName(int col, int row) const override;
  QRect CellScreenRect(int col, int row) const override;
  QRect ScreenViewRect() const override;
  QPoint CellAtScreen(QPoint global) const override;
  int KeyboardCell() const override { return FCol + FRow * FGeometry.ColCount; }
  bool CellSelected(int col, int row) const override { return col == FCol && row == FRow; }
  bool HasKeyboardFocus() const override { return hasFocus(); }
  void PressCell(int col, int row, bool focus) override;

 signals:
  void MouseMoved(int x, int y);  // viewport coordinates
  void MouseReleased(Qt::MouseButton button, int x, int y);
  void DeletePressed();  // the Delete key, on the current cell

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
  // Moves to (col, row) or, where that cell is refused, to the nearest allowed cell on the
  // way back from it by (dcol, drow).
  void FocusNearest(int col, int row, int dcol, int drow);
  void FocusLastCell();
  void DrawFocusRing(QPainter& painter);
  void NotifyCurrentCell();

  TGridGeometry FGeometry{5, 5, 64, 24, 0};
  int FCol = 0;
  int FRow = 0;
  QColor FColor;
  bool FSelecting = false;  // left button held after a press on the grid
};

}  // namespace hueglass
