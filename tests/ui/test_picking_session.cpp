// The picking session on a bare window, as `hueglass --pick` runs it, with a fake screen:
// the grabs and their release, a window grabbed only once it is on the screen, and the
// loupe kept off what a reading looks at. The main window's use of it is tested in
// test_mainform_picking.
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "color/ScreenProfile.h"

#include "platform/DevicePixels.h"
#include "support/FakeScreen.h"
#include "ui/picking/PickingSession.h"
#include "ui/widgets/Loupe.h"

using namespace hueglass;
using namespace hueglass::test;

class TestPickingSession : public QObject {
  Q_OBJECT

  std::unique_ptr<TScopedFakeScreen> FFake;
  std::unique_ptr<QWidget> FWindow;
  TPickingSession* FSession = nullptr;

  void ShowWindow() {
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
  }

 private slots:
  void init() {
    FFake = std::make_unique<TScopedFakeScreen>();
    FWindow = std::make_unique<QWidget>();
    FWindow->setGeometry(20, 20, 40, 30);
    FSession = new TPickingSession(FWindow.get());
  }
  void cleanup() {
    FWindow.reset();
    FFake.reset();
  }

  void startGrabsAndStopReleases() {
    ShowWindow();
    FFake->Screen->Pos = QPoint(200, 150);
    FSession->Start();
    QVERIFY(FSession->Active());
    QCOMPARE(FSession->Timer()->interval(), 100);
    QCOMPARE(QWidget::mouseGrabber(), FWindow.get());
    QCOMPARE(QWidget::keyboardGrabber(), FWindow.get());
    QCOMPARE(FWindow->cursor().shape(), Qt::CrossCursor);
    TLoupe* loupe = FSession->Loupe();
    QVERIFY(loupe->isVisible());
    QCOMPARE(loupe->windowTitle(), QStringLiteral("Loupe"));  // how tools find it
    QCOMPARE(loupe->ViewPos(), QPoint(200, 150));
    QVERIFY(!loupe->geometry().intersects(TLoupe::Area(QPoint(200, 150))));

    FSession->Stop();
    QVERIFY(!FSession->Active());
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(!QWidget::keyboardGrabber());
    QCOMPARE(FWindow->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!loupe->isVisible());
  }

  // `--pick` starts the session right after showing its window, before the window system
  // has it on the screen, where a grab would be refused.
  void aWindowIsGrabbedOnceItIsOnTheScreen() {
    FSession->Timer()->setInterval(1);
    FSession->Start();
    QVERIFY(FSession->Active());
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(FSession->Loupe()->isVisible());  // the loupe shows at once all the same
    ShowWindow();
    QTRY_COMPARE(QWidget::mouseGrabber(), FWindow.get());
    QCOMPARE(QWidget::keyboardGrabber(), FWindow.get());
    FSession->Stop();
    QVERIFY(!QWidget::mouseGrabber());
  }

  // Enter or a click in `--pick` reads at once, before any tick could move the loupe off
  // the pointer that just ran onto it.
  void aReadingNeverSeesTheLoupe_data() {
    QTest::addColumn<bool>("sample");
    QTest::newRow("read") << false;
    QTest::newRow("sample") << true;
  }
  void aReadingNeverSeesTheLoupe() {
    QFETCH(bool, sample);
    ShowWindow();
    FFake->Screen->Pattern = true;
    FFake->Screen->Pos = QPoint(200, 200);
    FSession->Start();
    const QPoint onLoupe = LogicalToDevice(FSession->Loupe()->geometry().center());
    FFake->Screen->Pos = onLoupe;
    bool covered = true;
    FFake->Screen->OnRead = [&](QPoint p) {
      covered = LogicalToDevice(FSession->Loupe()->geometry()).intersects(TLoupe::Area(p));
    };
    const TColor color = sample ? FSession->Sample() : FSession->ReadColor();
    QCOMPARE(FFake->Screen->AskedAt, onLoupe);
    QVERIFY(!covered);
    QCOMPARE(color, TFakeScreen::PatternAt(onLoupe));
    QCOMPARE(FSession->Pos(), onLoupe);
    FFake->Screen->OnRead = nullptr;
    FSession->Stop();
  }

  // --- the area averaged --------------------------------------------------------------------

  // A checkerboard, white where x + y is even: 13 or 12 of a 5 x 5 square are white.
  void theSizeAveragesASquareInLinearLight_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("grey");
    QTest::newRow("1, white") << 1 << QPoint(100, 100) << 255;
    QTest::newRow("1, black") << 1 << QPoint(101, 100) << 0;
    QTest::newRow("3, white centre") << 3 << QPoint(100, 100) << 197;    // 5 of 9
    QTest::newRow("5, white centre") << 5 << QPoint(100, 100) << 191;    // 13 of 25
    QTest::newRow("5, black centre") << 5 << QPoint(101, 100) << 184;    // 12 of 25
    QTest::newRow("31, white centre") << 31 << QPoint(100, 100) << 188;  // 481 of 961
    // At the screen's corner only the 3 x 3 pixels on it count (5 of them white).
    QTest::newRow("5, at the corner") << 5 << QPoint(0, 0) << 197;
  }
  void theSizeAveragesASquareInLinearLight() {
    QFETCH(int, size);
    QFETCH(QPoint, at);
    QFETCH(int, grey);
    ShowWindow();
    FFake->Screen->Paint = TFakeScreen::CheckerAt;
    FFake->Screen->Bounds = QRect(0, 0, 640, 480);
    FFake->Screen->Pos = at;
    FSession->SetSize(size);
    FSession->Start();
    const TColor want = RGBColor(grey, grey, grey);
    QCOMPARE(FSession->Sample(), want);
    const TPickReading& reading = FSession->LastReading();
    QVERIFY(reading.Valid);
    QCOMPARE(reading.Size, size);
    QCOMPARE(reading.Screen, want);
    QCOMPARE(reading.Profile, TProfileState::psNone);
    // The loupe frames that square, at a third of the zoom above 5 pixels.
    TLoupe* loupe = FSession->Loupe();
    QCOMPARE(loupe->ViewSize(), size);
    QCOMPARE(loupe->ViewPixels().size(), TLoupe::Area(at, size).size());
    QCOMPARE(TLoupe::SquareRect(size).width(), size * TLoupe::ZoomFor(size));
    QVERIFY(!LogicalToDevice(loupe->geometry()).intersects(TLoupe::Area(at, size)));
    FSession->Stop();
  }

  void theSizeStepsThroughTheListAndStays() {
    QCOMPARE(FSession->Size(), 1);
    const int up[] = {3, 5, 11, 31, 31};
    for (int want : up) {
      FSession->StepSize(1);
      QCOMPARE(FSession->Size(), want);
    }
    QVERIFY(!FSession->StepSize(1));
    FSession->SetSize(4);  // not a size: ignored
    QCOMPARE(FSession->Size(), 31);
    FSession->StepSize(-1);
    ShowWindow();
    FSession->Start();
    FSession->Stop();
    FSession->Start();  // a new session of the same picker keeps it
    QCOMPARE(FSession->Size(), 11);
    FSession->Stop();
  }

  // --- the screen's profile -----------------------------------------------------------------

  void theScreenProfileConvertsAndIsFollowed() {
    QFile adobe(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    QVERIFY2(adobe.open(QIODevice::ReadOnly), "Debian's colord-data is not installed");
    const QByteArray bytes = adobe.readAll();
    const std::vector<unsigned char> adobeBytes(bytes.begin(), bytes.end());
    ShowWindow();
    FFake->Screen->Pixel = RGBColor(0x40, 0xA0, 0x40);
    FSession->Start();

    QCOMPARE(FSession->ReadColor(), RGBColor(0x40, 0xA0, 0x40));  // no profile: as it is
    QCOMPARE(FSession->LastReading().Profile, TProfileState::psNone);

    FFake->Screen->Profile = adobeBytes;
    const TColor converted = FSession->ReadColor();
    const TRGB8 want = TScreenProfile(adobeBytes).ToSRGB({0x40, 0xA0, 0x40});
    QCOMPARE(converted, RGBColor(want.R, want.G, want.B));
    QVERIFY(converted != RGBColor(0x40, 0xA0, 0x40));
    QCOMPARE(FSession->LastReading().Screen, RGBColor(0x40, 0xA0, 0x40));
    QCOMPARE(FSession->LastReading().Profile, TProfileState::psConverted);
    QCOMPARE(FSession->LastReading().ProfileName,
             QStringLiteral("Compatible with Adobe RGB (1998)"));

    FFake->Screen->Profile = SRGBProfileBytes();  // changed while picking
    QCOMPARE(FSession->ReadColor(), RGBColor(0x40, 0xA0, 0x40));
    QCOMPARE(FSession->LastReading().Profile, TProfileState::psSRGB);

    FFake->Screen->Profile = {'j', 'u', 'n', 'k'};
    QCOMPARE(FSession->ReadColor(), RGBColor(0x40, 0xA0, 0x40));
    QCOMPARE(FSession->LastReading().Profile, TProfileState::psUnreadable);
    QVERIFY(FSession->LastReading().FirstProblem);
    FSession->ReadColor();
    QVERIFY(!FSession->LastReading().FirstProblem);  // said once
    FSession->Stop();
  }
};

QTEST_MAIN(TestPickingSession)
#include "test_picking_session.moc"
