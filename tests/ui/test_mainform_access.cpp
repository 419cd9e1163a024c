// The main window without a mouse: Delete removes the current favourite as a right click does
// (and Ctrl+Z brings it back), Insert adds the current color, Ctrl+M opens the colors window
// with the keyboard in its matrix; the grid's cells as assistive tools name them; and the
// grid's lines on the cells' edges at every scale.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPainter>
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "richcolorbox/RichColorBox.h"
#include "support/MainFormFixture.h"
#include "ui/main/LoadErrorsDialog.h"
#include "ui/colors/ColorsForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

const QByteArray ThreeFavourites =
    PaletteText("Favourites", 0, {"255 0 0 Red", "0 128 0 Green", "18 52 86"});

}  // namespace

class TestMainFormAccess : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  void Start(const QByteArray& favourites, const QByteArray& palette = {}) {
    FFolder = std::make_unique<TExeFolder>();
    FFolder->Write("Favourites.gpl", favourites);
    if (!palette.isEmpty()) FFolder->WritePalette("p.gpl", palette);
    FForm = FFolder->Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
  }
  TGIMPPalette& Favourites() { return FForm->Library().List().Palette(0); }
  QStringList FavouriteNames() {
    QStringList names;
    for (int i = 0; i < Favourites().Count(); ++i)
      names << QString::fromStdString(Favourites().Item(i).Name);
    return names;
  }
  void FocusGrid() {
    FForm->gridColors->setFocus();
    QTRY_VERIFY(FForm->gridColors->hasFocus());
  }

 private slots:
  void cleanup() {
    FForm.reset();
    FFolder.reset();
  }

  void deleteRemovesTheCurrentFavouriteAndCtrlZBringsItBack() {
    Start(ThreeFavourites);
    FocusGrid();
    QVERIFY(FForm->gridColors->FocusCell(1, 0));
    QTest::keyClick(FForm->gridColors, Qt::Key_Delete);
    QTRY_COMPARE(FavouriteNames(), (QStringList{"Red", ""}));
    QVERIFY(FForm->StatusBar->currentMessage().startsWith("Removed Green (#008000)"));
    QTest::keyClick(FForm->gridColors, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(FavouriteNames(), (QStringList{"Red", "Green", ""}));
    QCOMPARE(FForm->gridColors->CellCount(), 3);
  }

  // Scrolled off, the current cell is still the one removed.
  void deleteReachesACurrentCellScrolledOutOfView() {
    Start(PaletteText("Favourites", 0, Colors(400)));
    FocusGrid();
    QVERIFY(FForm->gridColors->FocusCell(3, 20));  // c323
    FForm->gridColors->SetTopRow(0);
    QTest::keyClick(FForm->gridColors, Qt::Key_Delete);
    QTRY_COMPARE(Favourites().Count(), 399);
    QCOMPARE(QString::fromStdString(Favourites().Item(323).Name), QStringLiteral("c324"));
  }

  void deleteOnAnotherPaletteRemovesNothing() {
    Start(ThreeFavourites, PaletteText("P", 0, {"1 2 3 One", "4 5 6 Two"}));
    FForm->cbbColorPalettes->setCurrentIndex(2);
    FForm->cbbColorPalettesChange();
    FocusGrid();
    QTest::keyClick(FForm->gridColors, Qt::Key_End);
    QTRY_COMPARE(FForm->edColorName->text(), QStringLiteral("Two"));
    QTest::keyClick(FForm->gridColors, Qt::Key_Delete);
    QTest::qWait(50);  // a removal would be done by now
    QCOMPARE(FForm->Library().List().Palette(2).Count(), 2);
    QCOMPARE(Favourites().Count(), 3);
  }

  // A screen reader hears the window's messages and the chooser's new palette through the
  // status bar's notification (tests/accessibility/orca_speech.py hears it from Orca).
  void messagesAndTheChoosersPaletteAreAnnounced() {
    Start(ThreeFavourites, PaletteText("P", 0, {"1 2 3 One", "4 5 6 Two"}));
    auto* announcer = FForm->findChild<QWidget*>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    const auto said = [&] {
      auto* label = announcer->findChild<QLabel*>();
      return announcer->isVisible() ? label->text() : QString();
    };
    FForm->cbbColorPalettes->setFocus();
    QTRY_VERIFY(FForm->cbbColorPalettes->hasFocus());
    QTest::keyClick(FForm->cbbColorPalettes, Qt::Key_Down);
    QTRY_COMPARE(said(), QStringLiteral("History, 0 colors"));
    QTest::keyClick(FForm->cbbColorPalettes, Qt::Key_Down);
    QTRY_COMPARE(said(), QStringLiteral("P, 2 colors"));
    QTest::keyClick(FForm->cbbColorPalettes, Qt::Key_Insert);
    QTRY_COMPARE(said(), QStringLiteral("Added One (#010203) to Favourites."));
  }

  void insertAddsTheCurrentColorFromAnyControl() {
    Start(ThreeFavourites, PaletteText("P", 0, {"1 2 3 One"}));
    FForm->cbbColorPalettes->setCurrentIndex(2);
    FForm->cbbColorPalettesChange();
    FForm->edColorName->setFocus();
    QTRY_VERIFY(FForm->edColorName->hasFocus());
    QTest::keyClick(FForm->edColorName, Qt::Key_Insert);
    QTRY_COMPARE(Favourites().Count(), 4);
    QCOMPARE(Favourites().Item(3).ToColor(), RGBColor(1, 2, 3));
  }

  // Ctrl+M opens the colors window (made now, the first time) around the swatch and gives
  // its matrix the keyboard; there the keys move the ring and Enter selects as a click
  // does; Esc closes it.
  void ctrlMOpensTheColorsWindowForTheKeyboard() {
    Start(ThreeFavourites);
    QCOMPARE(MatrixBox, nullptr);
    FForm->shpColor->SetColor(RGBColor(200, 100, 50));
    QTest::keyClick(FForm.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(MatrixBox && MatrixBox->window()->isVisible());
    QWidget* const colors = MatrixBox->window();
    QVERIFY(qobject_cast<TColorsForm*>(colors));
    QTRY_VERIFY(MatrixBox->hasFocus());
    QCOMPARE(MatrixBox->Selected(), RGBColor(200, 100, 50));
    QCOMPARE(MatrixBox->FocusIndex(), 0);
    QTest::keyClick(MatrixBox, Qt::Key_End);
    QTest::keyClick(MatrixBox, Qt::Key_Down);
    QTRY_COMPARE(MatrixBox->FocusIndex(), 63 + 64);
    QCOMPARE(MatrixBox->Selected(), RGBColor(200, 100, 50));  // moving selects nothing
    QTest::keyClick(MatrixBox, Qt::Key_Return);
    QTRY_COMPARE(MatrixBox->Selected(), MatrixBox->Palette().ColorAt(63 + 64));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(200, 100, 50));  // nothing flows back
    QTest::keyClick(MatrixBox, Qt::Key_Escape);
    QTRY_VERIFY(!colors->isVisible());
  }

  void cellsAreNamedByNameAndHexForm() {
    Start(ThreeFavourites);
    QCOMPARE(FForm->gridColors->CellCount(), 3);
    QCOMPARE(FForm->gridColors->CellName(0, 0), QStringLiteral("Red, #FF0000"));
    QCOMPARE(FForm->gridColors->CellName(2, 0), QStringLiteral("#123456"));
    QCOMPARE(FForm->gridColors->CellName(3, 0), QString());
  }

  // The focus ring leaves the current cell's own color: red stays 255, 0, 0 inside.
  void aFocusedRedCellStaysRed() {
    Start(ThreeFavourites);
    FocusGrid();
    QVERIFY(FForm->gridColors->FocusCell(0, 0));
    QTRY_COMPARE(PixelAt(FForm->gridColors->viewport()->grab().toImage(), 8, 8),
                 RGBColor(255, 0, 0));
  }

  // A reason longer than the list is wide wraps onto more lines; nothing scrolls sideways.
  void loadErrorsDialogWrapsItsLines() {
    const QString reason = QStringLiteral(
        "the file is not a GIMP palette: its first line must be \"GIMP Palette\", and this one "
        "reads something else entirely, which is said here at some length");
    TLoadErrorsDialog dialog({{QStringLiteral("/a/rather/long/folder/name/palette.gpl"), reason}},
                             QString());
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"));
    QVERIFY(list);
    QTRY_VERIFY(list->visualItemRect(list->item(0)).height() > 2 * list->fontMetrics().height());
    QVERIFY(list->visualItemRect(list->item(0)).width() <= list->viewport()->width());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->item(0)->text(), "/a/rather/long/folder/name/palette.gpl: " + reason);
  }

  // The black lines end exactly where the next cell's color begins, left and above, at the
  // scales of common monitors, for 16-pixel and 85-pixel columns.
  void gridLinesOnTheCellsEdges_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("columns");
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
      for (const int columns : {16, 3}) {
        const QByteArray tag =
            QByteArray::number(scale) + ", " + QByteArray::number(columns) + " columns";
        QTest::newRow(tag.constData()) << scale << columns;
      }
    }
  }
  void gridLinesOnTheCellsEdges() {
    QFETCH(double, scale);
    QFETCH(int, columns);
    QList<QByteArray> lines;
    for (int i = 0; i < 2 * columns; ++i)  // two rows, each cell its own gray
      lines << QByteArray::number(100 + i) + " " + QByteArray::number(100 + i) + " 200 c";
    Start(PaletteText("Favourites", columns, lines));
    TDrawGrid* grid = FForm->gridColors;
    const int width = grid->DefaultColWidth();
    QImage image(QSize(std::ceil(width * columns * scale), std::ceil(32 * scale)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columns; ++col)
          FForm->gridColorsDrawCell(col, row, grid->CellRect(col, row), painter);
    }
    const auto device = [scale](int x) { return static_cast<int>(std::lround(x * scale)); };
    const auto fill = [](int i) { return RGBColor(100 + i, 100 + i, 200); };
    const int middleOfRow1 = device(16 + 8);
    for (int col = 1; col < columns; ++col) {
      const int edge = device(col * width);
      QCOMPARE(PixelAt(image, edge - 1, middleOfRow1), clBlack);
      QCOMPARE(PixelAt(image, edge, middleOfRow1), fill(columns + col));
    }
    const int x = device(width + width / 2);
    QCOMPARE(PixelAt(image, x, device(16) - 1), clBlack);
    QCOMPARE(PixelAt(image, x, device(16)), fill(columns + 1));
  }
};

QTEST_MAIN(TestMainFormAccess)
#include "test_mainform_access.moc"
