// At a scale factor of 2 on a 1600 x 1000 screen (set by the test's environment): the main
// window lies wholly on the screen, picking reads the device pixel under the pointer, and
// the loupe shows device pixels and stays on the screen.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include "platform/DevicePixels.h"
#include "support/FakeScreen.h"
#include "support/MainFormFixture.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/Loupe.h"

using namespace hueglass;
using namespace hueglass::test;

class TestMainFormScaled : public QObject {
  Q_OBJECT

  std::unique_ptr<TScopedFakeScreen> FFake;
  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;

 private slots:
  void initTestCase() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->geometry(), QRect(0, 0, 800, 500));
  }
  void init() {
    FFake = std::make_unique<TScopedFakeScreen>();
    FFolder = std::make_unique<TExeFolder>();
    FForm = FFolder->Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
  }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    FFake.reset();
  }

  void windowIsWhollyOnTheScreen() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(available.contains(FForm->frameGeometry()));
    // Moved the least from 402, 246: against the right and bottom edges.
    QCOMPARE(FForm->frameGeometry().bottomRight(), QPoint(799, 499));
  }

  void devicePixelsOfTheScreen() {
    QCOMPARE(DeviceToLogical(QPoint(301, 301)), QPoint(150, 150));
    QCOMPARE(DeviceToLogical(QPoint(300, 300)), QPoint(150, 150));
    QCOMPARE(LogicalToDevice(QPoint(150, 150)), QPoint(300, 300));
    QCOMPARE(LogicalToDevice(QRect(10, 20, 30, 40)), QRect(20, 40, 60, 80));
  }

  void readsTheDevicePixelUnderThePointer() {
    TFakeScreen* screen = FFake->Screen;
    screen->Pattern = true;
    screen->Pos = QPoint(301, 301);  // an odd device pixel
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    QCOMPARE(screen->AskedAt, QPoint(301, 301));
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt({301, 301}));
    QCOMPARE(FForm->Loupe->ViewPos(), QPoint(301, 301));
    QTest::keyClick(FForm->windowHandle(), Qt::Key_Right);
    QCOMPARE(screen->Pos, QPoint(302, 301));  // one device pixel
    QCOMPARE(FForm->shpColor->Color(), TFakeScreen::PatternAt({302, 301}));
    FForm->btnGetScreenColorClick();
  }

  void loupeStaysOnTheScreenAndOffThePointer_data() {
    QTest::addColumn<QPoint>("pointer");  // device pixels
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("bottom right") << QPoint(1599, 999);
    QTest::newRow("top right") << QPoint(1599, 0);
    QTest::newRow("bottom left") << QPoint(0, 999);
    QTest::newRow("odd pixel by the right edge") << QPoint(1551, 501);
  }
  void loupeStaysOnTheScreenAndOffThePointer() {
    QFETCH(QPoint, pointer);
    FFake->Screen->Pos = pointer;
    FForm->btnGetScreenColorClick();
    FForm->timerTimer();
    const QRect loupe = FForm->Loupe->geometry();
    QVERIFY(QRect(0, 0, 800, 500).contains(loupe));
    QVERIFY(!LogicalToDevice(loupe).intersects(TLoupe::Area(pointer)));
    FForm->btnGetScreenColorClick();
  }

  // The loupe draws each device pixel as a cell of Zoom device-independent pixels.
  void loupeShowsDevicePixels() {
    QImage view(TLoupe::Span, TLoupe::Span, QImage::Format_ARGB32);
    view.fill(qRgb(10, 20, 30));
    view.setPixel(TLoupe::Radius + 1, TLoupe::Radius, qRgb(250, 0, 0));
    FForm->Loupe->SetView(view, QPoint(301, 301));
    const QImage shot = FForm->Loupe->grab().toImage();
    QCOMPARE(shot.size(), QSize(2 * TLoupe::ClientWidth, 2 * TLoupe::ClientHeight));
    const QRect cell = TLoupe::CellRect(TLoupe::Radius + 1, TLoupe::Radius);
    QCOMPARE(PixelAt(shot, 2 * cell.center().x(), 2 * cell.center().y()), RGBColor(250, 0, 0));
    QCOMPARE(PixelAt(shot, 2 * cell.right() + 1, 2 * cell.bottom() + 1), RGBColor(250, 0, 0));
  }

  // The pointer's device position is over the pick button in the window's own pixels.
  void stopByTheButtonAtScale2() {
    TFakeScreen* screen = FFake->Screen;
    FForm->btnGetScreenColorClick();
    screen->Pixel = RGBColor(10, 200, 30);
    FForm->timerTimer();
    QToolButton* button = FForm->btnGetScreenColor;
    screen->Pos = LogicalToDevice(button->mapToGlobal(button->rect().center())) + QPoint(1, 1);
    screen->Pixel = RGBColor(253, 253, 253);
    FForm->timerTimer();
    QTest::mouseClick(FForm->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(FForm.get(), button->rect().center()));
    QVERIFY(!FForm->Picking());
    QCOMPARE(FForm->shpColor->Color(), RGBColor(10, 200, 30));
  }
};

QTEST_MAIN(TestMainFormScaled)
#include "test_mainform_scaled.moc"
