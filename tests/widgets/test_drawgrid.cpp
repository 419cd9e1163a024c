// The draw grid: its cell arithmetic, and the widget's current cell, keys, scrolling,
// painting, focus ring, mouse reports and accessible table.
#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <set>
#include <utility>

#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/GridGeometry.h"

using namespace hueglass;

class TestDrawGrid : public QObject {
  Q_OBJECT

 private slots:
  void cellAt_data() {
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    // 16 x 20 cells of 16 x 16 pixels
    QTest::newRow("origin") << 0 << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("last pixel of a cell") << 0 << QPoint(15, 15) << QPoint(0, 0);
    QTest::newRow("next cell") << 0 << QPoint(16, 16) << QPoint(1, 1);
    QTest::newRow("last column") << 0 << QPoint(255, 0) << QPoint(15, 0);
    // x 256 is 16 × 16, one pixel past the last column, and (-1, -1) stands for no cell.
    QTest::newRow("right of the columns") << 0 << QPoint(256, 40) << QPoint(-1, -1);
    QTest::newRow("left of the grid") << 0 << QPoint(-1, 40) << QPoint(-1, -1);
    QTest::newRow("above the grid") << 0 << QPoint(20, -1) << QPoint(-1, -1);
    QTest::newRow("last row") << 0 << QPoint(0, 319) << QPoint(0, 19);
    QTest::newRow("below the rows") << 0 << QPoint(0, 320) << QPoint(-1, -1);
    // With row 3 at the top, y 0 lies in row 3 and x 17 lies in column 1.
    QTest::newRow("scrolled") << 3 << QPoint(17, 0) << QPoint(1, 3);
    // y 272 is 17 rows below the top row 3, which gives row 20, one past the last row.
    QTest::newRow("scrolled, below the rows") << 3 << QPoint(0, 272) << QPoint(-1, -1);
  }
  void cellAt() {
    QFETCH(int, topRow);
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    const TGridGeometry g{16, 20, 16, 16, topRow};
    QCOMPARE(CellAt(g, point), cell);
  }

  void cellAtWithoutWidth() {
    // With a column width of zero no point lies in any cell, even with 300 columns.
    QCOMPARE(CellAt(TGridGeometry{300, 1, 0, 16, 0}, QPoint(0, 0)), QPoint(-1, -1));
  }

  void cellRectAndRange() {
    const TGridGeometry g{3, 10, 85, 16, 2};
    // Column 2 starts at 2 × 85 = 170, and row 2 is the top row, so its y is 0.
    QCOMPARE(CellRect(g, 2, 2), QRect(170, 0, 85, 16));
    // Row 5 is three rows below the top row 2: 3 × 16 = 48.
    QCOMPARE(CellRect(g, 0, 5), QRect(0, 48, 85, 16));
    // x 84–85 meets columns 0 and 1, which change at 85; y 15–16 meets rows 2 and 3, which change
    // at 16 once scrolled.
    const TCellRange r = CellsMeeting(g, QRect(84, 15, 2, 2));  // the corner of 4 cells
    QCOMPARE(r.FirstCol, 0);
    QCOMPARE(r.LastCol, 1);
    QCOMPARE(r.FirstRow, 2);
    QCOMPARE(r.LastRow, 3);
    // The three columns end at x 254, so a rectangle starting at 255 meets none of them.
    QVERIFY(CellsMeeting(g, QRect(255, 0, 20, 20)).IsEmpty());  // right of the columns
    // However far the rectangle reaches, the range is clamped to the last row, 9.
    QCOMPARE(CellsMeeting(g, QRect(0, 0, 1000, 1000)).LastRow, 9);
    // 100 pixels hold 6 whole rows of 16 (96 pixels); the part-row is not counted.
    QCOMPARE(VisibleRowCount(g, 100), 6);
    // 10 rows less the 6 that fit leaves 4.
    QCOMPARE(MaxTopRow(g, 100), 4);
  }

  void refusedCellsDoNotBecomeCurrent() {
    TDrawGrid grid;
    grid.resize(277, 256);
    grid.SetColCount(4);
    grid.SetRowCount(2);
    std::set<std::pair<int, int>> asked;
    grid.OnSelectCell = [&](int col, int row) {
      asked.insert({col, row});
      // With 4 columns the cell number is col + row × 4, so cells (2, 1) and (3, 1) are refused.
      return col + row * 4 < 6;  // cells 6 and 7 hold nothing
    };
    QVERIFY(grid.FocusCell(1, 1));
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));
    QTest::keyClick(&grid, Qt::Key_Right);  // cell 6: refused
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));
    // A refused cell is still asked before it is refused.
    QVERIFY(asked.count({2, 1}));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 0));
    QTest::keyClick(&grid, Qt::Key_Up);  // outside: not even asked
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 0));
    // A move off the grid is stopped before OnSelectCell is called.
    QVERIFY(!asked.count({1, -1}));
    QTest::keyClick(&grid, Qt::Key_Left);
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(0, 0));
    // Column 4 is past the last column of 4, so the cell is outside the grid.
    QVERIFY(!grid.FocusCell(4, 0));
  }

  void shrinkingMovesTheCurrentCellInside() {
    TDrawGrid grid;
    grid.SetColCount(16);
    grid.SetRowCount(16);
    QVERIFY(grid.FocusCell(10, 12));
    grid.SetColCount(3);
    grid.SetRowCount(0);  // never fewer than one row
    QCOMPARE(grid.RowCount(), 1);
    // Shrinking clamps the current cell to the last column, 2, and to the single row, 0.
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 0));
    grid.SetColCount(16);  // growing keeps it
    QCOMPARE(grid.Col(), 2);
  }

  void scrollsVerticallyOnly() {
    TDrawGrid grid;
    grid.resize(277, 256);
    grid.SetDefaultColWidth(16);
    grid.SetDefaultRowHeight(16);
    grid.SetRowCount(20);
    // 256 pixels show 16 rows, so row 15 needs no scrolling; the scroll maximum is 20 − 16 = 4.
    QVERIFY(grid.FocusCell(0, 15));  // not shown yet: row 15 is on the first page
    QCOMPARE(grid.TopRow(), 0);
    QCOMPARE(grid.verticalScrollBar()->maximum(), 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetDefaultColWidth(16);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(16);
    grid.SetRowCount(16);
    // 16 rows of 16 pixels fill the 256 pixels exactly.
    QTRY_VERIFY(!grid.verticalScrollBar()->isVisible());  // 16 rows fit 256 pixels
    grid.SetRowCount(20);
    QCOMPARE(grid.verticalScrollBar()->maximum(), 4);
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QVERIFY(grid.FocusCell(0, 19));  // the current cell is scrolled into view
    // Bringing row 19 to the bottom puts row 19 − 16 + 1 = 4 at the top.
    QCOMPARE(grid.TopRow(), 4);
    grid.hide();  // the same while hidden
    QVERIFY(grid.FocusCell(0, 0));
    QCOMPARE(grid.TopRow(), 0);
    QVERIFY(grid.FocusCell(0, 19));
    QCOMPARE(grid.TopRow(), 4);
    // Mouse points count from the scrolled top, so y 0 lies in row 4.
    QCOMPARE(grid.MouseToCell(QPoint(0, 0)), QPoint(0, 4));
    grid.SetRowCount(10);
    // Ten rows fit, so the top row falls back to 0.
    QCOMPARE(grid.TopRow(), 0);
  }

  void paintsOnlyExposedCellsAndReportsTheMouse() {
    TDrawGrid grid;
    grid.resize(160, 160);
    grid.SetDefaultColWidth(16);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.OnSelectCell = [](int, int) { return true; };
    std::set<std::pair<int, int>> drawn;
    grid.OnDrawCell = [&](int col, int row, QRect rect, QPainter& p) {
      drawn.insert({col, row});
      QCOMPARE(rect, grid.CellRect(col, row));
      p.fillRect(rect, Qt::red);
    };
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    drawn.clear();
    // The exposed area x 20–29, y 36–45 lies inside column 1 (16–31) and row 2 (32–47) only.
    grid.viewport()->repaint(QRect(20, 36, 10, 10));
    QCOMPARE(drawn, (std::set<std::pair<int, int>>{{1, 2}}));

    QSignalSpy moved(&grid, &TDrawGrid::MouseMoved);
    QSignalSpy released(&grid, &TDrawGrid::MouseReleased);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(40, 20));
    // 40 / 16 gives column 2 and 20 / 16 gives row 1.
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 1));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    // The release reports the button and the viewport position.
    QCOMPARE(released[0][1].toInt(), 40);
    QCOMPARE(released[0][2].toInt(), 20);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 1));  // only the left selects
    QCOMPARE(released.last()[0].value<Qt::MouseButton>(), Qt::RightButton);
    QTest::mouseMove(grid.viewport(), QPoint(70, 90));
    // The move event may arrive later, so the spy is polled.
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last()[0].toInt(), 70);
    QCOMPARE(moved.last()[1].toInt(), 90);
  }

  // The focus is a ring on and around the current cell's border, drawn after every cell
  // (the neighbours draw their shared lines): the cell's own fill and frame stay as drawn.
  void focusRingAroundTheCurrentCell() {
    TDrawGrid grid;
    grid.resize(100, 100);
    grid.SetDefaultColWidth(20);
    grid.SetDefaultRowHeight(20);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    QVERIFY(grid.FocusCell(2, 1));
    grid.OnDrawCell = [](int col, int row, QRect rect, QPainter& p) {
      // The current cell is red and every other cell is white; each cell draws its right edge
      // black and a green dot just inside its top left corner.
      p.fillRect(rect, col == 2 && row == 1 ? QColor(255, 0, 0) : QColor(255, 255, 255));
      p.fillRect(rect.right(), rect.top(), 1, rect.height(), Qt::black);  // a shared line
      p.fillRect(rect.left() + 1, rect.top() + 1, 1, 1, Qt::green);       // its own frame
    };
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    const QColor ring = grid.palette().color(QPalette::Highlight);
    const QRect cell = grid.CellRect(2, 1);  // 40, 20, 20, 20
    QImage shot = grid.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(cell.center()), QColor(255, 0, 0));
    // Neither the centre nor the cell's own frame dot is covered by the ring.
    QCOMPARE(shot.pixelColor(cell.left() + 1, cell.top() + 1), QColor(Qt::green));
    for (const QPoint p : {QPoint(cell.left() - 1, cell.center().y()),   // on the left line
                           QPoint(cell.left() - 2, cell.center().y()),   // outside it
                           QPoint(cell.right(), cell.center().y()),      // the shared line
                           QPoint(cell.right() + 1, cell.center().y()),  // in the neighbour
                           QPoint(cell.center().x(), cell.top() - 2),
                           QPoint(cell.center().x(), cell.bottom() + 1)}) {
      // The ring covers the neighbour's line on the left and one pixel more, the cell's own right
      // line and the next pixel, and likewise above and below.
      QCOMPARE(shot.pixelColor(p), ring);
    }
    // Two pixels past the right edge the neighbour's white fill shows again.
    QCOMPARE(shot.pixelColor(cell.right() + 2, cell.center().y()), QColor(Qt::white));

    // At the viewport's edge the ring keeps to the border's pixel: the cell's own frame stays.
    QVERIFY(grid.FocusCell(0, 0));
    // Column 0 cannot reach left of the viewport, so the ring takes pixel 0 itself.
    QTRY_COMPARE(grid.viewport()->grab().toImage().pixelColor(0, 10), ring);
    shot = grid.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(0, 0), ring);
    QVERIFY(grid.FocusCell(2, 1));

    grid.clearFocus();
    QTRY_VERIFY(!grid.hasFocus());
    // Without focus the ring goes and the shared line shows black again.
    QTRY_COMPARE(grid.viewport()->grab().toImage().pixelColor(cell.right(), cell.center().y()),
                 QColor(Qt::black));
    shot = grid.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(cell.right() + 1, cell.center().y()), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(cell.center()), QColor(255, 0, 0));
  }

  // The keys move as in a table; cells without a color (past 68 of 16 columns) are never
  // reached. Five rows, three of them shown.
  void keysMoveAsInATable_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");
    const int none = Qt::NoModifier;
    const int control = Qt::ControlModifier;
    QTest::newRow("Home") << QPoint(5, 1) << int(Qt::Key_Home) << none << QPoint(0, 1);
    // In a full row End goes to column 15.
    QTest::newRow("End") << QPoint(5, 1) << int(Qt::Key_End) << none << QPoint(15, 1);
    // Row 4 holds 68 − 64 = 4 colors, in columns 0 to 3.
    QTest::newRow("End in the short last row")
        << QPoint(1, 4) << int(Qt::Key_End) << none << QPoint(3, 4);
    QTest::newRow("Ctrl+Home") << QPoint(5, 3) << int(Qt::Key_Home) << control << QPoint(0, 0);
    QTest::newRow("Ctrl+End: the last color")
        << QPoint(5, 1) << int(Qt::Key_End) << control << QPoint(3, 4);
    QTest::newRow("Page Down: a page of rows")
        << QPoint(5, 0) << int(Qt::Key_PageDown) << none << QPoint(5, 3);
    QTest::newRow("Page Down onto no color stops above it")
        << QPoint(5, 2) << int(Qt::Key_PageDown) << none << QPoint(5, 3);
    QTest::newRow("Page Down stops at the last row")
        << QPoint(2, 3) << int(Qt::Key_PageDown) << none << QPoint(2, 4);
    QTest::newRow("Page Up") << QPoint(2, 4) << int(Qt::Key_PageUp) << none << QPoint(2, 1);
    QTest::newRow("Page Up stops at the first row")
        << QPoint(5, 1) << int(Qt::Key_PageUp) << none << QPoint(5, 0);
    QTest::newRow("Down onto no color")
        << QPoint(5, 3) << int(Qt::Key_Down) << none << QPoint(5, 3);
    // A palette with fewer colors leaves the current cell on no color.
    QTest::newRow("End from a cell without color")
        << QPoint(9, 4) << int(Qt::Key_End) << none << QPoint(3, 4);
    QTest::newRow("Ctrl+End from a cell without color")
        << QPoint(9, 4) << int(Qt::Key_End) << control << QPoint(3, 4);
    QTest::newRow("Delete stays") << QPoint(5, 1) << int(Qt::Key_Delete) << none << QPoint(5, 1);
  }
  void keysMoveAsInATable() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    TDrawGrid grid;
    grid.resize(277, 48);
    grid.SetDefaultColWidth(16);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(16);
    grid.SetRowCount(5);
    bool fewer = false;  // until the start cell is set, every cell holds a color
    grid.OnSelectCell = [&fewer](int col, int row) { return !fewer || col + row * 16 < 68; };
    // 48 pixels show 3 whole rows.
    QCOMPARE(grid.PageRows(), 3);
    QVERIFY(grid.FocusCell(from.x(), from.y()));
    fewer = true;
    QSignalSpy deleted(&grid, &TDrawGrid::DeletePressed);
    QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(QPoint(grid.Col(), grid.Row()), to);
    // With no Delete pressed the count is 0 and the check passes at once.
    QTRY_COMPARE(deleted.count(), key == Qt::Key_Delete ? 1 : 0);
    QVERIFY(grid.TopRow() <= to.y() && to.y() < grid.TopRow() + 3);  // scrolled into view
  }

  // Assistive tools see a table of the cells that hold something, named by the owner, the
  // current cell the selected (and, with the focus, the focused) one.
  void accessibleTable() {
    TDrawGrid grid;
    grid.resize(100, 100);
    grid.SetDefaultColWidth(20);
    grid.SetDefaultRowHeight(20);
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.OnSelectCell = [](int col, int row) { return col + row * 4 < 6; };
    // Six cells hold something, so the table has six children, not eight.
    grid.OnCellCount = [] { return 6; };
    grid.OnCellName = [](int col, int row) { return QStringLiteral("c%1,%2").arg(col).arg(row); };
    grid.setAccessibleName(QStringLiteral("Colors"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Colors"));
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 2);
    QCOMPARE(table->tableInterface()->columnCount(), 4);
    QCOMPARE(table->childCount(), 6);
    QVERIFY(table->child(6) == nullptr);
    // cellAt takes the row first: row 1, column 2 is cell 6.
    QVERIFY(table->tableInterface()->cellAt(1, 2) == nullptr);  // cell 6 holds nothing

    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("c1,1"));
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    // The child index is col + row × 4 = 1 + 4 = 5.
    QCOMPARE(table->indexOfChild(cell), 5);
    QCOMPARE(table->child(5), cell);
    QVERIFY(cell->parent() == table);
    QVERIFY(!cell->state().selected);
    // Before any FocusCell the current cell is (0, 0), which is child 0.
    QVERIFY(table->tableInterface()->selectedCells().value(0) == table->child(0));

    QVERIFY(grid.FocusCell(1, 1));
    QVERIFY(cell->state().selected);
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{cell});
    cell = table->child(2);
    // Child 2 is (2, 0), and its press action makes it the current cell.
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 0));

    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    // The cell counts as focused only once the grid itself has the focus.
    QVERIFY(cell->state().focused);
    QCOMPARE(table->focusChild(), cell);
    // The cell's rectangle is in screen coordinates, which are also what childAt takes.
    const QRect onScreen = cell->rect();
    QCOMPARE(onScreen.size(), QSize(20, 20));
    QCOMPARE(table->childAt(onScreen.center().x(), onScreen.center().y()), cell);
  }

  void backgroundOutsideTheCells() {
    TDrawGrid grid;
    grid.resize(100, 40);
    grid.SetColor(QColor(1, 2, 3));
    grid.SetDefaultColWidth(30);
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.OnDrawCell = [](int, int, QRect rect, QPainter& p) { p.fillRect(rect, Qt::white); };
    const QImage image = grid.grab().toImage();
    QCOMPARE(image.pixelColor(89, 5), QColor(Qt::white));
    // Three columns of 30 end at x 89; beyond them the grid's own color shows.
    QCOMPARE(image.pixelColor(90, 5), QColor(1, 2, 3));
    // Below the single row the background shows too.
    QCOMPARE(image.pixelColor(5, 30), QColor(1, 2, 3));
  }
};

QTEST_MAIN(TestDrawGrid)
#include "test_drawgrid.moc"
