// The details window with the main window: opened by its key and button, following picking,
// copying a notation, the nearest and found entries shown in the main window, contrast, and
// the name field's placeholder, Esc, its place beside the main window, Tab, the second color's
// forms, find's count, and the first start with no color yet.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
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
#include "ui/widgets/Placement.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

// Each test gets a fresh fake screen, a temporary executable folder holding five palettes and a
// main window whose library was read to the end before the test body runs; cleanup takes them down
// again.
class TestDetailsForm : public QObject {
  Q_OBJECT

  std::unique_ptr<TScopedFakeScreen> FFake;
  // Holds the palette folder and the XDG variables that keep the machine's own palettes out.
  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

  // The main window's details window, or nullptr before it is first opened; the tests only wait
  // for it after a way of opening it was used.
  TDetailsForm* Details() { return FForm->DetailsForm; }

  void OpenByKey() {
    QTest::keyClick(FForm->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Details() != nullptr && Details()->isVisible(), 5000);
  }

  // Typed keys and focus moves in the details window only land once it is the active window.
  void ActivateDetails() {
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
  }

  // The main window shows entries, not bare colors, so the color is wrapped in an entry made from
  // the color alone.
  void ShowColor(TColor c) {
    TGIMPColor e;
    e.AssignColor(c);
    FForm->ShowColor(e);
  }

 private slots:
  // The order matters: the fake screen comes first, and every palette must be written before
  // Start, which reads the whole library at once.
  void init() {
    FFake = std::make_unique<TScopedFakeScreen>();
    FFolder = std::make_unique<TExeFolder>();
    // Columns 0 leaves out the "Columns:" line, so P's entries follow the default layout.
    FFolder->WritePalette("p.gpl", PaletteText("P", 0, {"1 2 3 One", "255 99 71 Tomato Red"}));
    // With two columns, entries fill rows of two: Four (entry 2) lands in row 1, column 0, and
    // Deep (entry 3) in row 1, column 1; "9 9 9" has no name.
    FFolder->WritePalette(
        "q.gpl", PaletteText("Q", 2, {"0 0 0 Zero", "9 9 9", "4 4 4 Four", "10 20 30 Deep"}));
    // The names the second color may be given (none holds an "e", for find's counts).
    FFolder->WritePalette(
        "css-named-colors.gpl",
        PaletteText("CSS Named Colors", 0, {"210 180 140 tan", "0 255 255 aqua"}));
    // Green runs from 0 to 249 at red 200 and blue 100, so all 250 names differ and "rung" matches
    // more entries than find lists.
    QList<QByteArray> rungs;  // more than find lists
    for (int i = 0; i < 250; ++i)
      rungs << QByteArray::number(200) + " " + QByteArray::number(i) + " 100 Rung " +
                   QByteArray::number(i);
    FFolder->WritePalette("r.gpl", PaletteText("R", 0, rungs));
    // Two more blacks beside Q's Zero: black then lies in two palettes with three entries.
    FFolder->WritePalette("k.gpl", PaletteText("K", 0, {"0 0 0 Ink", "0 0 0 Coal"}));
    FForm = FFolder->Start();
    FForm->show();
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // The index is built from the event loop once the library is read.
    QTRY_VERIFY_WITH_TIMEOUT(FForm->LibraryIndex() != nullptr, 5000);
  }
  // The window goes before its folder and the fake screen it reads from.
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    FFake.reset();
  }

  // On the first start the swatch holds no color, so every field stays empty and copying leaves
  // the cleared clipboard empty.
  void opensByKeyAndFollowsPicking() {
    OpenByKey();
    // The very first start: no color yet, and the window says so rather than describe white.
    QCOMPARE(FForm->edColorHex->text(), QString());
    QCOMPARE(Details()->edNotation[0]->text(), QString());
    QVERIFY(Details()->lblNameValue->text().startsWith(QStringLiteral("No color yet")));
    QCOMPARE(Details()->tblContrast->item(0, 1)->text(), QString());
    QGuiApplication::clipboard()->clear();
    Details()->btnCopyClick(0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    // The fake screen's pixel is what picking samples; 255 99 71 is P's Tomato Red exactly, hence
    // "ΔE exact" in the name line.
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
    // #0A141F is one step of blue from Q's Deep (#0A141E), a difference of ΔE 0.62.
    QTRY_COMPARE_WITH_TIMEOUT(Details()->edNotation[0]->text(), QStringLiteral("#0A141F"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstNearest->item(0)->text(),
                              QStringLiteral("Deep (Q, #0A141E, ΔE 0.62)"), 5000);
    QCOMPARE(FForm->edColorName->placeholderText(), QStringLiteral("≈ Deep"));
    // Clicks the picking button a second time before the test ends.
    FForm->btnGetScreenColorClick();
  }

  void buttonOpensItToo() {
    FForm->btnColorDetails->click();
    QTRY_VERIFY_WITH_TIMEOUT(Details() != nullptr && Details()->isVisible(), 5000);
    // The tooltip names the key, so both ways of opening are told to the user.
    QVERIFY(FForm->btnColorDetails->toolTip().contains(QStringLiteral("Ctrl+I")));
  }

  // White as the first color the main window shows: the swatch held it already.
  void whiteAsTheFirstColorIsDescribed() {
    OpenByKey();
    ShowColor(RGBColor(255, 255, 255));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->edNotation[0]->text(), QStringLiteral("#FFFFFF"), 5000);
    // White against black is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21.
    QCOMPARE(Details()->tblContrast->item(1, 1)->text(), QStringLiteral("21.00"));
  }

  void copiesTheExactText() {
    OpenByKey();
    ShowColor(RGBColor(255, 99, 71));
    QGuiApplication::clipboard()->clear();
    // Button 7 belongs to edNotation[7], the oklch() form.
    QTest::mouseClick(Details()->btnCopy[7], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("oklch(0.69622 0.19552 32.321)"), 5000);
    // Said in the main window's status bar, with what was copied.
    QCOMPARE(FForm->StatusBar->currentMessage(),
             QStringLiteral("Copied oklch(0.69622 0.19552 32.321)"));
    // Ctrl+3 in the window copies hsl().
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
    QTest::keyClick(Details()->windowHandle(), Qt::Key_3, Qt::ControlModifier);
    // For 255 99 71, lightness is (255 + 71) / 2 / 255 = 63.92%; saturation is 184 / 184 = 100%;
    // hue is 60 × (99 − 71) / 184 = 9.13 degrees.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("hsl(9.13 100% 63.92%)"), 5000);
    // Ctrl+9: Display P3.
    QTest::keyClick(Details()->windowHandle(), Qt::Key_9, Qt::ControlModifier);
    // The same text edNotation[8] showed for this color in the first test.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              QStringLiteral("color(display-p3 0.9283 0.4286 0.3199)"), 5000);
  }

  void choosingANearestEntryShowsItsPaletteAndCell() {
    OpenByKey();
    ShowColor(RGBColor(5, 5, 5));
    // Against 5 5 5, Q's 4 4 4 is closer than any other entry, so Four leads the five.
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstNearest->count(), 5, 5000);
    // Nearest first: Four (4 4 4) of Q, entry 2, column 0 of row 1 in Q's two columns.
    QCOMPARE(Details()->lstNearest->item(0)->text().left(4), QStringLiteral("Four"));
    Details()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Details()));
    Details()->lstNearest->setFocus();
    Details()->lstNearest->setCurrentRow(0);
    // Return on a nearest entry makes the main window switch to that entry's palette and select
    // its cell.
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
    // Find ignores case: of all names only One, Tomato Red, Zero and Deep hold an "e".
    QTest::keyClicks(Details()->edFind, QStringLiteral("E"));
    // "One", "Tomato Red", "Zero", "Deep" by name; none by hex.
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 4, 5000);
    // "Ee" is left in only "Deep".
    QTest::keyClicks(Details()->edFind, QStringLiteral("e"));
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), 1, 5000);  // "Deep"
    Details()->edFind->clear();
    // A text starting with "#" matches hex values by prefix: only Deep's #0A141E starts with 0A14.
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
    // 3.9985 shows as 3.99, so the ratio is cut, not rounded, to two places; it misses AA's 4.5
    // but passes AA large's 3.
    QTRY_COMPARE_WITH_TIMEOUT(t->item(0, 1)->text(), QStringLiteral("3.99"), 5000);  // 3.9985
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("no"));                           // AA
    QCOMPARE(t->item(0, 3)->text(), QStringLiteral("yes"));                          // AA large
    Details()->edSecondColor->setFocus();
    Details()->edSecondColor->selectAll();
    QTest::keyClicks(Details()->edSecondColor, QStringLiteral("#767676"));
    // Row 2 is the second color, shown by its hex as soon as the typed text parses.
    QTRY_COMPARE_WITH_TIMEOUT(t->item(2, 0)->text(), QStringLiteral("#767676"), 5000);
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("1.13"));
    ShowColor(RGBColor(255, 255, 255));
    // The second color stays when the first changes; white against #767676 is 4.54, just above
    // 4.5.
    QTRY_COMPARE_WITH_TIMEOUT(t->item(2, 1)->text(), QStringLiteral("4.54"), 5000);
    QCOMPARE(t->item(2, 2)->text(), QStringLiteral("yes"));
    // Makes the second color the current one, so the two are the same and the ratio is 1.
    Details()->btnSecondCurrentClick();
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("1.00"));
  }

  void nearestColorsAreFiveDifferentOnes() {
    OpenByKey();
    ShowColor(RGBColor(0, 0, 0));
    QListWidget* list = Details()->lstNearest;
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 5, 5000);
    // The three exact blacks (Zero in Q, Ink and Coal in K) fold into one line counting palettes,
    // and One at #010203 follows.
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
    // The second color is black by default, so column 2 is black on every row.
    QTRY_COMPARE_WITH_TIMEOUT(t->item(0, 1)->text(), QStringLiteral("#5D5D0E"), 5000);
    const char* seen[3] = {"#5D5D0E", "#939300", "#FF004E"};
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(t->item(row, 1)->text(), QString::fromLatin1(seen[row]));
      QCOMPARE(t->item(row, 2)->text(), QStringLiteral("#000000"));
      // Column 3 must agree with the library's own ratio for the simulated color against black.
      const TRGB8 c = ParseColorText(seen[row], nullptr).Color;
      QCOMPARE(t->item(row, 3)->text(),
               QString::fromStdString(RatioText(ContrastRatio(c, {0, 0, 0}))));
    }
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("protanopia"));
    // Unsimulated red against black is (0.2126 + 0.05) / 0.05 = 5.25.
    QCOMPARE(t->item(0, 3)->text(), QStringLiteral("3.03"));  // 5.25 with all three cones
    // The spin box and the slider hold one value: setting either moves the other, and the table
    // updates with no wait.
    Details()->spnSeverity->setValue(55);
    QCOMPARE(Details()->sldSeverity->value(), 55);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("protanomaly"));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("#AE5800"));
    Details()->sldSeverity->setValue(0);
    QCOMPARE(Details()->spnSeverity->value(), 0);
    // At severity 0 no deficiency changes the color, so row 2 shows red itself and its ratio 5.25.
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("#FF0000"));
    QCOMPARE(t->item(2, 3)->text(), QStringLiteral("5.25"));
  }

  void escClosesIt() {
    OpenByKey();
    ActivateDetails();
    Details()->edFind->setFocus();
    QTest::keyClicks(Details()->edFind, QStringLiteral("Deep"));
    // Esc in the find field hides the whole window, not only the typed text; the window can be
    // opened again.
    QTest::keyClick(Details()->edFind, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Details()->isVisible(), 5000);
    OpenByKey();  // and opens again
  }

  // The screen is 1600 × 1000, the least size 200 × 200 and the gap 8. Example: an owner ending at
  // 1500 leaves 1508 + 300 past the screen's right edge, so the window goes left, at 1100 − 8 −
  // 300 = 792. Narrowed: left of the owner is 250 − 8 = 242 wide, the right only 1600 − 1408 =
  // 192, under the least 200, so the left side is used, 242 wide.
  void placeBesideWindow_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("want");
    const QSize size(300, 500);
    QTest::newRow("room at the right")
        << QRect(100, 100, 400, 300) << size << QRect(508, 100, 300, 500);
    QTest::newRow("at the right edge: left")
        << QRect(1100, 50, 400, 300) << size << QRect(792, 50, 300, 500);
    QTest::newRow("kept on the screen downwards")
        << QRect(100, 800, 400, 100) << size << QRect(508, 500, 300, 500);
    QTest::newRow("wide owner: below") << QRect(0, 0, 1400, 300) << size << QRect(0, 308, 300, 500);
    QTest::newRow("wide owner low: above")
        << QRect(0, 600, 1400, 300) << size << QRect(0, 92, 300, 500);
    QTest::newRow("no side whole: narrowed at the roomier one")
        << QRect(250, 0, 1150, 1000) << size << QRect(0, 0, 242, 500);
    QTest::newRow("taller than the screen: its height")
        << QRect(100, 100, 400, 300) << QSize(300, 1400) << QRect(508, 0, 300, 1000);
    QTest::newRow("no room anywhere: over it, on the screen")
        << QRect(100, 0, 1400, 1000) << size << QRect(1300, 0, 300, 500);
  }
  void placeBesideWindow() {
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, want);
    const QRect screen(0, 0, 1600, 1000);
    // Every row's result also lies wholly on the screen.
    const QRect got = PlaceBesideWindow(owner, size, QSize(200, 200), screen, 8);
    QCOMPARE(got, want);
    QVERIFY(screen.contains(got));
  }

  // Opened, it lies beside the main window, whole on the main window's screen.
  void opensBesideTheMainWindow() {
    OpenByKey();
    const QRect area = FForm->screen()->availableGeometry();
    // Frame geometries include the window decorations, so the frames do not overlap.
    QVERIFY(area.contains(Details()->frameGeometry()));
    QVERIFY(!Details()->frameGeometry().intersects(FForm->frameGeometry()));
    // Moved over the main window, closed and opened again: beside it again.
    Details()->move(FForm->pos());
    Details()->close();
    FForm->btnColorDetailsClick();
    QTRY_VERIFY_WITH_TIMEOUT(Details()->isVisible(), 5000);
    QVERIFY(!Details()->frameGeometry().intersects(FForm->frameGeometry()));
  }

  void tabStopsOnceInTheTable() {
    OpenByKey();
    ShowColor(RGBColor(255, 0, 0));
    ActivateDetails();
    QTableWidget* t = Details()->tblContrast;
    // The second color's favourites box comes just before the contrast table in Tab order.
    Details()->cbbSecondFavourite->setFocus();
    QTest::keyClick(Details()->cbbSecondFavourite, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(t->hasFocus(), 5000);
    t->setCurrentCell(0, 0);
    QTest::keyClick(t, Qt::Key_Right);  // the arrows inside it
    QCOMPARE(t->currentColumn(), 1);
    // Tab leaves the table at once rather than walking through its cells.
    QTest::keyClick(t, Qt::Key_Tab);  // and Tab out of it at once
    QTRY_VERIFY_WITH_TIMEOUT(!t->hasFocus(), 5000);
    QVERIFY(Details()->isAncestorOf(QApplication::focusWidget()));
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Backtab);  // back out of it at once too
    QTRY_VERIFY_WITH_TIMEOUT(Details()->cbbSecondFavourite->hasFocus(), 5000);
  }

  void secondColorTakesEveryForm_data() {
    QTest::addColumn<QString>("text");
    // An empty expectation means the text must be refused with a problem shown.
    QTest::addColumn<QString>("shown");  // the contrast table's row, "" for not a color
    QTest::newRow("hex") << "#767676"
                         << "#767676";
    QTest::newRow("bare hex") << "ff8000"
                              << "#FF8000";
    QTest::newRow("short hex") << "#f00"
                               << "#FF0000";
    QTest::newRow("rgb() with spaces") << "rgb(1 2 3)"
                                       << "#010203";
    QTest::newRow("rgb() percentages") << "rgb(100%, 50%, 0%)"
                                       << "#FF8000";
    QTest::newRow("hsl()") << "hsl(120 100% 25%)"
                           << "#008000";
    // The shorter digits of oklch() still land back on #FF6347.
    QTest::newRow("oklch() as printed") << "oklch(0.6962 0.1955 32.32)"
                                        << "#FF6347";
    // Color names come from the "CSS Named Colors" palette written in init, where tan is 210 180
    // 140; case does not matter.
    QTest::newRow("CSS name") << "tan"
                              << "#D2B48C";
    QTest::newRow("CSS name, capitals") << "AQUA"
                                        << "#00FFFF";
    QTest::newRow("an entry's name is no CSS name") << "Deep"
                                                    << "";
    QTest::newRow("nonsense") << "blurple"
                              << "";
    QTest::newRow("broken function") << "rgb(1, 2"
                                     << "";
  }
  void secondColorTakesEveryForm() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    OpenByKey();
    ShowColor(RGBColor(255, 255, 255));
    ActivateDetails();
    QLineEdit* edit = Details()->edSecondColor;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Return is pressed after typing, so the text is taken whatever the field does on each
    // keystroke.
    QTest::keyClick(edit, Qt::Key_Return);
    QTableWidget* t = Details()->tblContrast;
    if (shown.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(Details()->lblSecondProblem->isVisible(), 5000);
      QVERIFY2(Details()->lblSecondProblem->text().contains(QStringLiteral("is not a color")),
               qPrintable(Details()->lblSecondProblem->text()));
      // Corrected, the problem goes.
      edit->selectAll();
      // The correction is typed with no Return, so the field takes each change as it is typed.
      QTest::keyClicks(edit, QStringLiteral("#123456"));
      QTRY_VERIFY_WITH_TIMEOUT(!Details()->lblSecondProblem->isVisible(), 5000);
      QCOMPARE(t->item(2, 0)->text(), QStringLiteral("#123456"));
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(t->item(2, 0)->text(), shown, 5000);
      QVERIFY(!Details()->lblSecondProblem->isVisible());
    }
  }

  void findSaysHowManyMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("said");
    // 250 rungs match "rung", 200 are listed; "rung 1" matches Rung 1, 10 to 19 and 100 to 199,
    // that is 1 + 10 + 100 = 111, all listed, with no count shown.
    QTest::newRow("more than listed") << "rung" << 200 << "first 200 of 250: type more";
    QTest::newRow("all listed") << "rung 1" << 111 << "";
    QTest::newRow("none") << "zzz" << 0 << "none found";
  }
  void findSaysHowManyMatch() {
    QFETCH(QString, text);
    QFETCH(int, listed);
    QFETCH(QString, said);
    OpenByKey();
    ActivateDetails();
    Details()->edFind->setFocus();
    QTest::keyClicks(Details()->edFind, text);
    QTRY_COMPARE_WITH_TIMEOUT(Details()->lstFind->count(), listed, 5000);
    QCOMPARE(Details()->lblFindCount->text(), said);
    QCOMPARE(Details()->lblFindCount->isVisible(), !said.isEmpty());
    // An empty find field hides the count again.
    Details()->edFind->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!Details()->lblFindCount->isVisible(), 5000);
  }
};

// Runs every private slot as a test, with init before and cleanup after each.
QTEST_MAIN(TestDetailsForm)
#include "test_detailsform.moc"
