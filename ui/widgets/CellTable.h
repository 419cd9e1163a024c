// What a widget of equal cells in rows and columns tells assistive tools: its cells that
// hold something (the first ones in reading order), what each is called, where it is on the
// screen, which one the keyboard is on and which are selected. The palette grid and the
// colors window's fields are such widgets; CellTableAccessible.cpp makes them tables.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace hueglass {

class TCellTable {
 public:
  virtual ~TCellTable() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual int CellCount() const = 0;
  virtual QString CellName(int col, int row) const = 0;
  virtual QRect CellScreenRect(int col, int row) const = 0;  // global coordinates
  virtual QRect ScreenViewRect() const = 0;                  // where cells show, global
  virtual QPoint CellAtScreen(QPoint global) const = 0;      // (-1, -1) on no cell
  virtual int KeyboardCell() const = 0;                      // col + row * ColCount
  virtual bool CellSelected(int col, int row) const = 0;
  virtual bool HasKeyboardFocus() const = 0;
  // What a click on the cell does; with focus, the keyboard goes there too.
  virtual void PressCell(int col, int row, bool focus) = 0;
};

// Makes the tables known to Qt; every such widget calls it, the first call installs the
// factory. The widget must be a QWidget that derives from TCellTable.
void InstallCellTableAccessible();

// Assistive tools follow the keyboard's cell: selections and the focus (while the widget
// has it). The widget calls these when they change.
void NotifyCellSelected(QWidget* widget, int index);
void NotifyCellFocused(QWidget* widget, int index);
// New dimensions or new cells: the cells are renumbered.
void NotifyCellsReset(QWidget* widget);

}  // namespace hueglass
