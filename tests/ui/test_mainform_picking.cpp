// Screen picking with a fake screen and F12 latch: the toggle, the ticks, F12, the keys and
// clicks while the window holds the grabs, the stop by the pick button, and the loupe.
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <chrono>

#include "color/ScreenProfile.h"
#include "support/FakeScreen.h"
#include "support/MainFormFixture.h"
#include "ui/details/DetailsForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/Loupe.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

class TestMainFormPicking : public QObject {
  Q_OBJECT

  std::unique_ptr<TScopedFakeScreen> FFake;
  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;
  TFakeScreen* FScreen = nullptr;
  TFakeLatch* FLatch = nullptr;
  int FPickInterval = 0;

  bool Picking() { return FForm->timer->isActive(); }

  QStringList PanelTexts() {
    QStringList texts;
    for (const QLineEdit* e :
         {FForm->edColorH, FForm->edColorS, FForm->edColorV, FForm->edColorR, FForm->edColorG,
          FForm->edColorB, FForm->edColorHex, FForm->edColorCSS, FForm->edColorName})
      texts << e->text();
    return texts;
  }

  // Shows palette entry `col` of the palette "P" in the panel, as a click on it does.
  void ShowEntry(int col) {
    FForm->cbbColorPalettes->setCurrentIndex(2);
    FForm->cbbColorPalettesChange();
    QVERIFY(FForm->gridColors->FocusCell(col, 0));
  }

  // Clicks and keys go through the window system as the display delivers them, so the grabs
  // decide who receives them.
  void Click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(FForm->windowHandle(), button, {}, w->mapTo(FForm.get(), pos));
  }
  void Click(QWidget* w) { Click(w, w->rect().center()); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(FForm->windowHandle(), Qt::Key(key), modifiers);
  }

  QPoint PickButtonCentre() {
    return FForm->btnGetScreenColor->mapToGlobal(FForm->btnGetScreenColor->rect().center());
  }

  void VerifyIdle() {
    QVERIFY(!Picking());
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(!QWidget::keyboardGrabber());
    QCOMPARE(FForm->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!FForm->btnGetScreenColor->isChecked());
    QVERIFY(!FForm->Loupe->isVisible());
    QCOMPARE(FForm->StatusBar->currentMessage(), QString());
  }

 private slots:
  void init() {
    FFake = std::make_unique<TScopedFakeScreen>();
    FScreen = FFake->Screen;
    FLatch = FFake->Latch;
    FFolder = std::make_unique<TExeFolder>();
    FFolder->WritePalette("p.gpl",
                          PaletteText("P", 0, {"1 2 3 One", "4 5 6 Two", "300 128 0 Wide"}));
    FForm = FFolder->Start();
    // The tests tick by hand (timerTimer); a real tick falls due every 100 ms, and on a
    // loaded machine it would come in whenever a key or a click processes events.
    FPickInterval = FForm->timer->interval();
    FForm->timer->setInterval(std::chrono::hours(1));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    FFake.reset();
  }

  void readScreenColor() {
    FScreen->Pixel = static_cast<TColor>(0xFF123456);  // a failed read sets every bit
    QCOMPARE(FForm->ReadScreenColor(), 0x123456);
    QCOMPARE(FScreen->AskedAt, FScreen->Pos);
  }

  void toggleAndTicks() {
    FForm->btnGetScreenColorClick();
    QVERIFY(Picking());
    QCOMPARE(FPickInterval, 100);
    QCOMPARE(QWidget::mouseGrabber(), FForm.get());
    QCOMPARE(QWidget::keyboardGrabber(), FForm.get());
    QCOMPARE(FForm->cursor().shape(), Qt::CrossCursor);
    QVERIFY(FForm->btnGetScreenColor->isChecked());

    FScreen->Pixel = RGBColor(255, 128, 0);
    FForm->timerTimer();
    QCOMPARE(FForm->shpColor->Color(), RGBColor(255, 128, 0));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#FF8000"));
    QCOMPARE(FForm->edColorName->text(), QString());  // the scratch entry has no name
    QVERIFY(Picking());

    FForm->btnGetScreenColorClick();
    VerifyIdle();
  }

  void timerRunsTheTicks() {
    FForm->timer->setInterval(FPickInterval);
    FScreen->Pixel = RGBColor(9, 99, 199);
    FForm->btnGetScreenColorClick();
    QTRY_COMPARE(FForm->shpColor->Color(), RGBColor(9, 99, 199));
    FScreen->Pixel = RGBColor(10, 20, 30);  // the pointer moved on
    QTRY_COMPARE(FForm->shpColor->Color(), RGBColor(10, 20, 30));
    FForm->btnGetScreenColorClick();
  }

  void f12StopsAtTheNextTickAfterShowingItsColor() {
    FForm->btnGetScreenColorClick();
    FScreen->Pixel = RGBColor(1, 1, 1);
    FForm->timerTimer();
    QVERIFY(Picking());
    FLatch->Pressed = true;  // pressed and released between two ticks
    FScreen->Pixel = RGBColor(200, 100, 50);
    FForm->timerTimer();
    QCOMPARE(FForm->shpColor->Color(), RGBColor(200, 100, 50));  // the tick's color stays
    VerifyIdle();
    FForm->btnColorFavoritesClick();  // and is the current color
    QCOMPARE(FForm->Library().List().Palette(0).Item(0).ToColor(), RGBColor(200, 100, 50));
  }

  void f12StartsPickingWhenTheWindowIsActiveAndIdle() {
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->gridColors->setFocus();
    // A held key repeats: a repeated press does not start picking.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(FForm->gridColors, &repeat);
    QVERIFY(!Picking());

    FLatch->Pressed = true;  // the latch sees the press that starts picking
    Key(Qt::Key_F12);
    QVERIFY(Picking());
    QCOMPARE(FLatch->Resets, 1);
    FForm->timerTimer();
    QVERIFY(Picking());  // that press does not end it at the first tick
    FLatch->Pressed = true;
    Key(Qt::Key_F12);  // a new press does, at the next tick
    QVERIFY(Picking());
    FForm->timerTimer();
    VerifyIdle();
  }

  void pickingIsVisible() {
    const QImage idle = Render(FForm->btnGetScreenColor);
    const QString hint = FForm->btnGetScreenColor->statusTip();
    FForm->btnGetScreenColorClick();
    QVERIFY(Render(FForm->btnGetScreenColor) != idle);  // the button is down
    const QString help = FForm->StatusBar->currentMessage();
    QVERIFY(!help.isEmpty());
    QVERIFY(help != hint);
    // The hints of the controls under the pointer do not replace it while picking.
    QStatusTipEvent tip(hint);
    QApplication::sendEvent(FForm.get(), &tip);
    QCOMPARE(FForm->StatusBar->currentMessage(), help);
    FForm->btnGetScreenColorClick();
    QCOMPARE(Render(FForm->btnGetScreenColor), idle);
    QApplication::sendEvent(FForm.get(), &tip);
    QCOMPARE(FForm->StatusBar->currentMessage(), hint);  // and again after it
  }

  void clicksWhilePicking() {
    FScreen->Pattern = true;
    Click(FForm->btnGetScreenColor);
    QVERIFY(Picking());
    QCOMPARE(QWidget::mouseGrabber(), FForm.get());
    // Right clicks go to the grabbing window and change nothing, on the button too.
    Click(FForm->gridColors->viewport(), QPoint(20, 4), Qt::RightButton);
    Click(FForm->btnGetScreenColor, FForm->btnGetScreenColor->rect().center(), Qt::RightButton);
    QVERIFY(Picking());
    Click(FForm->btnGetScreenColor);  // a left click on the button stops
    VerifyIdle();

    Click(FForm->btnGetScreenColor);  // and starts again
    QVERIFY(Picking());
    // A left click anywhere else takes the color under the pointer and goes no further:
    // the grid under it keeps its current cell.
    FScreen->Pos = QPoint(123, 45);
    Click(FForm->gridColors->viewport(), QPoint(20, 4));
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt({123, 45}));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#7B2D4D"));
    QCOMPARE(FForm->gridColors->Col(), 0);
    VerifyIdle();
  }

  void stopByTheButtonKeepsTheColorFromBeforeTheButton() {
    FForm->btnGetScreenColorClick();
    FScreen->Pixel = RGBColor(10, 200, 30);  // away from the window
    FForm->timerTimer();
    // On its way to the button the pointer passes over it; the ticks show the button.
    FScreen->Pos = PickButtonCentre();
    FScreen->Pixel = RGBColor(253, 253, 253);
    FForm->timerTimer();
    QCOMPARE(FForm->shpColor->Color(), RGBColor(253, 253, 253));
    Click(FForm->btnGetScreenColor);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(10, 200, 30));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#0AC81E"));
    VerifyIdle();
  }

  void stopByTheButtonBeforeLeavingItKeepsTheColorFromBeforePicking() {
    ShowEntry(1);
    const QStringList before = PanelTexts();
    FScreen->Pos = PickButtonCentre();
    FScreen->Pixel = RGBColor(253, 253, 253);
    Click(FForm->btnGetScreenColor);
    FForm->timerTimer();
    Click(FForm->btnGetScreenColor);
    QCOMPARE(PanelTexts(), before);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(4, 5, 6));
    VerifyIdle();
  }

  void escBringsBackThePanelFromBeforePicking() {
    ShowEntry(2);  // "300 128 0" is read as 255, 128, 0
    const QStringList before = PanelTexts();
    QCOMPARE(before.at(6), QStringLiteral("#FF8000"));
    FForm->btnGetScreenColorClick();
    FScreen->Pixel = RGBColor(9, 9, 9);
    FForm->timerTimer();
    QCOMPARE(FForm->edColorName->text(), QString());
    Key(Qt::Key_Escape);
    QCOMPARE(PanelTexts(), before);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(255, 128, 0));
    VerifyIdle();
  }

  void arrowKeysMoveThePointer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << false << QPoint(1, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << false << QPoint(0, -1);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QPoint(0, 1);
    QTest::newRow("shift left") << int(Qt::Key_Left) << true << QPoint(-10, 0);
    QTest::newRow("shift right") << int(Qt::Key_Right) << true << QPoint(10, 0);
    QTest::newRow("shift up") << int(Qt::Key_Up) << true << QPoint(0, -10);
    QTest::newRow("shift down") << int(Qt::Key_Down) << true << QPoint(0, 10);
  }
  void arrowKeysMoveThePointer() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, moved);
    FScreen->Pattern = true;
    FScreen->Pos = QPoint(100, 100);
    FForm->btnGetScreenColorClick();
    FForm->gridColors->setFocus();  // the grid's own arrow keys do not get them
    Key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QPoint want = QPoint(100, 100) + moved;
    QCOMPARE(FScreen->Pos, want);
    // The reading follows at once, not at the next tick.
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt(want));
    QCOMPARE(FForm->Loupe->ViewPos(), want);
    QVERIFY(Picking());
    QCOMPARE(FForm->gridColors->Col(), 0);
    FForm->btnGetScreenColorClick();
  }

  void keysThatTakeTheColor_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void keysThatTakeTheColor() {
    QFETCH(int, key);
    FScreen->Pattern = true;
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    FScreen->Pos = QPoint(40, 50);  // moved since the last tick
    Key(key);
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt({40, 50}));
    VerifyIdle();
  }

  void otherKeysDoNothingWhilePicking() {
    FForm->edColorName->setFocus();
    FForm->btnGetScreenColorClick();
    const QString name = FForm->edColorName->text();
    Key(Qt::Key_A);
    QVERIFY(Picking());
    QCOMPARE(FForm->edColorName->text(), name);
    QCOMPARE(FForm->focusWidget(), FForm->edColorName);
    FForm->btnGetScreenColorClick();
  }

  // --- the loupe ---------------------------------------------------------------------------

  void loupeFollowsThePointerWhilePicking() {
    FScreen->Pattern = true;
    FScreen->Pos = QPoint(200, 150);
    FForm->btnGetScreenColorClick();
    TLoupe* loupe = FForm->Loupe;
    QVERIFY(loupe->isVisible());
    QVERIFY(loupe->isWindow());
    QVERIFY(loupe->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(loupe->windowFlags() & Qt::WindowTransparentForInput);
    QVERIFY(loupe->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(loupe->ViewPos(), QPoint(200, 150));

    FScreen->Pos = QPoint(300, 220);
    FForm->timerTimer();
    QCOMPARE(loupe->ViewPos(), QPoint(300, 220));
    const QImage view = loupe->ViewPixels();
    QCOMPARE(view.size(), QSize(TLoupe::Span, TLoupe::Span));
    QCOMPARE(PixelAt(view, 0, 0), TFakeScreen::PatternAt({295, 215}));
    QCOMPARE(PixelAt(view, TLoupe::Radius, TLoupe::Radius), TFakeScreen::PatternAt({300, 220}));
    QVERIFY(!loupe->geometry().intersects(TLoupe::Area(FScreen->Pos)));
    QVERIFY(!loupe->isActiveWindow());
    QVERIFY(QGuiApplication::focusWindow() != loupe->windowHandle());

    Key(Qt::Key_Escape);
    QVERIFY(!loupe->isVisible());
  }

  void loupeStaysOnTheScreenAndOffThePointer_data() {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<QPoint>("pointer");
    QTest::newRow("top left") << s.topLeft();
    QTest::newRow("top right") << s.topRight();
    QTest::newRow("bottom left") << s.bottomLeft();
    QTest::newRow("bottom right") << s.bottomRight();
    QTest::newRow("middle") << s.center();
    QTest::newRow("right edge") << QPoint(s.right() - 3, s.center().y());
  }
  void loupeStaysOnTheScreenAndOffThePointer() {
    QFETCH(QPoint, pointer);
    FScreen->Pos = pointer;
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    const QRect loupe = FForm->Loupe->geometry();
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(loupe));
    QVERIFY(!loupe.intersects(TLoupe::Area(pointer)));
    FForm->btnGetScreenColorClick();
  }

  // Moved fast, the pointer can be under the loupe at a tick, or when Enter or a click
  // takes the color before the next tick: the loupe moves away before the pixel is read.
  void loupeIsNeverReadItself_data() {
    QTest::addColumn<QString>("reading");
    QTest::newRow("tick") << QStringLiteral("tick");
    QTest::newRow("enter") << QStringLiteral("enter");
    QTest::newRow("click") << QStringLiteral("click");
  }
  void loupeIsNeverReadItself() {
    QFETCH(QString, reading);
    FScreen->Pattern = true;
    FScreen->Pos = QPoint(200, 200);
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    bool covered = true;
    FScreen->OnRead = [&](QPoint p) {
      covered = FForm->Loupe->geometry().intersects(TLoupe::Area(p));
    };
    FScreen->Pos = FForm->Loupe->geometry().center();
    if (reading == QLatin1String("tick"))
      FForm->timerTimer();
    else if (reading == QLatin1String("enter"))
      Key(Qt::Key_Return);
    else
      Click(FForm->gridColors->viewport(), QPoint(20, 4));
    QCOMPARE(FScreen->AskedAt, FScreen->Pos);
    QVERIFY(!covered);
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt(FScreen->Pos));
    FScreen->OnRead = nullptr;
    if (Picking()) FForm->btnGetScreenColorClick();
  }

  // Painting never touches the panel: the picked color outlives the grid's repaints, and
  // the favourites button adds it.
  void gridRepaintKeepsThePickedColor() {
    ShowEntry(1);
    FForm->btnGetScreenColorClick();
    FScreen->Pixel = RGBColor(77, 77, 77);
    FForm->timerTimer();
    FForm->btnGetScreenColorClick();
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#4D4D4D"));
    FForm->gridColors->viewport()->repaint();
    FForm->gridColors->viewport()->grab();
    FForm->gridColors->viewport()->update();
    QTest::qWait(50);  // a queued paint too
    QCOMPARE(FForm->shpColor->Color(), RGBColor(77, 77, 77));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#4D4D4D"));
    QCOMPARE(FForm->edColorName->text(), QString());
    QCOMPARE(FForm->gridColors->Col(), 1);  // the cell stays current all the same

    FForm->btnColorFavoritesClick();
    const TGIMPPalette& favourites = FForm->Library().List().Palette(0);
    QCOMPARE(favourites.Count(), 1);
    QCOMPARE(favourites.Item(0).ToColor(), RGBColor(77, 77, 77));
    QCOMPARE(favourites.Item(0).Name, std::string());  // picked: no name
    QCOMPARE(FForm->shpColor->Color(), RGBColor(77, 77, 77));
  }

  // --- the area averaged and the screen's numbers ----------------------------------------

  // + and - step through the sizes while picking; the help says the size, the reading and
  // the loupe follow at once, and the size stays for the next picking.
  void plusAndMinusChangeTheArea() {
    FScreen->Paint = TFakeScreen::CheckerAt;
    FScreen->Pos = QPoint(100, 100);
    FForm->btnGetScreenColorClick();
    QVERIFY(
        FForm->StatusBar->currentMessage().contains(QStringLiteral("Area: 1 pixel (+ and -).")));
    QCOMPARE(FForm->shpColor->Color(), clWhite);
    Key(Qt::Key_Plus);
    Key(Qt::Key_Equal);  // + without Shift
    QVERIFY(FForm->StatusBar->currentMessage().contains(
        QStringLiteral("Area: 5 × 5 pixels (+ and -).")));
    // The bar is too narrow for the whole help: the area's sentence is the one kept whole.
    QVERIFY(
        FForm->StatusBar->ShownText().endsWith(QStringLiteral("Area: 5 × 5 pixels (+ and -).")));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(191, 191, 191));
    QCOMPARE(FForm->Loupe->ViewSize(), 5);
    Key(Qt::Key_Minus);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(197, 197, 197));
    QVERIFY(FForm->StatusBar->currentMessage().contains(
        QStringLiteral("Area: 3 × 3 pixels (+ and -).")));
    Key(Qt::Key_Escape);
    FForm->btnGetScreenColorClick();
    QVERIFY(FForm->StatusBar->currentMessage().contains(
        QStringLiteral("Area: 3 × 3 pixels (+ and -).")));
    Key(Qt::Key_Return);
    QCOMPARE(FForm->shpColor->Color(), RGBColor(197, 197, 197));
  }

  // The details window shows the screen's own numbers and profile beside the sRGB ones, for
  // the color picked; a profile that cannot be used is said once in the status bar.
  void theDetailsWindowShowsTheScreensNumbers() {
    FForm->btnColorDetailsClick();
    QLabel* screen = FForm->DetailsForm->lblScreenValue;
    QCOMPARE(screen->text(), QStringLiteral("not read from the screen"));
    FScreen->Pixel = RGBColor(0x40, 0xA0, 0x40);
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    QCOMPARE(screen->text(), QStringLiteral("#40A040; no screen profile: the screen's numbers are "
                                            "taken as sRGB"));
    FScreen->Profile = SRGBProfileBytes();
    FForm->timerTimer();
    QCOMPARE(screen->text(), QStringLiteral("#40A040; no screen profile: the screen's numbers are "
                                            "taken as sRGB"));
    QVERIFY(!screen->toolTip().isEmpty());  // the sRGB profile's name
    // A profile that is not sRGB: the screen's numbers and the profile's name.
    const std::vector<unsigned char> bytes = [] {
      QFile f(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
      if (!f.open(QIODevice::ReadOnly)) return std::vector<unsigned char>();
      const QByteArray all = f.readAll();
      return std::vector<unsigned char>(all.begin(), all.end());
    }();
    QVERIFY2(!bytes.empty(), "Debian's colord-data is not installed");
    FScreen->Profile = bytes;
    Key(Qt::Key_Plus);
    QCOMPARE(screen->text(), QStringLiteral("#40A040 in the screen's profile \"Compatible with "
                                            "Adobe RGB (1998)\" · average of 3 × 3 pixels"));
    QVERIFY(FForm->DetailsForm->Color() != RGBColor(0x40, 0xA0, 0x40));
    // Unusable: said once, the numbers as they are.
    FScreen->Profile = {'j', 'u', 'n', 'k'};
    FForm->timerTimer();
    QCOMPARE(FForm->StatusBar->currentMessage(),
             QStringLiteral("The screen's color profile cannot be used (not an ICC profile): its "
                            "numbers are taken as sRGB."));
    QCOMPARE(FForm->shpColor->Color(), RGBColor(0x40, 0xA0, 0x40));
    QVERIFY(screen->text().contains(QStringLiteral("cannot be used")));
    FForm->ShowStatus(QString());
    FForm->timerTimer();
    QCOMPARE(FForm->StatusBar->currentMessage(), QString());
    Key(Qt::Key_Return);
    // Another color chosen: no longer the one read from the screen.
    ShowEntry(0);
    QCOMPARE(screen->text(), QStringLiteral("not read from the screen"));
  }
};

QTEST_MAIN(TestMainFormPicking)
#include "test_mainform_picking.moc"
