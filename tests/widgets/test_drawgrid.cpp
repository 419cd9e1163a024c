// The draw grid: its cell arithmetic, and the widget's current cell, scrolling, painting
// and mouse reports.
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <set>
#include <utility>

#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/GridGeometry.h"

using namespace hueglass;

namespace {

// Notes where the style is asked for focus rectangles.
class TFocusRecorder : public QProxyStyle {
 public:
  std::vector<QRect>* Log = nullptr;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* p,
                     const QWidget* w) const override {
    if (pe == PE_FrameFocusRect && Log) Log->push_back(option->rect);
    QProxyStyle::drawPrimitive(pe, option, p, w);
  }
};

}  // namespace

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
    QTest::newRow("right of the columns") << 0 << QPoint(256, 40) << QPoint(-1, -1);
    QTest::newRow("left of the grid") << 0 << QPoint(-1, 40) << QPoint(-1, -1);
    QTest::newRow("above the grid") << 0 << QPoint(20, -1) << QPoint(-1, -1);
    QTest::newRow("last row") << 0 << QPoint(0, 319) << QPoint(0, 19);
    QTest::newRow("below the rows") << 0 << QPoint(0, 320) << QPoint(-1, -1);
    QTest::newRow("scrolled") << 3 << QPoint(17, 0) << QPoint(1, 3);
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
    QCOMPARE(CellAt(TGridGeometry{300, 1, 0, 16, 0}, QPoint(0, 0)), QPoint(-1, -1));
  }

  void cellRectAndRange() {
    const TGridGeometry g{3, 10, 85, 16, 2};
    QCOMPARE(CellRect(g, 2, 2), QRect(170, 0, 85, 16));
    QCOMPARE(CellRect(g, 0, 5), QRect(0, 48, 85, 16));
    const TCellRange r = CellsMeeting(g, QRect(84, 15, 2, 2));  // the corner of 4 cells
    QCOMPARE(r.FirstCol, 0);
    QCOMPARE(r.LastCol, 1);
    QCOMPARE(r.FirstRow, 2);
    QCOMPARE(r.LastRow, 3);
    QVERIFY(CellsMeeting(g, QRect(255, 0, 20, 20)).IsEmpty());  // right of the columns
    QCOMPARE(CellsMeeting(g, QRect(0, 0, 1000, 1000)).LastRow, 9);
    QCOMPARE(VisibleRowCount(g, 100), 6);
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
      return col + row * 4 < 6;  // cells 6 and 7 hold nothing
    };
    QVERIFY(grid.FocusCell(1, 1));
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));
    QTest::keyClick(&grid, Qt::Key_Right);  // cell 6: refused
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));
    QVERIFY(asked.count({2, 1}));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 0));
    QTest::keyClick(&grid, Qt::Key_Up);  // outside: not even asked
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 0));
    QVERIFY(!asked.count({1, -1}));
    QTest::keyClick(&grid, Qt::Key_Left);
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(0, 0));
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
    QVERIFY(grid.FocusCell(0, 15));  // not shown yet: row 15 is on the first page
    QCOMPARE(grid.TopRow(), 0);
    QCOMPARE(grid.verticalScrollBar()->maximum(), 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetDefaultColWidth(16);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(16);
    grid.SetRowCount(16);
    QTRY_VERIFY(!grid.verticalScrollBar()->isVisible());  // 16 rows fit 256 pixels
    grid.SetRowCount(20);
    QCOMPARE(grid.verticalScrollBar()->maximum(), 4);
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QVERIFY(grid.FocusCell(0, 19));  // the current cell is scrolled into view
    QCOMPARE(grid.TopRow(), 4);
    grid.hide();  // the same while hidden
    QVERIFY(grid.FocusCell(0, 0));
    QCOMPARE(grid.TopRow(), 0);
    QVERIFY(grid.FocusCell(0, 19));
    QCOMPARE(grid.TopRow(), 4);
    QCOMPARE(grid.MouseToCell(QPoint(0, 0)), QPoint(0, 4));
    grid.SetRowCount(10);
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
    grid.viewport()->repaint(QRect(20, 36, 10, 10));
    QCOMPARE(drawn, (std::set<std::pair<int, int>>{{1, 2}}));

    QSignalSpy moved(&grid, &TDrawGrid::MouseMoved);
    QSignalSpy released(&grid, &TDrawGrid::MouseReleased);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 1));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(released[0][1].toInt(), 40);
    QCOMPARE(released[0][2].toInt(), 20);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 1));  // only the left selects
    QCOMPARE(released.last()[0].value<Qt::MouseButton>(), Qt::RightButton);
    QTest::mouseMove(grid.viewport(), QPoint(70, 90));
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last()[0].toInt(), 70);
    QCOMPARE(moved.last()[1].toInt(), 90);
  }

  void focusRectangleOnTheCurrentCellAfterItsDrawing() {
    std::vector<QRect> log;
    TFocusRecorder style;
    style.Log = &log;
    TDrawGrid grid;
    grid.setStyle(&style);
    grid.resize(100, 100);
    grid.SetDefaultColWidth(20);
    grid.SetDefaultRowHeight(20);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    QVERIFY(grid.FocusCell(2, 1));
    std::vector<std::pair<int, int>> drawn;
    grid.OnDrawCell = [&](int col, int row, QRect, QPainter&) {
      drawn.push_back({col, row});
      log.push_back(QRect());  // a marker: the focus rectangle must come after its cell
    };
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    log.clear();
    grid.viewport()->repaint();
    const auto it = std::find(log.begin(), log.end(), QRect(40, 20, 20, 20));
    QVERIFY(it != log.end());
    QCOMPARE(std::count_if(log.begin(), log.end(), [](QRect r) { return !r.isNull(); }), 1);
    QVERIFY(it != log.begin() && (it - 1)->isNull());  // right after the cell's drawing
    QCOMPARE(static_cast<int>(it - log.begin()), 4 + 2 + 1);  // cell (2, 1) is the 7th drawn

    grid.clearFocus();
    log.clear();
    grid.viewport()->repaint();
    QCOMPARE(std::count_if(log.begin(), log.end(), [](QRect r) { return !r.isNull(); }), 0);
    grid.setStyle(nullptr);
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
    QCOMPARE(image.pixelColor(90, 5), QColor(1, 2, 3));
    QCOMPARE(image.pixelColor(5, 30), QColor(1, 2, 3));
  }
};

QTEST_MAIN(TestDrawGrid)
#include "test_drawgrid.moc"
