// The picking session on a bare window, as `hueglass --pick` runs it, with a fake screen:
// the grabs and their release, a window grabbed only once it is on the screen, and the
// loupe kept off what a reading looks at. The main window's use of it is tested in
// test_mainform_picking.
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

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
};

QTEST_MAIN(TestPickingSession)
#include "test_picking_session.moc"
