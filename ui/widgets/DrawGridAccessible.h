// The draw grid as assistive tools see it: a table whose cells are the grid's cells that
// hold something, each named by the grid's owner, the current cell selected.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace hueglass {

class TDrawGrid;

// Makes the grids' accessible interfaces known to Qt; every grid calls it, the first call
// installs the factory.
void InstallDrawGridAccessible();

class TDrawGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TDrawGridAccessible(TDrawGrid* grid);
  ~TDrawGridAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::Role role() const override { return QAccessible::Table; }
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The table: cells in rows and columns, the current cell the only selected one.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  TDrawGrid* Grid() const;

 private:
  QAccessibleInterface* Cell(int index) const;  // nullptr outside the cells that hold something
  void ForgetCells();

  mutable QHash<int, QAccessible::Id> FCells;  // by index in reading order
};

}  // namespace hueglass
