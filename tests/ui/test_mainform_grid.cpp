// The palette grid and the favourites: sizes, selection rules, cell drawing read back as
// pixels, adding and removing favourites and the file written when the window goes.
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>
#include <QLineEdit>
#include <QToolButton>

#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"
#include "platform/QtColor.h"

using namespace hueglass;
using namespace hueglass::test;

class TestMainFormGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  // Writes the palette files (and Favourites.gpl when given), then starts the window.
  void Start(const QList<std::pair<QString, QByteArray>>& palettes,
             const QByteArray& favourites = {}) {
    FFolder = std::make_unique<TExeFolder>();
    for (const auto& [file, text] : palettes) FFolder->WritePalette(file, text);
    if (!favourites.isEmpty()) FFolder->Write("Favourites.gpl", favourites);
    FForm = FFolder->Start();
  }

  void Choose(const QString& text) {
    const int i = FForm->cbbColorPalettes->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    FForm->cbbColorPalettes->setCurrentIndex(i);
    FForm->cbbColorPalettesChange();
  }

  QImage GridImage() { return FForm->gridColors->viewport()->grab().toImage(); }

  TGIMPPalette& Favourites() { return FForm->Library().List().Palette(0); }

  QPoint CellCenter(int col, int row) { return FForm->gridColors->CellRect(col, row).center(); }

 private slots:
  void cleanup() {
    FForm.reset();
    FFolder.reset();
  }

  void sizes_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("colCount");
    QTest::addColumn<int>("colWidth");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("no columns, 20 colors") << 0 << 20 << 16 << 16 << 2;
    QTest::newRow("negative columns") << -4 << 16 << 16 << 16 << 1;
    QTest::newRow("3 columns") << 3 << 7 << 3 << 85 << 3;
    // Cells are never narrower than 4 pixels: past 64 columns the grid wraps at 64.
    QTest::newRow("64 columns") << 64 << 100 << 64 << 4 << 2;
    QTest::newRow("65 columns") << 65 << 100 << 64 << 4 << 2;
    QTest::newRow("256 columns") << 256 << 300 << 64 << 4 << 5;
    QTest::newRow("300 columns") << 300 << 5 << 64 << 4 << 1;
    QTest::newRow("empty") << 5 << 0 << 5 << 51 << 1;
  }
  void sizes() {
    QFETCH(int, columns);
    QFETCH(int, count);
    QFETCH(int, colCount);
    QFETCH(int, colWidth);
    QFETCH(int, rowCount);
    Start({{"p.gpl", PaletteText("P", columns, Colors(count))}});
    Choose("P");
    QCOMPARE(FForm->gridColors->ColCount(), colCount);
    QCOMPARE(FForm->gridColors->DefaultColWidth(), colWidth);
    QCOMPARE(FForm->gridColors->DefaultRowHeight(), 16);
    QCOMPARE(FForm->gridColors->RowCount(), rowCount);
    QCOMPARE(FForm->Library().List().Palette(2).Columns, columns);  // the palette's own stays
    GridImage();  // painting such a grid is fine too
  }

  // 2000 colors in "Columns: 300": 64 columns of 4 pixels in 32 rows, scrolled to reach.
  void widePaletteWrapsAndScrolls() {
    Start({}, PaletteText("Wide", 300, Colors(2000)));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    TDrawGrid* grid = FForm->gridColors;
    QCOMPARE(grid->ColCount(), 64);
    QCOMPARE(grid->RowCount(), 32);
    QWidget* cells = grid->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCenter(3, 2));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("c131"));  // 3 + 2 * 64
    FForm->edColorName->setFocus();  // the focus ring would cover the border
    QTRY_VERIFY(!grid->hasFocus());
    const QImage image = GridImage();
    // A 4-pixel cell at x 12..15: black border at 11 and 15, its frame at 13, its color at 14.
    const int y = 16 * 2 + 8;
    QCOMPARE(PixelAt(image, 11, y), clBlack);
    QCOMPARE(PixelAt(image, 13, y), RGBColor(131, 0, 7) ^ 0xFFFFFF);
    QCOMPARE(PixelAt(image, 14, y), RGBColor(131, 0, 7));
    QCOMPARE(PixelAt(image, 15, y), clBlack);
    QVERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(grid->FocusCell(15, 31));  // entry 1999, the last
    QVERIFY(grid->TopRow() > 0);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("c1999"));
    QVERIFY(!grid->FocusCell(16, 31));

    // Saving Favourites keeps its Columns line.
    Favourites().DeleteEntry(0);
    FForm->FormDestroy();
    QVERIFY(FFolder->Read("Favourites.gpl").contains("\nColumns: 300\n"));
  }

  // Over a color the tooltip names it and gives its hex form; the status bar keeps the
  // grid's hint.
  void cellToolTips() {
    Start({{"p.gpl", PaletteText("P", 0, {"255 128 0 Orange", "1 2 3", "9 9 9 <b>bold</b>"})}});
    Choose("P");
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QWidget* cells = FForm->gridColors->viewport();
    const QString statusTip = FForm->gridColors->statusTip();
    const auto tipAt = [&](int col, int row) {
      const QPoint p = CellCenter(col, row);
      FForm->gridColorsMouseMove(p.x(), p.y());
      return cells->toolTip();
    };
    QCOMPARE(tipAt(0, 0), QStringLiteral("<p style='white-space:pre'>Orange<br>#FF8000</p>"));
    QCOMPARE(tipAt(1, 0), QStringLiteral("<p style='white-space:pre'>#010203</p>"));
    QCOMPARE(tipAt(2, 0),
             QStringLiteral("<p style='white-space:pre'>&lt;b&gt;bold&lt;/b&gt;<br>#090909</p>"));
    QCOMPARE(FForm->gridColors->statusTip(), statusTip);
    QVERIFY(cells->statusTip().isEmpty());

    // The real tooltip event over a color shows the cell's tip.
    QPoint p = CellCenter(0, 0);
    FForm->gridColorsMouseMove(p.x(), p.y());
    QHelpEvent help(QEvent::ToolTip, p, cells->mapToGlobal(p));
    QApplication::sendEvent(cells, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tipAt(0, 0));

    // Off the colors: no tip of its own, so the grid's hint shows.
    QCOMPARE(tipAt(5, 0), QString());
    QToolTip::hideText();
    p = CellCenter(5, 0);
    QHelpEvent helpOff(QEvent::ToolTip, p, cells->mapToGlobal(p));
    QApplication::sendEvent(cells, &helpOff);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), FForm->gridColors->toolTip());
  }

  void cellsPastTheColors() {
    Start({{"p.gpl", PaletteText("P", 0, Colors(20))}});
    Choose("P");
    QVERIFY(FForm->gridColorsSelectCell(3, 1));  // entry 19
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("c19"));
    QVERIFY(!FForm->gridColorsSelectCell(4, 1));  // entry 20: nothing there
    QVERIFY(!FForm->gridColors->FocusCell(4, 1));

    FForm->gridColorsMouseMove(CellCenter(5, 0).x(), CellCenter(5, 0).y());
    QCOMPARE(FForm->gridColors->viewport()->cursor().shape(), Qt::CrossCursor);
    FForm->gridColorsMouseMove(CellCenter(4, 1).x(), CellCenter(4, 1).y());
    QCOMPARE(FForm->gridColors->viewport()->cursor().shape(), Qt::ArrowCursor);
    FForm->gridColorsMouseMove(270, 5);  // right of the columns: no cell
    QCOMPARE(FForm->gridColors->viewport()->cursor().shape(), Qt::ArrowCursor);

    const QImage image = GridImage();
    const TColor background = FromQColor(FForm->gridColors->Color());
    QCOMPARE(background, ResolveColor(clBtnFace));
    for (QPoint p : {QPoint(64, 16), QPoint(79, 31), QPoint(255, 31), QPoint(100, 100)})
      QCOMPARE(PixelAt(image, p.x(), p.y()), background);
    QCOMPARE(PixelAt(image, 63, 16), RGBColor(0, 0, 0));  // entry 19's right border
  }

  void currentCellFrames() {
    Start({{"p.gpl", PaletteText("P", 0, {"200 100 50 First", "10 20 30 Second", "1 2 3 Third"})}});
    Choose("P");
    const QImage image = GridImage();
    const TColor first = RGBColor(200, 100, 50), inverse = first ^ 0xFFFFFF;
    // Cell (0, 0) is current: the inverse frame on (1, 1, 14, 14), right and bottom exclusive.
    for (QPoint p : {QPoint(1, 1), QPoint(13, 1), QPoint(1, 13), QPoint(13, 13), QPoint(7, 13)})
      QCOMPARE(PixelAt(image, p.x(), p.y()), inverse);
    for (QPoint p : {QPoint(2, 2), QPoint(12, 12), QPoint(14, 14), QPoint(14, 7)})
      QCOMPARE(PixelAt(image, p.x(), p.y()), first);
    // Black frames, the next cell's grown one pixel to the left.
    for (QPoint p : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15), QPoint(31, 8)})
      QCOMPARE(PixelAt(image, p.x(), p.y()), RGBColor(0, 0, 0));
    QCOMPARE(PixelAt(image, 16, 8), RGBColor(10, 20, 30));
    QCOMPARE(PixelAt(image, 17, 1), RGBColor(10, 20, 30));  // not current: no inverse frame
  }

  // Where the inverse is too close to the cell's color, the frame is black or white.
  void currentCellFrameStandsOut() {
    Start({{"p.gpl", PaletteText("P", 0, {"128 128 128 Mid", "110 110 110 Darker"})}});
    Choose("P");
    QImage image = GridImage();
    for (QPoint p : {QPoint(1, 1), QPoint(13, 13)}) QCOMPARE(PixelAt(image, p.x(), p.y()), clBlack);
    QCOMPARE(PixelAt(image, 7, 7), RGBColor(128, 128, 128));
    QVERIFY(FForm->gridColors->FocusCell(1, 0));
    image = GridImage();
    for (QPoint p : {QPoint(17, 1), QPoint(29, 13)})
      QCOMPARE(PixelAt(image, p.x(), p.y()), clWhite);
    QCOMPARE(PixelAt(image, 1, 1), RGBColor(128, 128, 128));  // the old cell lost its frame
  }

  // Choosing a palette makes its first cell current and shows it; painting shows nothing.
  void choosingAPaletteShowsItsFirstColorAndPaintingNothing() {
    Start({{"a.gpl", PaletteText("A", 0, {"1 1 1 a0", "2 2 2 a1", "3 3 3 a2"})},
           {"b.gpl", PaletteText("B", 0, {"9 9 9 b0", "8 8 8 b1"})}});
    Choose("A");
    QVERIFY(FForm->gridColors->FocusCell(2, 0));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("a2"));
    Choose("B");
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("b0"));
    QCOMPARE(FForm->gridColors->Col(), 0);
    QVERIFY(FForm->gridColors->FocusCell(1, 0));
    TGIMPColor typed;
    typed.AssignColor(RGBColor(50, 60, 70));
    FForm->ShowColor(typed);
    GridImage();
    FForm->gridColors->viewport()->repaint();
    QCOMPARE(FForm->shpColor->Color(), RGBColor(50, 60, 70));
    QCOMPARE(FForm->edColorName->text(), QString());
  }

  void emptyPaletteKeepsThePanel() {
    Start({{"e.gpl", PaletteText("E", 0, {})}, {"p.gpl", PaletteText("P", 0, {"5 6 7 Five"})}});
    Choose("P");
    Choose("E");
    QCOMPARE(FForm->gridColors->RowCount(), 1);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Five"));
    QVERIFY(!FForm->gridColorsSelectCell(0, 0));
  }

  void clickingACellShowsItsColor() {
    Start({{"p.gpl", PaletteText("P", 2, {"1 2 3 One", "4 5 6 Two", "7 8 9 Three"})}});
    Choose("P");
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->gridColors->viewport(), Qt::LeftButton, {}, CellCenter(0, 1));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Three"));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#070809"));
    QCOMPARE(FForm->gridColors->Row(), 1);
    QTest::mouseClick(FForm->gridColors->viewport(), Qt::LeftButton, {}, CellCenter(1, 1));
    QCOMPARE(FForm->gridColors->Col(), 0);  // nothing there
    QTest::keyClick(FForm->gridColors, Qt::Key_Up);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("One"));
  }

  void addingFavourites() {
    Start({{"p.gpl", PaletteText("P", 0, {"10 20 30 Dusk", "40 50 60 Slate"})}},
          PaletteText("Mine", 0, {"1 2 3 Old"}));
    QVERIFY(!Favourites().Modified);
    Choose("P");
    QVERIFY(FForm->gridColorsSelectCell(1, 0));
    FForm->edColorName->setText(QStringLiteral("My slate"));
    FForm->btnColorFavoritesClick();
    QCOMPARE(FForm->cbbColorPalettes->currentText(), QStringLiteral("P"));  // display stays
    QCOMPARE(FForm->gridColors->ColCount(), 16);
    QCOMPARE(Favourites().Count(), 2);
    QCOMPARE(Favourites().Item(1).Name, std::string("My slate"));
    QCOMPARE(Favourites().Item(1).ToColor(), RGBColor(40, 50, 60));

    // The panel keeps the color added.
    QCOMPARE(FForm->shpColor->Color(), RGBColor(40, 50, 60));
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("My slate"));
    FForm->edColorName->setText(QStringLiteral("Same RGB"));
    FForm->btnColorFavoritesClick();  // already there: nothing changes
    QCOMPARE(Favourites().Count(), 2);

    // A blank name gives a favourite without one.
    QVERIFY(FForm->gridColorsSelectCell(0, 0));
    FForm->edColorName->setText(QStringLiteral("  "));
    FForm->btnColorFavoritesClick();
    QCOMPARE(Favourites().Item(2).Name, std::string());

    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    Choose("Favourites");
    QVERIFY(FForm->gridColorsSelectCell(0, 0));  // Old, (1, 2, 3)
    FForm->edColorName->setText(QStringLiteral("Renamed"));
    QTest::mouseClick(FForm->btnColorFavorites, Qt::LeftButton);  // the button is wired
    QTRY_COMPARE(FForm->StatusBar->currentMessage(),
                 QStringLiteral("#010203 is already in Favourites as Old."));
    QCOMPARE(Favourites().Count(), 3);  // the same RGB
    QCOMPARE(Favourites().Item(0).Name, std::string("Old"));

    FForm->FormDestroy();
    TGIMPPalette saved;
    saved.LoadFromFile(FFolder->Path("Favourites.gpl").toStdString());
    QCOMPARE(saved.Name, std::string("Mine"));
    QCOMPARE(saved.Count(), 3);
    QCOMPARE(saved.Item(1).Name, std::string("My slate"));
    QCOMPARE(saved.Item(2).ToColor(), RGBColor(10, 20, 30));
    QCOMPARE(saved.Item(2).Name, std::string());
  }

  // With Favourites shown, the new favourite's cell becomes current; the panel keeps the
  // typed color and the typed name (or none).
  void addingShowsTheNewCell_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::newRow("typed name") << "Deep"
                                << "Added Deep (#0000FF) to Favourites.";
    QTest::newRow("no name") << ""
                             << "Added #0000FF to Favourites.";
  }
  void addingShowsTheNewCell() {
    QFETCH(QString, name);
    QFETCH(QString, status);
    Start({}, PaletteText("Mine", 0, Colors(17)));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->edColorHex->setFocus(Qt::OtherFocusReason);
    FForm->edColorHex->selectAll();
    QTest::keyClicks(FForm->edColorHex, QStringLiteral("#0000ff"));
    QTRY_COMPARE(FForm->shpColor->Color(), RGBColor(0, 0, 255));
    QCOMPARE(FForm->edColorName->text(), QString());  // c0's name went with its color
    FForm->edColorName->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(FForm->edColorName, name);
    QTest::mouseClick(FForm->btnColorFavorites, Qt::LeftButton);
    QTRY_COMPARE(Favourites().Count(), 18);
    QCOMPARE(Favourites().Item(17).Name, name.toStdString());
    QCOMPARE(FForm->gridColors->Col(), 1);  // entry 17: (1, 1)
    QCOMPARE(FForm->gridColors->Row(), 1);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(0, 0, 255));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#0000FF"));
    QCOMPARE(FForm->edColorName->text(), name);
    QCOMPARE(FForm->StatusBar->currentMessage(), status);
    FForm->FormDestroy();
    const QByteArray line = name.isEmpty() ? "000 000 255 \n" : "000 000 255 Deep\n";
    QVERIFY(FFolder->Read("Favourites.gpl").endsWith(line));
  }

  void removingFavourites() {
    Start({{"p.gpl", PaletteText("P", 0, {"10 20 30 Dusk"})}},
          PaletteText("Mine", 0, {"1 2 3 One", "4 5 6 Two", "7 8 9 Three"}));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QWidget* cells = FForm->gridColors->viewport();

    Choose("P");  // another palette: right click does nothing
    QTest::mouseClick(cells, Qt::RightButton, {}, CellCenter(0, 0));
    QCOMPARE(FForm->Library().List().Palette(2).Count(), 1);

    Choose("Favourites");
    QTest::mouseClick(cells, Qt::RightButton, {}, CellCenter(5, 0));  // no color there
    QCOMPARE(Favourites().Count(), 3);
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCenter(1, 0));
    QTest::mouseClick(cells, Qt::RightButton, {}, CellCenter(1, 0));
    QCOMPARE(Favourites().Count(), 2);
    QVERIFY(Favourites().Modified);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Two"));      // the panel keeps it
    QTest::mouseClick(cells, Qt::RightButton, {}, CellCenter(1, 0));  // the last one
    QTest::mouseClick(cells, Qt::RightButton, {}, CellCenter(0, 0));
    QCOMPARE(Favourites().Count(), 0);
    QCOMPARE(FForm->gridColors->RowCount(), 1);

    FForm->FormDestroy();
    const QByteArray file = FFolder->Read("Favourites.gpl");
    QVERIFY(file.startsWith("GIMP Palette\nName: Mine\n"));
    QVERIFY(!file.contains("One"));
    QVERIFY(!file.contains("Three"));
  }

  // An empty Favourites says where to begin, over the grid; it goes with the first color.
  void emptyFavouritesSayWhereToBegin() {
    Start({{"p.gpl", PaletteText("P", 0, {"10 20 30 Dusk"})}});
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QLabel* hint = FForm->findChild<QLabel*>("lblNoFavourites");
    QVERIFY(hint);
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("No favourites yet: choose a palette above, or pick a "
                                          "color with the wand"));
    QVERIFY(!hint->geometry().isEmpty());
    QVERIFY(FForm->gridColors->viewport()->rect().contains(hint->geometry()));
    // Drawn over the empty cells: the grid's background has text pixels in it.
    const QImage image = GridImage();
    const TColor background = FromQColor(FForm->gridColors->Color());
    bool text = false;
    for (int y = hint->y(); y < hint->y() + hint->height() && !text; ++y)
      for (int x = hint->x(); x < hint->x() + hint->width() && !text; ++x)
        text = PixelAt(image, x, y) != background;
    QVERIFY(text);
    Choose("P");
    QVERIFY(!hint->isVisible());
    FForm->btnColorFavoritesClick();  // Dusk, while P is shown
    Choose("Favourites");
    QVERIFY(!hint->isVisible());
    QTest::mouseClick(FForm->gridColors->viewport(), Qt::RightButton, {}, CellCenter(0, 0));
    QTRY_VERIFY(hint->isVisible());  // the last one removed
  }

  void favouritesWithoutAFile() {
    Start({});
    QCOMPARE(FForm->cbbColorPalettes->count(), 2);
    FForm->FormDestroy();  // nothing changed: nothing is written, not even a lock file
    QVERIFY(!QFile::exists(FFolder->Path(QStringLiteral("Favourites.gpl"))));
    QVERIFY(!QFile::exists(FFolder->Path(QStringLiteral("Favourites.gpl.lock"))));
    QVERIFY(!QFile::exists(FFolder->Path(QStringLiteral("History.gpl"))));
  }
};

QTEST_MAIN(TestMainFormGrid)
#include "test_mainform_grid.moc"
