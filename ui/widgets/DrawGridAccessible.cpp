/*
 * Exposes a TDrawGrid to Qt's accessibility layer as a table. A factory, installed once, builds a
 * TDrawGridAccessible for each grid, and that table hands out one TDrawGridCell per cell index in
 * reading order. Cells are created on first request in Cell(), registered with QAccessible and
 * cached by index in FCells, so repeated queries return the same interface. A cell keeps only a
 * guarded pointer to the grid and its index, and asks the grid for its column, row, name,
 * rectangle and state on each call. A model change, or the table's destruction, deletes every
 * registered cell.
 */
#include "ui/widgets/DrawGridAccessible.h"

#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

// One cell of the grid; it asks the grid for everything, so it never goes stale.
class TDrawGridCell : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
 public:
  TDrawGridCell(TDrawGrid* grid, int index) : FGrid(grid), FIndex(index) {}

  // Valid only while the grid lives and the index is still below the count of cells that hold
  // something; a smaller count later leaves this cell invalid.
  bool isValid() const override { return FGrid && FIndex < FGrid->CellCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !FGrid) return {};
    return FGrid->CellName(columnIndex(), rowIndex());
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!FGrid) return {};
    const QRect cell = FGrid->CellRect(columnIndex(), rowIndex());
    // CellRect is in viewport coordinates, so only its corner is mapped to the screen; the size is
    // kept as it is.
    return QRect(FGrid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!FGrid) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    const bool current = isSelected();
    s.selected = current;
    // A current cell in a grid without keyboard focus is reported selected but not focused.
    s.focused = current && FGrid->hasFocus();
    // A cell outside the viewport, such as a row above TopRow, gets both invisible and offscreen.
    if (!FGrid->viewport()->rect().intersects(FGrid->CellRect(columnIndex(), rowIndex()))) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The table cell.
  bool isSelected() const override {
    return FGrid && FGrid->Col() == columnIndex() && FGrid->Row() == rowIndex();
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // The index is split in reading order: with 5 columns, index 12 is column 2, row 2.
  int columnIndex() const override { return FGrid ? FIndex % FGrid->ColCount() : 0; }
  int rowIndex() const override { return FGrid ? FIndex / FGrid->ColCount() : 0; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Pressing a cell (or giving it the focus) makes it current, as a click does.
  QStringList actionNames() const override {
    return {QAccessibleActionInterface::pressAction(),
            QAccessibleActionInterface::setFocusAction()};
  }
  void doAction(const QString& name) override {
    // Unknown action names do nothing. setFocus runs before FocusCell, so once OnSelectCell allows
    // the cell it is reported focused as well as selected.
    if (!FGrid || !actionNames().contains(name)) return;
    if (name == setFocusAction()) FGrid->setFocus(Qt::OtherFocusReason);
    FGrid->FocusCell(columnIndex(), rowIndex());
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<TDrawGrid> FGrid;
  int FIndex;
};

QAccessibleInterface* DrawGridFactory(const QString& key, QObject* object) {
  // Qt passes the class name as the key; other keys return nullptr so that other factories can
  // answer.
  if (key != QLatin1String(TDrawGrid::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<TDrawGrid*>(object);
  return grid ? new TDrawGridAccessible(grid) : nullptr;
}

}  // namespace

void InstallDrawGridAccessible() {
  // The function-local static runs the lambda only once, so each grid can call this and the
  // factory is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(DrawGridFactory);
    return true;
  }();
  (void)installed;
}

TDrawGridAccessible::TDrawGridAccessible(TDrawGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

TDrawGridAccessible::~TDrawGridAccessible() { ForgetCells(); }

TDrawGrid* TDrawGridAccessible::Grid() const { return static_cast<TDrawGrid*>(widget()); }

void* TDrawGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int TDrawGridAccessible::childCount() const { return Grid()->CellCount(); }

QAccessibleInterface* TDrawGridAccessible::Cell(int index) const {
  // Indices at or past CellCount get no interface, even where cellAt accepts their row and column.
  if (index < 0 || index >= Grid()->CellCount()) return nullptr;
  const auto found = FCells.constFind(index);
  if (found != FCells.constEnd()) return QAccessible::accessibleInterface(*found);
  auto* cell = new TDrawGridCell(Grid(), index);
  // The id is cached rather than the pointer; the next lookup returns the same interface, and
  // ForgetCells can delete it by id.
  FCells.insert(index, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

QAccessibleInterface* TDrawGridAccessible::child(int index) const { return Cell(index); }

int TDrawGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  const QAccessibleTableCellInterface* cell =
      const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (cell == nullptr || cell->table() != this) return -1;
  // This is the inverse of the cell's index split: column 2, row 2 with 5 columns gives 12. Only
  // cells whose table() is this interface count as children.
  return cell->columnIndex() + cell->rowIndex() * Grid()->ColCount();
}

QAccessibleInterface* TDrawGridAccessible::childAt(int x, int y) const {
  // childAt receives screen coordinates. They are mapped to the viewport before MouseToCell, which
  // returns x = -1 when the point is on no cell.
  const QPoint cell = Grid()->MouseToCell(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
  if (cell.x() < 0) return nullptr;
  return Cell(cell.x() + cell.y() * Grid()->ColCount());
}

QAccessibleInterface* TDrawGridAccessible::focusChild() const {
  // There is no focus child while the grid lacks keyboard focus, even though a current cell always
  // exists.
  if (!Grid()->hasFocus()) return nullptr;
  return Cell(Grid()->Col() + Grid()->Row() * Grid()->ColCount());
}

QAccessibleInterface* TDrawGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= Grid()->RowCount() || column >= Grid()->ColCount())
    return nullptr;
  return Cell(column + row * Grid()->ColCount());
}

int TDrawGridAccessible::selectedCellCount() const { return selectedCells().size(); }

QList<QAccessibleInterface*> TDrawGridAccessible::selectedCells() const {
  // cellAt takes the row first. The result is a one-element list, or an empty one when the current
  // cell lies past the cells that hold something.
  QAccessibleInterface* current = cellAt(Grid()->Row(), Grid()->Col());
  if (current == nullptr) return {};
  return {current};
}

int TDrawGridAccessible::columnCount() const { return Grid()->ColCount(); }
int TDrawGridAccessible::rowCount() const { return Grid()->RowCount(); }

// New dimensions renumber the cells.
void TDrawGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { ForgetCells(); }

void TDrawGridAccessible::ForgetCells() {
  // std::as_const keeps the range loop from detaching the shared hash.
  for (QAccessible::Id id : std::as_const(FCells)) QAccessible::deleteAccessibleInterface(id);
  FCells.clear();
}

}  // namespace hueglass
