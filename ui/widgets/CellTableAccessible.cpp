/*
 * Shows any QWidget that also derives from TCellTable to Qt's accessibility as a table.
 * CellTableFactory answers for such widgets with a TCellTableAccessible. That table hands out one
 * TTableCell per index and keeps the registered ids in FCells, so later queries return the same
 * cell. A cell holds only a guarded pointer to the widget and its index, and asks the widget for
 * its name, place, selection and focus on every call. Indices run in reading order, col + row *
 * ColCount. The Notify functions turn the widget's changes into accessibility events, and a model
 * reset drops the registered cells so the next query builds them for the new numbering.
 */
#include "ui/widgets/CellTableAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/widgets/CellTable.h"

namespace hueglass {

namespace {

// A widget half destroyed is no longer a table of cells: dynamic_cast says so.
TCellTable* CellsOf(QObject* object) { return dynamic_cast<TCellTable*>(object); }

// One cell; it asks the widget for everything, so it never goes stale.
class TTableCell : public QAccessibleInterface,
                   public QAccessibleTableCellInterface,
                   public QAccessibleActionInterface {
 public:
  TTableCell(QWidget* widget, int index) : FWidget(widget), FIndex(index) {}

  // nullptr once the QPointer has lost the widget, or once the widget is no longer a TCellTable
  // while it is being destroyed; every member below checks this first.
  TCellTable* Table() const { return CellsOf(FWidget.data()); }

  // A cell whose index has fallen at or past CellCount, after the widget lost cells, reports
  // itself invalid.
  bool isValid() const override { return Table() && FIndex < Table()->CellCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FWidget ? FWidget->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    // The widget's own interface, which CellTableFactory makes a TCellTableAccessible; table()
    // hands back the same one.
    return FWidget ? QAccessible::queryAccessibleInterface(FWidget.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !Table()) return {};
    return Table()->CellName(columnIndex(), rowIndex());
  }
  void setText(QAccessible::Text, const QString&) override {}

  // Global coordinates, as CellScreenRect gives them.
  QRect rect() const override {
    return Table() ? Table()->CellScreenRect(columnIndex(), rowIndex()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    TCellTable* table = Table();
    if (!table) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = table->HasKeyboardFocus() && table->KeyboardCell() == FIndex;
    // A cell scrolled out of the viewport still has a rectangle, so it is flagged both invisible
    // and offscreen.
    if (!table->ScreenViewRect().intersects(rect())) {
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
    return Table() && Table()->CellSelected(columnIndex(), rowIndex());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // With 8 columns, index 19 is column 3, row 2; Columns() is never below 1, so there is no
  // division by zero.
  int columnIndex() const override { return Table() ? FIndex % Columns() : 0; }
  int rowIndex() const override { return Table() ? FIndex / Columns() : 0; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Pressing a cell (or giving it the focus) does what a click on it does.
  QStringList actionNames() const override {
    return {QAccessibleActionInterface::pressAction(),
            QAccessibleActionInterface::setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!Table() || !actionNames().contains(name)) return;
    // The focus action passes true, so the keyboard goes there too; a press passes false.
    Table()->PressCell(columnIndex(), rowIndex(), name == setFocusAction());
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Called only after Table() has been checked.
  int Columns() const { return std::max(1, Table()->ColCount()); }

  QPointer<QWidget> FWidget;
  int FIndex;
};

QAccessibleInterface* CellTableFactory(const QString& key, QObject* object) {
  // Asked once for each class up the widget's tree: answer for the widget's own.
  if (!object->isWidgetType() || key != QLatin1String(object->metaObject()->className()))
    return nullptr;
  // Widgets that are not cell tables are left to the other factories.
  if (!CellsOf(object)) return nullptr;
  // isWidgetType was checked above, so the object is a QWidget.
  return new TCellTableAccessible(static_cast<QWidget*>(object));
}

void Notify(QWidget* widget, QAccessible::Event type, int index) {
  // No event is built while no assistive tool listens.
  if (!QAccessible::isActive()) return;
  const TCellTable* table = CellsOf(widget);
  if (!table || index < 0 || index >= table->CellCount()) return;
  QAccessibleEvent event(widget, type);
  // The reading-order index, the same one TCellTableAccessible::child takes.
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallCellTableAccessible() {
  // A function-local static is initialized once, so later calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(CellTableFactory);
    return true;
  }();
  (void)installed;
}

void NotifyCellSelected(QWidget* widget, int index) {
  Notify(widget, QAccessible::Selection, index);
}

void NotifyCellFocused(QWidget* widget, int index) {
  const TCellTable* table = CellsOf(widget);
  // Focus events go out only while the widget has the keyboard focus; selection events go out
  // regardless.
  if (table && table->HasKeyboardFocus()) Notify(widget, QAccessible::Focus, index);
}

void NotifyCellsReset(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent event(widget, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

TCellTableAccessible::TCellTableAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Table) {}

// The registered cells are deleted along with the table, so none outlives it.
TCellTableAccessible::~TCellTableAccessible() { ForgetCells(); }

TCellTable* TCellTableAccessible::Table() const { return CellsOf(object()); }

bool TCellTableAccessible::isValid() const { return QAccessibleWidget::isValid() && Table(); }

void* TCellTableAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// CellCount, not columns times rows: 8 columns by 4 rows holding 27 cells give 27 children.
int TCellTableAccessible::childCount() const { return Table() ? Table()->CellCount() : 0; }

QAccessibleInterface* TCellTableAccessible::Cell(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  const auto found = FCells.constFind(index);
  // Already made once: Qt's cache returns the same interface by its id.
  if (found != FCells.constEnd()) return QAccessible::accessibleInterface(*found);
  auto* cell = new TTableCell(widget(), index);
  // Qt's cache holds the cell from here on; ForgetCells deletes it by id.
  FCells.insert(index, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

QAccessibleInterface* TCellTableAccessible::child(int index) const { return Cell(index); }

int TCellTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || !Table()) return -1;
  const QAccessibleTableCellInterface* cell =
      const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  // Cells of other tables, or interfaces that are not cells, are not children here.
  if (cell == nullptr || cell->table() != this) return -1;
  return cell->columnIndex() + cell->rowIndex() * Table()->ColCount();
}

QAccessibleInterface* TCellTableAccessible::childAt(int x, int y) const {
  if (!Table()) return nullptr;
  const QPoint cell = Table()->CellAtScreen(QPoint(x, y));
  // CellAtScreen gives (-1, -1) off the cells, so checking x is enough.
  if (cell.x() < 0) return nullptr;
  // cellAt takes the row first.
  return cellAt(cell.y(), cell.x());
}

QAccessibleInterface* TCellTableAccessible::focusChild() const {
  if (!Table() || !Table()->HasKeyboardFocus()) return nullptr;
  return Cell(Table()->KeyboardCell());
}

QAccessibleInterface* TCellTableAccessible::cellAt(int row, int column) const {
  // Only the grid's bounds are checked here; Cell then drops the empty places at the end of the
  // last row.
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  return Cell(column + row * columnCount());
}

// Counts by building the full list, which creates interfaces for every selected cell.
int TCellTableAccessible::selectedCellCount() const { return selectedCells().size(); }

QList<QAccessibleInterface*> TCellTableAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  TCellTable* table = Table();
  if (!table) return cells;
  const int columns = std::max(1, table->ColCount());
  for (int i = 0, n = table->CellCount(); i < n; ++i)
    if (table->CellSelected(i % columns, i / columns)) cells.append(Cell(i));
  return cells;
}

int TCellTableAccessible::columnCount() const { return Table() ? Table()->ColCount() : 0; }
int TCellTableAccessible::rowCount() const { return Table() ? Table()->RowCount() : 0; }

// New dimensions renumber the cells.
void TCellTableAccessible::modelChange(QAccessibleTableModelChangeEvent*) { ForgetCells(); }

void TCellTableAccessible::ForgetCells() {
  for (QAccessible::Id id : std::as_const(FCells)) QAccessible::deleteAccessibleInterface(id);
  FCells.clear();
}

}  // namespace hueglass
