// The color-field widget, driven through its real events and read back as pixels and as
// assistive tools see it.
#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

#include "richcolorbox/RichColorBox.h"
#include "support/Pixels.h"

using namespace hueglass;
using hueglass::test::PixelAt;

namespace {

QImage Render(TRichColorBox& box) { return test::Render(box.PaintSurface()); }

QPoint CellCenter(TRichColorBox& box, int row, int col) {
  const TRect r = box.Field().CellRect(row, col);
  return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Every pixel on the one-pixel outline of r has `frame`; the pixels inside it have `inside`.
bool OutlineIs(const QImage& image, const TRect& r, TColor frame, TColor inside) {
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      const bool edge = x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
      if (PixelAt(image, x, y) != (edge ? frame : inside)) {
        qWarning("pixel (%d, %d) is %06X", x, y, unsigned(PixelAt(image, x, y)));
        return false;
      }
    }
  }
  return true;
}

// Counts the mouse moves that reach a widget, to prove a "nothing changes" case was exercised.
class TMoveCounter : public QObject {
 public:
  int Moves = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) ++Moves;
    return false;
  }
};

}  // namespace

class TestRichColorBox : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> FHost;

  // A field in a shown window, so that pointer moves reach it.
  TRichColorBox* MakeBox(int cellW, int cellH, int cols, int rows, TColorMode mode, TColorBase base,
                         TColor selected) {
    auto* box = new TRichColorBox(FHost.get());
    box->SetDefaultColWidth(cellW);
    box->SetDefaultRowHeight(cellH);
    box->SetColCount(cols);
    box->SetRowCount(rows);
    box->move(10, 10);
    box->SetMode(mode);
    box->SetColorBase(base);
    box->SetSelected(selected);
    return box;
  }

 private slots:
  void init() {
    FHost = std::make_unique<QWidget>();
    FHost->resize(400, 400);
    FHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(FHost.get()));
  }
  void cleanup() {
    // A test that failed in the middle of a drag must not leave a button held for the next.
    if (QTest::currentTestFailed()) {
      QTest::mouseRelease(FHost.get(), Qt::LeftButton);
      QTest::mouseRelease(FHost.get(), Qt::RightButton);
    }
    FHost.reset();
  }

  // As in the colors window: built inside a window that is not shown yet, so no resize
  // has laid it out.
  void defaultsAfterConstruction() {
    QWidget owner;
    TRichColorBox box(&owner);
    QCOMPARE(box.DefaultColWidth(), 0);
    QCOMPARE(box.DefaultRowHeight(), 0);
    QCOMPARE(box.ColCount(), 0);
    QCOMPARE(box.RowCount(), 0);
    QCOMPARE(box.Selected(), 0);
    QCOMPARE(box.Palette().Count(), 0);
    QCOMPARE(box.ColorBase(), TColorBase::cbR);
    QCOMPARE(box.Mode(), TColorMode::cmMatrix);
    QCOMPARE(box.GridLine(), false);
    QCOMPARE(box.GridLineWidth(), 1);
    QCOMPARE(box.GridLineColor(), clBlack);
    QVERIFY(box.Field().AutoSize);
    QCOMPARE(box.height(), 64);
    QVERIFY(box.isVisibleTo(&owner));
    QCOMPARE(box.frameShape(), QFrame::NoFrame);
    QCOMPARE(box.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(box.widget(), box.PaintSurface());
    QCOMPARE(box.PaintSurface()->objectName(), QStringLiteral("PaintSurface"));
    QVERIFY(box.PaintSurface()->hasMouseTracking());
  }

  void plainSettersOnlyStore() {
    TRichColorBox* box = MakeBox(4, 4, 2, 2, TColorMode::cmMatrix, TColorBase::cbR, clWhite);
    QCOMPARE(box->Palette().Count(), 4);
    box->SetColCount(3);
    box->SetColorBase(TColorBase::cbG);
    box->SetMode(TColorMode::cmBand);
    QCOMPARE(box->Palette().Count(), 4);
    QCOMPARE(box->Palette().ColorAt(1), RGBColor(255, 255, 251));
  }

  // The matrix of the colors window: every cell takes the red of the new color.
  void selectedSetterRegenerates() {
    TRichColorBox* box = MakeBox(4, 4, 64, 64, TColorMode::cmMatrix, TColorBase::cbR, clWhite);
    QCOMPARE(box->size(), QSize(256, 256));
    QCOMPARE(box->PaintSurface()->size(), QSize(256, 256));
    QCOMPARE(box->Palette().ColorAt(0), clWhite);

    box->SetSelected(RGBColor(200, 100, 50));
    QCOMPARE(box->Selected(), RGBColor(200, 100, 50));
    QCOMPARE(box->BaseColor().R, 200);
    QCOMPARE(box->Palette().Count(), 64 * 64);
    QCOMPARE(box->size(), QSize(256, 256));

    const QImage image = Render(*box);
    QCOMPARE(image.size(), QSize(256, 256));
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const TColor want = RGBColor(200, 255 - 4 * (y / 4), 255 - 4 * (x / 4));
        if (PixelAt(image, x, y) != want)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }
  }

  // A resize lays the field out again: with AutoSize the box keeps the surface's size,
  // without it a smaller box scrolls.
  void resizeLaysOut() {
    TRichColorBox* box = MakeBox(8, 8, 4, 4, TColorMode::cmMatrix, TColorBase::cbR, clWhite);
    box->SetGridLine(true);
    box->SetGridLineWidth(0);
    box->resize(100, 50);
    QCOMPARE(box->GridLineWidth(), 1);
    QCOMPARE(box->PaintSurface()->size(), QSize(1 + 4 * 9, 1 + 4 * 9));
    QCOMPARE(box->size(), box->PaintSurface()->size());

    box->Field().AutoSize = false;
    box->resize(20, 20);
    QCOMPARE(box->size(), QSize(20, 20));
    QTRY_VERIFY(box->horizontalScrollBar()->isVisible());  // shown from a queued call
    QTRY_VERIFY(box->verticalScrollBar()->isVisible());
  }

  void offscreenPointerFollowsMouseMove() {
    TRichColorBox* box = MakeBox(8, 8, 4, 4, TColorMode::cmMatrix, TColorBase::cbR, clWhite);
    QWidget* surface = box->PaintSurface();
    QTest::mouseMove(surface, QPoint(13, 21));
    QCOMPARE(QCursor::pos(), surface->mapToGlobal(QPoint(13, 21)));
  }

  // A band long enough to repeat: cells 1 and 257 hold the same color (red 254).
  void clickFramesEveryCellOfTheColor() {
    TRichColorBox* box =
        MakeBox(8, 8, 8, 33, TColorMode::cmBand, TColorBase::cbR, RGBColor(0, 10, 20));
    QWidget* surface = box->PaintSurface();
    QCOMPARE(box->Palette().Count(), 264);
    const QImage before = Render(*box);

    const QPoint p = CellCenter(*box, 0, 1);
    QTest::mouseMove(surface, p);
    QTest::mouseClick(surface, Qt::LeftButton, {}, p);

    const TColor picked = RGBColor(254, 10, 20);
    QCOMPARE(box->Selected(), picked);
    QCOMPARE(box->Palette().ColorAt(257), picked);
    QCOMPARE(box->Palette().Count(), 264);  // not regenerated
    const QImage after = Render(*box);
    QVERIFY(OutlineIs(after, box->Field().CellRect(0, 1), picked ^ 0xFFFFFF, picked));
    QVERIFY(OutlineIs(after, box->Field().CellRect(32, 1), picked ^ 0xFFFFFF, picked));
    // Cells of other colors are untouched.
    const TRect other = box->Field().CellRect(0, 2);
    QVERIFY(OutlineIs(after, other, box->Palette().ColorAt(2), box->Palette().ColorAt(2)));
    QCOMPARE(PixelAt(after, 0, 0), PixelAt(before, 0, 0));
  }

  // The inverse of gray 128 is gray 127: the frame falls back to black, which shows.
  void frameOnAMidGrayIsBlack() {
    const TColor gray = RGBColor(128, 128, 128);
    // Steps of 127: cell (1, 1) is the base color itself.
    TRichColorBox* box = MakeBox(127, 127, 2, 2, TColorMode::cmMatrix, TColorBase::cbR, gray);
    QCOMPARE(box->Palette().ColorAt(3), gray);
    const QImage image = Render(*box);
    QVERIFY(OutlineIs(image, box->Field().CellRect(1, 1), clBlack, gray));
    const TColor other = box->Palette().ColorAt(1);
    QVERIFY(OutlineIs(image, box->Field().CellRect(0, 1), other, other));
  }

  void dragWithLeftButtonMovesTheFrame() {
    TRichColorBox* box =
        MakeBox(8, 8, 4, 4, TColorMode::cmMatrix, TColorBase::cbR, RGBColor(7, 1, 1));
    QWidget* surface = box->PaintSurface();
    TPalette& colors = box->Palette();

    const QPoint a = CellCenter(*box, 0, 0);
    QTest::mouseMove(surface, a);
    QTest::mousePress(surface, Qt::LeftButton, {}, a);
    QTest::mouseMove(surface, CellCenter(*box, 1, 2));
    QCOMPARE(box->Selected(), colors.ColorAt(1 * 4 + 2));
    QImage image = Render(*box);
    QVERIFY(OutlineIs(image, box->Field().CellRect(1, 2), colors.ColorAt(6) ^ 0xFFFFFF,
                      colors.ColorAt(6)));

    const QPoint c = CellCenter(*box, 3, 1);
    QTest::mouseMove(surface, c);
    QCOMPARE(box->Selected(), colors.ColorAt(3 * 4 + 1));
    image = Render(*box);
    QVERIFY(OutlineIs(image, box->Field().CellRect(1, 2), colors.ColorAt(6), colors.ColorAt(6)));
    QVERIFY(OutlineIs(image, box->Field().CellRect(3, 1), colors.ColorAt(13) ^ 0xFFFFFF,
                      colors.ColorAt(13)));

    // Points off the surface are ignored while dragging.
    QTest::mouseMove(surface, QPoint(-3, 5));
    QTest::mouseMove(surface, QPoint(surface->width(), 5));
    QTest::mouseMove(surface, QPoint(5, surface->height()));
    QCOMPARE(box->Selected(), colors.ColorAt(13));

    // Released where the pointer is: the click lands on the same cell.
    QCursor::setPos(surface->mapToGlobal(c));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, c);
    QCOMPARE(box->Selected(), colors.ColorAt(13));

    // A drag that ends off the surface is no click: the last cell passed stays selected.
    QTest::mousePress(surface, Qt::LeftButton, {}, c);
    QTest::mouseMove(surface, a);
    QCOMPARE(box->Selected(), colors.ColorAt(0));
    const QPoint off(surface->width() + 20, 5);
    QTest::mouseMove(surface, off);
    QCursor::setPos(surface->mapToGlobal(off));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, off);
    QCOMPARE(box->Selected(), colors.ColorAt(0));
    QCOMPARE(colors.Count(), 16);
  }

  void movesWithoutLeftButtonChangeNothing() {
    TRichColorBox* box =
        MakeBox(8, 8, 4, 4, TColorMode::cmMatrix, TColorBase::cbR, RGBColor(7, 1, 1));
    QWidget* surface = box->PaintSurface();
    TMoveCounter counter;
    surface->installEventFilter(&counter);
    const QImage before = Render(*box);

    QTest::mouseMove(surface, CellCenter(*box, 0, 0));
    QTest::mouseMove(surface, CellCenter(*box, 2, 3));
    QVERIFY(counter.Moves >= 1);
    QCOMPARE(box->Selected(), RGBColor(7, 1, 1));

    const int moves = counter.Moves;
    QTest::mousePress(surface, Qt::RightButton, {}, CellCenter(*box, 2, 3));
    QTest::mouseMove(surface, CellCenter(*box, 1, 1));
    QTest::mouseMove(surface, CellCenter(*box, 0, 2));
    QTest::mouseRelease(surface, Qt::RightButton, {}, CellCenter(*box, 0, 2));
    QVERIFY(counter.Moves > moves);
    QCOMPARE(box->Selected(), RGBColor(7, 1, 1));
    QCOMPARE(Render(*box), before);
  }

  void clickPastTheLastCellChangesNothing() {
    TRichColorBox* box =
        MakeBox(8, 8, 4, 4, TColorMode::cmMatrix, TColorBase::cbR, RGBColor(7, 1, 1));
    QWidget* surface = box->PaintSurface();
    // 20 colors in 16 columns: the second row ends in 12 empty cells.
    TPalette& colors = box->Palette();
    colors.Clear();
    colors.Columns = 16;
    for (int i = 0; i < 20; ++i) colors.Add(RGBColor(i, 2 * i, 3 * i));
    box->BoxResize();
    QCOMPARE(box->ColCount(), 16);
    QCOMPARE(box->RowCount(), 2);
    QCOMPARE(box->size(), QSize(128, 16));

    // The face color, made unlike the surface's own background to tell them apart.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Button, QColor(90, 80, 70));
    box->setPalette(pal);
    const TColor face = RGBColor(90, 80, 70);
    const QImage before = Render(*box);
    QVERIFY(
        OutlineIs(before, box->Field().CellRect(1, 3), RGBColor(19, 38, 57), RGBColor(19, 38, 57)));
    QVERIFY(OutlineIs(before, box->Field().CellRect(1, 4), face, face));
    QVERIFY(OutlineIs(before, box->Field().CellRect(1, 15), face, face));

    const QPoint p = CellCenter(*box, 1, 9);
    QTest::mouseMove(surface, p);
    QTest::mouseClick(surface, Qt::LeftButton, {}, p);
    QCOMPARE(box->Selected(), RGBColor(7, 1, 1));
    QCOMPARE(Render(*box), before);
  }

  // With grid lines of width 1 the frames of neighbours share pixels: one grid, one pixel wide.
  void gridLinesOfWidthOne() {
    auto* box = new TRichColorBox(FHost.get());
    box->SetDefaultColWidth(6);
    box->SetDefaultRowHeight(6);
    box->SetColCount(3);
    box->SetRowCount(2);
    box->SetGridLine(true);
    box->SetGridLineColor(RGBColor(1, 2, 3));
    box->SetSelected(RGBColor(9, 9, 9));  // in no cell: no inverse frame
    QCOMPARE(box->size(), QSize(1 + 3 * 7, 1 + 2 * 7));

    const QImage image = Render(*box);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const TColor want = (x % 7 == 0 || y % 7 == 0)
                                ? RGBColor(1, 2, 3)
                                : box->Palette().ColorAt(x / 7 + 3 * (y / 7));
        if (PixelAt(image, x, y) != want)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }

    // A click on the bottom grid line points below the last row: nothing happens.
    const QPoint p(10, box->PaintSurface()->height() - 1);
    QTest::mouseMove(box->PaintSurface(), p);
    QTest::mouseClick(box->PaintSurface(), Qt::LeftButton, {}, p);
    QCOMPARE(box->Selected(), RGBColor(9, 9, 9));
  }

  // Width 3: each frame lies 3 pixels outside its cell, leaving two unpainted pixels between;
  // the selected cell's inverse frame lies one pixel inside the cell.
  void gridLinesOfWidthThree() {
    auto* box = new TRichColorBox(FHost.get());
    box->SetDefaultColWidth(6);
    box->SetDefaultRowHeight(6);
    box->SetColCount(3);
    box->SetRowCount(2);
    box->SetGridLine(true);
    box->SetGridLineWidth(3);
    box->SetGridLineColor(RGBColor(1, 2, 3));
    // Steps of 6: cell (0, 1) is (40, 255, 249).
    box->SetSelected(RGBColor(40, 255, 249));
    QCOMPARE(box->size(), QSize(3 + 3 * 9, 3 + 2 * 9));

    const QImage image = Render(*box);
    const QColor bg = box->PaintSurface()->palette().color(box->PaintSurface()->backgroundRole());
    const TColor background = RGBColor(bg.red(), bg.green(), bg.blue());
    const TColor selected = RGBColor(40, 255, 249);

    // G grid line, . not painted, C the color of the cell there, I the inverse frame.
    const auto check = [&](const char* line, int fixed, bool horizontal) {
      for (int k = 0; line[k]; ++k) {
        const int x = horizontal ? k : fixed;
        const int y = horizontal ? fixed : k;
        TColor want = 0;
        switch (line[k]) {
          case 'G': want = RGBColor(1, 2, 3); break;
          case '.': want = background; break;
          case 'I': want = selected ^ 0xFFFFFF; break;
          default: want = box->Palette().ColorAt((x - 3) / 9 + 3 * ((y - 3) / 9)); break;
        }
        if (PixelAt(image, x, y) != want) {
          qWarning("pixel (%d, %d) is %06X, want '%c'", x, y, unsigned(PixelAt(image, x, y)),
                   line[k]);
          return false;
        }
      }
      return true;
    };
    // Rows of pixels across the surface (cells at x 3..8, 12..17, 21..26; y 3..8, 12..17;
    // the selected cell (0, 1) framed on x 13..16, y 4..7):
    //                   0         1         2
    //                   012345678901234567890123456789
    QVERIFY(check("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", 0, true));
    QVERIFY(check("G........G.G......G.G........G", 1, true));
    QVERIFY(check("G........G.G......G.G........G", 2, true));
    QVERIFY(check("G..CCCCCCG.GCCCCCCG.GCCCCCC..G", 3, true));
    QVERIFY(check("G..CCCCCCG.GCIIIICG.GCCCCCC..G", 4, true));
    QVERIFY(check("G..CCCCCCG.GCICCICG.GCCCCCC..G", 5, true));
    QVERIFY(check("G..CCCCCCG.GCIIIICG.GCCCCCC..G", 7, true));
    QVERIFY(check("G..CCCCCCG.GCCCCCCG.GCCCCCC..G", 8, true));
    QVERIFY(check("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", 9, true));
    QVERIFY(check("G........G.G......G.G........G", 10, true));
    QVERIFY(check("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", 11, true));
    QVERIFY(check("G..CCCCCCG.GCCCCCCG.GCCCCCC..G", 12, true));
    QVERIFY(check("G........G.G......G.G........G", 19, true));
    QVERIFY(check("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG", 20, true));
    // A column through the middle of column 0.
    QVERIFY(check("G..CCCCCCG.GCCCCCC..G", 5, false));
  }

  // A table of cells named by their hex form; the cell of the selected color is selected,
  // the ring's cell focused; pressing a cell is a click on it.
  void accessibleTableOfHexCells() {
    TRichColorBox* box = MakeBox(4, 4, 64, 64, TColorMode::cmMatrix, TColorBase::cbR, clWhite);
    box->setAccessibleName(QStringLiteral("Matrix"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(box);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Matrix"));
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 64);
    QCOMPARE(table->tableInterface()->columnCount(), 64);
    QCOMPARE(table->childCount(), 4096);
    QVERIFY(table->tableInterface()->cellAt(64, 0) == nullptr);

    // Row 1, column 2: green one step down, blue two.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("#FFFBF7"));
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 2);
    QCOMPARE(table->indexOfChild(cell), 66);
    QCOMPARE(table->child(66), cell);
    QCOMPARE(table->tableInterface()->selectedCells(),
             QList<QAccessibleInterface*>{table->child(0)});  // white, top left
    QVERIFY(!cell->state().selected);

    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(box->Selected(), RGBColor(255, 251, 247));
    QVERIFY(cell->state().selected);
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{cell});
    QCOMPARE(box->FocusIndex(), 66);

    // A new base color renames every cell.
    box->SetSelected(RGBColor(200, 100, 50));
    QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("#C8FFFF"));
    QVERIFY(table->tableInterface()->selectedCells().isEmpty());  // not among the cells

    FHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FHost.get()));
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Right);
    QTRY_COMPARE(box->FocusIndex(), 67);
    QAccessibleInterface* focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(table->indexOfChild(focused), 67);
    QVERIFY(focused->state().focused);
    const QRect onScreen = focused->rect();
    QCOMPARE(onScreen.size(), QSize(4, 4));
    QCOMPARE(onScreen.topLeft(), box->PaintSurface()->mapToGlobal(QPoint(12, 4)));
    QCOMPARE(table->childAt(onScreen.center().x(), onScreen.center().y()), focused);
    QVERIFY(table->childAt(onScreen.x() + 300, onScreen.y()) == nullptr);
  }
};

QTEST_MAIN(TestRichColorBox)
#include "test_richcolorbox.moc"
