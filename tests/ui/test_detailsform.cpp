// The details window with the main window: opened by its key and button, following picking,
// copying a notation, the nearest and found entries shown in the main window, contrast, and
// the name field's placeholder.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

#include <QSlider>
#include <QSpinBox>

#include "color/ColorParse.h"
#include "color/Contrast.h"
#include "support/FakeScreen.h"
#include "support/MainFormFixture.h"
#include "ui/details/DetailsForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

using namespace hueglass;
using namespace hueglass::test;

class TestDetailsForm : public QObject {
  Q_OBJECT

  std::unique_ptr<TScopedFakeScreen> FFake;
  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  TDetailsForm* Details() { return FForm->DetailsForm; }

  void OpenByKey() {
    QTest::keyClick(FForm->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Details() != nullptr && Details()->isVisible(), 5000);
  }

  void ShowColor(TColor c) {
    TGIMPColor e;
    e.AssignColor(c);
    FForm->ShowColor(e);
  }

 private slots:
  void init() {
    FFake = std::make_unique<TScopedFakeScreen>();
    FFolder = std::make_unique<TExeFolder>();
    FFolder->WritePalette("p.gpl", PaletteText("P", 0, {"1 2 3 One", "255 99 71 Tomato Red"}));
    FFolder->WritePalette(
        "q.gpl", PaletteText("Q", 2, {"0 0 0 Zero", "9 9 9", "4 4 4 Four", "10 20 30 Deep"}));
    // Black twice more: the nearest colors give it one line.
    FFolder->WritePalette("r.gpl", PaletteText("R", 0, {"0 0 0 Ink", "0 0 0 Coal"}));
    FForm = FFolder->Start();
    FForm->show();
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // The index is built from the event loop once the library is read.
    QTRY_VERIFY_WITH_TIMEOUT(FForm->LibraryIndex() != nullptr, 5000);
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    FFake.reset();
  }

  void opensByKeyAndFollowsPicking() {
    OpenByKey();
    QCOMPARE(Details()->edNotation[0]->text(), FForm->shpColor->HexForm());
    FFake->Screen->Pixel = RGBColor(255, 99, 71);
    FForm->btnGetScreenColorClick();
    QTRY_COMPARE_WITH_TIMEOUT(Details()->edNotation[0]->text(), QStringLiteral("#FF6347"), 5000);
    QCOMPARE(Details()->edNotation[7]->text(), QStringLiteral("oklch(0.69622 0.19552 32.321)"));
    QCOMPARE(Details()->edNotation[8]->text(),
             QStringLiteral("color(display-p3 0.9283 0.4286 0.3199)"));
    QCOMPARE(Details()->lblNameValue->text(), QStringLiteral("Tomato Red (P, #FF6347, ΔE exact)"));
    QCOMPARE(FForm->edColorName->placeholderText(), QStringLiteral("≈ Tomato Red"));
    // A second color under the pointer: the window follows at the next ticks.
    FFake->Screen->Pixel = RGBColor(10, 20, 31);
    QTRY_COMPARE_WITH_TIMEOUT(Details()->edNotation[0]->text(), QStringLiteral("#0A141F"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstNearest->item(0)->text(),
                              QStringLiteral("Deep (Q, #0A141E, ΔE 0.62)"), 5000);
    QCOMPARE(FForm->edColorName->placeholderText(), QStringLiteral("≈ Deep"));
    FForm->btnGetScreenColorClick();
  }

  void buttonOpensItToo() {
    FForm->btnColorDetails->click();
    QTRY_VERIFY_WITH_TIMEOUT(Details() != nullptr && Details()->isVisible(), 5000);
    QVERIFY(FForm->btnColorDetails->toolTip().contains(QStringLiteral("Ctrl+I")));
  }

  void copiesTheExactText() {
    OpenByKey();
    ShowColor(RGBColor(255, 99, 71));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Details()->btnCopy[7], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("oklch(0.69622 0.19552 32.321)"), 5000);
    // Ctrl+3 in the window copies hsl().
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
    QTest::keyClick(Details()->windowHandle(), Qt::Key_3, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("hsl(9.13 100% 63.92%)"), 5000);
    // Ctrl+9: Display P3.
    QTest::keyClick(Details()->windowHandle(), Qt::Key_9, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("color(display-p3 0.9283 0.4286 0.3199)"), 5000);
  }

  void choosingANearestEntryShowsItsPaletteAndCell() {
    OpenByKey();
    ShowColor(RGBColor(5, 5, 5));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstNearest->count(), 5, 5000);
    // Nearest first: Four (4 4 4) of Q, entry 2, column 0 of row 1 in Q's two columns.
    QCOMPARE(Details()->lstNearest->item(0)->text().left(4), QStringLiteral("Four"));
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
    Details()->lstNearest->setFocus();
    Details()->lstNearest->setCurrentRow(0);
    QTest::keyClick(Details()->lstNearest, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(FForm->cbbColorPalettes->currentText(), QStringLiteral("Q"), 5000);
    QCOMPARE(FForm->gridColors->Col(), 0);
    QCOMPARE(FForm->gridColors->Row(), 1);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Four"));
  }

  void findListsByNameAndHexAsTheUserTypes() {
    OpenByKey();
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
    Details()->edFind->setFocus();
    QTest::keyClicks(Details()->edFind, QStringLiteral("E"));
    // "One", "Tomato Red", "Zero", "Deep" by name; none by hex.
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 4, 5000);
    QTest::keyClicks(Details()->edFind, QStringLiteral("e"));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 1, 5000);  // "Deep"
    Details()->edFind->clear();
    QTest::keyClicks(Details()->edFind, QStringLiteral("#0a14"));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 1, 5000);
    QTest::keyClick(Details()->edFind, Qt::Key_Down);  // from the field into the list
    QTRY_VERIFY_WITH_TIMEOUT(Details()->lstFind->hasFocus(), 5000);
    QTest::keyClick(Details()->lstFind, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(FForm->edColorName->text(), QStringLiteral("Deep"), 5000);
    QCOMPARE(FForm->gridColors->Col(), 1);
    QCOMPARE(FForm->gridColors->Row(), 1);
  }

  void contrastWithWhiteBlackAndASecondColor() {
    OpenByKey();
    ShowColor(RGBColor(255, 0, 0));
    QTableWidget* t = Details()->tblContrast;
    QTRY_COMPARE_WITH_TIMEOUT(t->item(0, 1)->text(), QStringLiteral("3.99"), 5000);  // 3.9985
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("no"));                           // AA
    QCOMPARE(t->item(0, 3)->text(), QStringLiteral("yes"));                          // AA large
    Details()->edSecondColor->setFocus();
    Details()->edSecondColor->selectAll();
    QTest::keyClicks(Details()->edSecondColor, QStringLiteral("#767676"));
    QTRY_COMPARE_WITH_TIMEOUT(t->item(2, 0)->text(), QStringLiteral("#767676"), 5000);
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("1.13"));
    ShowColor(RGBColor(255, 255, 255));
    QTRY_COMPARE_WITH_TIMEOUT(t->item(2, 1)->text(), QStringLiteral("4.54"), 5000);
    QCOMPARE(t->item(2, 2)->text(), QStringLiteral("yes"));
    Details()->btnSecondCurrentClick();
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("1.00"));
  }

  void nearestColorsAreFiveDifferentOnes() {
    OpenByKey();
    ShowColor(RGBColor(0, 0, 0));
    QListWidget* list = Details()->lstNearest;
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 5, 5000);
    QCOMPARE(list->item(0)->text(), QStringLiteral("#000000, exact, in 2 palettes"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("One (P, #010203, ΔE 0.61)"));
    QStringList hexes;
    for (int i = 0; i < list->count(); ++i) hexes << list->item(i)->text();
    QCOMPARE(hexes.filter(QStringLiteral("#000000")).size(), 1);
    // The line of several opens the list of them.
    Details()->lstEntryActivated(list->item(0));
    QCOMPARE(Details()->edFind->text(), QStringLiteral("#000000"));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 3, 5000);  // Zero, Ink, Coal
  }

  void bothColorsAsSeenWithEachDeficiency() {
    OpenByKey();
    ShowColor(RGBColor(255, 0, 0));  // against the second color, black
    QTableWidget* t = Details()->tblVision;
    QTRY_COMPARE_WITH_TIMEOUT(t->item(0, 1)->text(), QStringLiteral("#5D5D0E"), 5000);
    const char* seen[3] = {"#5D5D0E", "#939300", "#FF004E"};
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(t->item(row, 1)->text(), QString::fromLatin1(seen[row]));
      QCOMPARE(t->item(row, 2)->text(), QStringLiteral("#000000"));
      const TRGB8 c = ParseColorText(seen[row], nullptr).Color;
      QCOMPARE(t->item(row, 3)->text(),
               QString::fromStdString(RatioText(ContrastRatio(c, {0, 0, 0}))));
    }
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("protanopia"));
    QCOMPARE(t->item(0, 3)->text(), QStringLiteral("3.03"));  // 5.25 with all three cones
    Details()->spnSeverity->setValue(55);
    QCOMPARE(Details()->sldSeverity->value(), 55);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("protanomaly"));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("#AE5800"));
    Details()->sldSeverity->setValue(0);
    QCOMPARE(Details()->spnSeverity->value(), 0);
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("#FF0000"));
    QCOMPARE(t->item(2, 3)->text(), QStringLiteral("5.25"));
  }
};

QTEST_MAIN(TestDetailsForm)
#include "test_detailsform.moc"
