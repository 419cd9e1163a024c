// A widget of cells (TCellTable) as assistive tools see it: a table whose cells are the
// widget's cells that hold something, each named by the widget, the keyboard's cell the
// focused one.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace hueglass {

class TCellTable;

class TCellTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TCellTableAccessible(QWidget* widget);
  ~TCellTableAccessible() override;

  bool isValid() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::Role role() const override { return QAccessible::Table; }
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The table: cells in rows and columns, selected as the widget shows them.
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

  // The widget seen as its cells; nullptr once it is being destroyed.
  TCellTable* Table() const;

 private:
  QAccessibleInterface* Cell(int index) const;  // nullptr outside the cells that hold something
  void ForgetCells();

  mutable QHash<int, QAccessible::Id> FCells;  // by index in reading order
};

}  // namespace hueglass
