// Screen picking with a fake screen and F12 latch: the toggle, the ticks, F12, and a click
// on the pick button while the window holds the mouse grab.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "support/MainFormFixture.h"
#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

struct TFakeScreen : IScreenSampler {
  QPoint Pos{500, 400};
  TColor Pixel = 0;
  QPoint AskedAt{-1, -1};
  QPoint CursorPos() override { return Pos; }
  TColor PixelAt(const QPoint& p) override {
    AskedAt = p;
    return Pixel;
  }
};

struct TFakeLatch : IKeyLatch {
  bool Pressed = false;
  int Polls = 0;
  bool PollF12() override {
    ++Polls;
    const bool pressed = Pressed;
    Pressed = false;
    return pressed;
  }
};

}  // namespace

class TestMainFormPicking : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;
  TFakeScreen* FScreen = nullptr;
  TFakeLatch* FLatch = nullptr;

  bool Picking() { return FForm->timer->isActive(); }

 private slots:
  void init() {
    auto screen = std::make_unique<TFakeScreen>();
    auto latch = std::make_unique<TFakeLatch>();
    FScreen = screen.get();
    FLatch = latch.get();
    SetScreenSampler(std::move(screen));
    SetKeyLatch(std::move(latch));
    FFolder = std::make_unique<TExeFolder>();
    FFolder->WritePalette("p.gpl", PaletteText("P", 0, {"1 2 3 One", "4 5 6 Two"}));
    FForm = FFolder->Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    SetScreenSampler(nullptr);
    SetKeyLatch(nullptr);
  }

  void readScreenColor() {
    FScreen->Pixel = static_cast<TColor>(0xFF123456);  // a failed read sets every bit
    QCOMPARE(FForm->ReadScreenColor(), 0x123456);
    QCOMPARE(FScreen->AskedAt, FScreen->Pos);
  }

  void toggleAndTicks() {
    FForm->btnGetScreenColorClick();
    QVERIFY(Picking());
    QCOMPARE(FForm->timer->interval(), 100);
    QCOMPARE(QWidget::mouseGrabber(), FForm.get());
    QCOMPARE(QWidget::keyboardGrabber(), FForm.get());
    QCOMPARE(FForm->cursor().shape(), Qt::CrossCursor);

    FScreen->Pixel = RGBColor(255, 128, 0);
    FForm->timerTimer();
    QCOMPARE(FForm->shpColor->color(), RGBColor(255, 128, 0));
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#FF8000"));
    QCOMPARE(FForm->edColorName->text(), QString());  // the scratch entry has no name
    QVERIFY(Picking());

    FForm->btnGetScreenColorClick();
    QVERIFY(!Picking());
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(!QWidget::keyboardGrabber());
    QCOMPARE(FForm->cursor().shape(), Qt::ArrowCursor);
  }

  void timerRunsTheTicks() {
    FScreen->Pixel = RGBColor(9, 99, 199);
    FForm->btnGetScreenColorClick();
    QTRY_COMPARE(FForm->shpColor->color(), RGBColor(9, 99, 199));
    FScreen->Pixel = RGBColor(10, 20, 30);  // the pointer moved on
    QTRY_COMPARE(FForm->shpColor->color(), RGBColor(10, 20, 30));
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
    QVERIFY(!Picking());
    QCOMPARE(FForm->shpColor->color(), RGBColor(200, 100, 50));  // the tick's color stays
    QVERIFY(!QWidget::mouseGrabber());
    QCOMPARE(FForm->cursor().shape(), Qt::ArrowCursor);
    FForm->btnColorFavoritesClick();  // and is the current color
    QCOMPARE(FForm->Library().List().Palette(0).Item(0).ToColor(), RGBColor(200, 100, 50));
  }

  // Clicks go through the window system as the display delivers them, so the mouse grab
  // decides who receives them.
  void Click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(FForm->windowHandle(), button, {}, w->mapTo(FForm.get(), pos));
  }
  void Click(QWidget* w) { Click(w, w->rect().center()); }

  void secondClickOnThePickButtonStops() {
    Click(FForm->btnGetScreenColor);
    QVERIFY(Picking());
    QCOMPARE(QWidget::mouseGrabber(), FForm.get());
    // Elsewhere, clicks go to the grabbing window and change nothing.
    Click(FForm.get(), QPoint(200, 200));
    Click(FForm->gridColors->viewport(), QPoint(20, 4));
    QVERIFY(Picking());
    QCOMPARE(FForm->gridColors->Col(), 0);
    Click(FForm->btnGetScreenColor, FForm->btnGetScreenColor->rect().center(), Qt::RightButton);
    QVERIFY(Picking());
    Click(FForm->btnGetScreenColor);
    QVERIFY(!Picking());
    QVERIFY(!QWidget::mouseGrabber());
    QCOMPARE(FForm->cursor().shape(), Qt::ArrowCursor);
    Click(FForm->btnGetScreenColor);  // and starts again
    QVERIFY(Picking());
    FForm->btnGetScreenColorClick();
  }

  void gridRepaintBringsTheCurrentCellBack() {
    FForm->cbbColorPalettes->setCurrentIndex(1);
    FForm->cbbColorPalettesChange();
    QVERIFY(FForm->gridColors->FocusCell(1, 0));
    FForm->btnGetScreenColorClick();
    FScreen->Pixel = RGBColor(77, 77, 77);
    FForm->timerTimer();
    FForm->btnGetScreenColorClick();
    QCOMPARE(FForm->edColorHex->text(), QStringLiteral("#4D4D4D"));
    FForm->gridColors->viewport()->grab();
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("Two"));
    QCOMPARE(FForm->shpColor->color(), RGBColor(4, 5, 6));
  }
};

QTEST_MAIN(TestMainFormPicking)
#include "test_mainform_picking.moc"
