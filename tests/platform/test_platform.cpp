// The platform services: hints, system colors, the error handler, the F12 latch, the
// screen sampler's fallback, the color portal's choice and "no portal", the executable's
// directory and the program's own files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/ColorPortal.h"
#include "platform/DevicePixels.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/KeyLatch.h"
#include "platform/NoColorPortal.h"
#include "platform/PortalColorPicker.h"
#include "platform/ProgramFiles.h"
#include "platform/ScreenSampler.h"
#include "platform/ScreenSamplerX11.h"
#include "platform/SystemColors.h"
#include "platform/Translation.h"

using namespace hueglass;

namespace {

// Packs red into the low byte, then green, then blue. For example, QColor(0x12, 0x34, 0x56) packs
// to 0x563412, the layout the system-color tests compare against.
TColor Pack(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Throws from its event handler, as a faulty handler of a window would.
class TThrower : public QObject {
 public:
  // Three user event types: one throws a std::exception, one throws a non-standard value, and one
  // only counts, to prove that delivery goes on after a throw.
  static constexpr QEvent::Type kThrowStd = QEvent::User;
  static constexpr QEvent::Type kThrowOther = static_cast<QEvent::Type>(QEvent::User + 1);
  static constexpr QEvent::Type kCount = static_cast<QEvent::Type>(QEvent::User + 2);
  int Counted = 0;

 protected:
  // Unknown event types go to QObject::event, so only the three test types throw or count.
  bool event(QEvent* e) override {
    if (e->type() == kThrowStd) throw std::runtime_error("cannot read /x/y.gpl: boom");
    if (e->type() == kThrowOther) throw 42;
    if (e->type() == kCount) {
      ++Counted;
      return true;
    }
    return QObject::event(e);
  }
};

// Returns a fixed cursor position and a single color for every pixel, so the base-class defaults
// built on PixelAt can be checked.
class TFakeSampler : public IScreenSampler {
 public:
  QPoint CursorPos() override { return {7, 9}; }
  TColor PixelAt(const QPoint&) override { return 0x123456; }
};

}  // namespace

class TestPlatform : public QObject {
  Q_OBJECT

 private:
  // Messages caught by the error reporter during one test. init empties it and installs the
  // reporter before each test.
  QStringList FReported;

 private slots:
  void init() {
    FReported.clear();
    SetErrorReporter([this](const QString& m) { FReported << m; });
  }
  // Removes the reporter after each test so no later test or code path appends to this object's
  // list.
  void cleanup() { SetErrorReporter(nullptr); }

  // --- hints -----------------------------------------------------------------------------

  void applyHintSplitsAtFirstBar_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    // Text before the first bar becomes the tool tip and text after it the status tip; with no
    // bar, both get the whole text.
    QTest::newRow("short and long") << "MAX:255|Max value is 255."
                                    << "MAX:255"
                                    << "Max value is 255.";
    QTest::newRow("no bar: whole text in both") << "Dropdown to select GIMP format Palettes"
                                                << "Dropdown to select GIMP format Palettes"
                                                << "Dropdown to select GIMP format Palettes";
    QTest::newRow("only the first bar splits") << "a|b|c"
                                               << "a"
                                               << "b|c";
    QTest::newRow("empty short part") << "|long"
                                      << ""
                                      << "long";
    QTest::newRow("empty long part") << "short|"
                                     << "short"
                                     << "";
    QTest::newRow("line break kept in the short part")
        << "Click Color to display attribute,\r\nFavourites Right Click mouse delete color|When "
           "in Favourites list Right Click mouse on color will delete the color from list."
        << "Click Color to display attribute,\r\nFavourites Right Click mouse delete color"
        << "When in Favourites list Right Click mouse on color will delete the color from list.";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  // A QLabel is enough, since ApplyHint only sets the tool tip and status tip on the widget it is
  // given.
  void applyHintSplitsAtFirstBar() {
    QFETCH(QString, hint);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QLabel w;
    ApplyHint(&w, hint);
    QCOMPARE(w.toolTip(), toolTip);
    QCOMPARE(w.statusTip(), statusTip);
  }

  // SetHint keeps the unsplit message on the widget, so TranslateComponent can split it again
  // after the visible tips have been overwritten.
  void setHintKeepsTheMessageIdForTranslation() {
    QWidget window;
    auto* button = new QToolButton(&window);
    SetHint(button, "Pick the screen color|Pick the screen color, need not click.");
    QCOMPARE(button->toolTip(), QString("Pick the screen color"));
    QCOMPARE(button->statusTip(), QString("Pick the screen color, need not click."));
    // Translating again starts from the message id, not from the split texts.
    button->setToolTip("stale");
    button->setStatusTip("stale");
    TranslateComponent(&window);
    QCOMPARE(button->toolTip(), QString("Pick the screen color"));
    QCOMPARE(button->statusTip(), QString("Pick the screen color, need not click."));
  }

  // Rows feed catalog headers to HeaderLanguage, which is expected to find the "Language:" line
  // and trim surrounding spaces and CR. "Language-Team" alone must not match.
  void headerLanguageReadsTheCatalogHeader_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("want");
    QTest::newRow("no catalog") << ""
                                << "";
    QTest::newRow("German catalog")
        << "Project-Id-Version: Hueglass 0.1.0\nLanguage-Team: German\nLanguage: de\n"
           "Content-Type: text/plain; charset=UTF-8\n"
        << "de";
    QTest::newRow("region, last line") << "MIME-Version: 1.0\nLanguage: pt_BR"
                                       << "pt_BR";
    QTest::newRow("spaces and CR") << "Language:   de_AT \r\n"
                                   << "de_AT";
    QTest::newRow("Language-Team alone") << "Language-Team: German\n"
                                         << "";
  }
  // Goes through std::string both ways, since HeaderLanguage works on std::string.
  void headerLanguageReadsTheCatalogHeader() {
    QFETCH(QString, header);
    QFETCH(QString, want);
    QCOMPARE(QString::fromStdString(HeaderLanguage(header.toStdString())), want);
  }

  // With no catalog loaded, the message id comes back unchanged. An empty id and a null pointer
  // give empty results rather than a header lookup.
  void translateTextWithoutCatalogGivesTheId() {
    QCOMPARE(TranslateText("Color Palette"), std::string("Color Palette"));
    // gettext("") would be the catalog header.
    QCOMPARE(TranslateText(""), std::string());
    QCOMPARE(Tr(nullptr), QString());
  }

  // --- system colors ---------------------------------------------------------------------

  void systemColorsFollowThePalette() {
    // Every role in roles gets a distinct color in each of the three groups, so that reading the
    // wrong role or group gives a different packed value.
    QPalette p;
    const QPalette::ColorRole roles[] = {
        QPalette::Button,          QPalette::Window,     QPalette::Base,
        QPalette::Shadow,          QPalette::WindowText, QPalette::Highlight,
        QPalette::HighlightedText, QPalette::Dark,       QPalette::ButtonText,
        QPalette::Light,           QPalette::Midlight,   QPalette::ToolTipText,
        QPalette::ToolTipBase,     QPalette::Link,       QPalette::Text};
    // A distinct color per role and group, so a wrong role or group shows.
    int n = 1;
    // n runs from 1 to 15, one step per role, and is also used as the red channel, which keeps
    // every role's colors apart.
    for (QPalette::ColorRole role : roles) {
      p.setColor(QPalette::Active, role, QColor(n, 100 + n, 200 - n));
      p.setColor(QPalette::Inactive, role, QColor(n, 50, 50));
      p.setColor(QPalette::Disabled, role, QColor(n, 10, 10));
      ++n;
    }
    struct TRow {
      int Index;
      QPalette::ColorGroup Group;
      QPalette::ColorRole Role;
    };
    const auto A = QPalette::Active;
    // Each entry maps a system color index to the palette group and role it must read. Several
    // indexes share a role, and index 17 alone reads the Disabled group's Text color.
    const TRow rows[] = {
        {0, A, QPalette::Button},
        {4, A, QPalette::Window},
        {5, A, QPalette::Base},
        {6, A, QPalette::Shadow},
        {7, A, QPalette::WindowText},
        {8, A, QPalette::WindowText},
        {13, A, QPalette::Highlight},
        {14, A, QPalette::HighlightedText},
        {15, A, QPalette::Button},
        {16, A, QPalette::Dark},
        {17, QPalette::Disabled, QPalette::Text},
        {18, A, QPalette::ButtonText},
        {20, A, QPalette::Light},
        {21, A, QPalette::Shadow},
        {22, A, QPalette::Midlight},
        {23, A, QPalette::ToolTipText},
        {24, A, QPalette::ToolTipBase},
        {26, A, QPalette::Link},
        {29, A, QPalette::Highlight},
        {30, A, QPalette::Window},
    };
    // Every mapped index must equal the packed palette color of its role. QVERIFY2 names the index
    // in the failure message.
    for (const TRow& row : rows) {
      const QByteArray what = "system color " + QByteArray::number(row.Index);
      QVERIFY2(SystemColorFromPalette(p, row.Index) == Pack(p.color(row.Group, row.Role)),
               what.constData());
    }
    // Indexes without a palette role, including 200, which lies beyond all of them, must give the
    // built-in default instead.
    for (int index : {1, 2, 3, 9, 10, 11, 12, 19, 25, 27, 28, 31, 200}) {
      const QByteArray what = "built-in system color " + QByteArray::number(index);
      QVERIFY2(SystemColorFromPalette(p, index) == DefaultSystemColor(index), what.constData());
    }
  }

  void systemColorIsBGRPacked() {
    QPalette p;
    p.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
    // Index 15 reads Button. 0x12, 0x34, 0x56 come back as 0x563412, with red in the low byte.
    QCOMPARE(SystemColorFromPalette(p, 15), TColor(0x563412));
  }

  // Installing the palette source makes ResolveColor read system colors from the application
  // palette at call time.
  void installedSourceReadsTheApplicationPalette() {
    const QPalette saved = QApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(p);
    InstallPaletteSystemColors();
    const TColor resolved = ResolveColor(clBtnFace);
    // Palette and source are restored before any QCOMPARE, because a failing compare returns at
    // once and would otherwise leave them changed for later tests.
    QApplication::setPalette(saved);
    SetSystemColorSource(nullptr);
    QCOMPARE(resolved, TColor(10 | (20 << 8) | (30 << 16)));
    // A plain RGB value is not a system color and passes through ResolveColor unchanged.
    QCOMPARE(ResolveColor(0x00123456), TColor(0x00123456));
  }

  // --- error handler ---------------------------------------------------------------------

  // Only QtCore, which is built with exception support, lies between these handlers and
  // notify. QtGui and QtWidgets are not: an exception crossing their frames (a click
  // handler) is still caught, but skips their clean-ups, so handlers that can fail run
  // their work through RunGuarded.
  void notifyReportsAnExceptionAndGoesOn() {
    TThrower thrower;
    QEvent throwStd(TThrower::kThrowStd);
    // The exception is caught during delivery and reported, and sendEvent returns false rather
    // than letting it escape.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &throwStd), false);
    QCOMPARE(FReported, QStringList{"cannot read /x/y.gpl: boom"});

    // Posted events run through the event loop: the next one is still delivered.
    QCoreApplication::postEvent(&thrower, new QEvent(TThrower::kThrowOther));
    QCoreApplication::postEvent(&thrower, new QEvent(TThrower::kCount));
    QCoreApplication::processEvents();
    QCOMPARE(FReported.size(), 2);
    QCOMPARE(FReported.at(1), Tr("An unknown error occurred."));
    // The counting event posted after the throwing one is still delivered exactly once.
    QCOMPARE(thrower.Counted, 1);
  }

  void aTimerHandlerThatThrowsIsReported() {
    // The throw happens inside the event loop's timer dispatch, and QTRY_COMPARE spins that loop
    // until the report arrives or the wait ends.
    QTimer::singleShot(0, [] { throw std::runtime_error("tick failed"); });
    QTRY_COMPARE(FReported, QStringList{"tick failed"});
  }

  // RunGuarded returns true when the work finishes and false after reporting an exception, which
  // lets a caller skip the rest of its work.
  void runGuardedReportsAndTellsFailure() {
    bool ran = false;
    QVERIFY(RunGuarded([&] { ran = true; }));
    QVERIFY(ran);
    QVERIFY(FReported.isEmpty());
    QVERIFY(!RunGuarded([] { throw std::runtime_error("save failed: /a/Favourites.gpl"); }));
    QCOMPARE(FReported, QStringList{"save failed: /a/Favourites.gpl"});
  }

  // --- key latch -------------------------------------------------------------------------

  void F12PressCountsOnceAtTheNextPoll() {
    // Resetting to the default latch first keeps a replacement installed by another test from
    // deciding these results.
    SetKeyLatch(nullptr);
    IKeyLatch& latch = KeyLatch();
    QWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window must be exposed so the synthetic keys reach it, and a poll before any key must be
    // false.
    QVERIFY(!latch.PollF12());
    // Pressed and released between two polls still counts, once.
    QTest::keyClick(&w, Qt::Key_F12);
    // The click is seen by the next poll only. The second poll is false because the latch cleared.
    QVERIFY(latch.PollF12());
    QVERIFY(!latch.PollF12());
    // Held down: every poll sees it until it is released.
    QTest::keyPress(&w, Qt::Key_F12);
    // While the key is held, every poll reports it, not just the first.
    QVERIFY(latch.PollF12());
    QVERIFY(latch.PollF12());
    QTest::keyRelease(&w, Qt::Key_F12);
    QVERIFY(!latch.PollF12());
    // Other keys do not count.
    QTest::keyClick(&w, Qt::Key_F11);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!latch.PollF12());
  }

  // Reset forgets the press held down now; the key's repeats are no new presses.
  void F12ResetForgetsTheKeyHeldDown() {
    SetKeyLatch(nullptr);
    IKeyLatch& latch = KeyLatch();
    QWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyPress(&w, Qt::Key_F12);
    // Reset drops the press that is down now, so the polls that follow stay false until a fresh
    // press.
    latch.Reset();
    QVERIFY(!latch.PollF12());
    // The last argument marks this event as auto-repeat. A repeat of the forgotten press must not
    // count as new.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&w, &repeat);
    QVERIFY(!latch.PollF12());
    QTest::keyRelease(&w, Qt::Key_F12);
    QVERIFY(!latch.PollF12());
    QTest::keyClick(&w, Qt::Key_F12);  // a new press counts
    QVERIFY(latch.PollF12());
  }

  void keyLatchCanBeReplaced() {
    class TAlways : public IKeyLatch {
     public:
      bool PollF12() override { return true; }
    };
    // A replacement latch answers every poll, and SetKeyLatch(nullptr) brings the default back,
    // which has seen no key.
    SetKeyLatch(std::make_unique<TAlways>());
    QVERIFY(KeyLatch().PollF12());
    SetKeyLatch(nullptr);
    QVERIFY(!KeyLatch().PollF12());
  }

  // --- screen sampler --------------------------------------------------------------------

  void screenSamplerCanBeReplaced() {
    // The installed fake serves both calls. Passing nullptr restores the built-in sampler for the
    // rest of the test.
    SetScreenSampler(std::make_unique<TFakeSampler>());
    QCOMPARE(ScreenSampler().CursorPos(), QPoint(7, 9));
    QCOMPARE(ScreenSampler().PixelAt({0, 0}), TColor(0x123456));
    SetScreenSampler(nullptr);
    // Off every screen nothing can be read: white.
    QCOMPARE(ScreenSampler().PixelAt({-100000, -100000}), clWhite);
    // And an area partly off the screen is transparent there.
    const QImage area = ScreenSampler().GrabArea(QRect(-2, -2, 4, 4));
    // The 4x4 area spans device (-2,-2) to (1,1). Its top-left pixel is off every screen and
    // transparent, and its bottom-right at (1,1) is expected to be on a screen and opaque.
    QCOMPARE(area.size(), QSize(4, 4));
    QCOMPARE(qAlpha(area.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(area.pixel(3, 3)), 255);
  }

  // A sampler that only reads single pixels still serves areas and cannot move the pointer.
  void samplerDefaults() {
    TFakeSampler fake;
    // The qualified call forces the base GrabArea, which is expected to fill the area from
    // PixelAt, one call per pixel.
    const QImage area = fake.IScreenSampler::GrabArea(QRect(5, 5, 2, 3));
    QCOMPARE(area.size(), QSize(2, 3));
    // The fake's 0x123456 has red in the low byte, so the image pixel is qRgb(0x56, 0x34, 0x12).
    QCOMPARE(area.pixel(1, 2), qRgb(0x56, 0x34, 0x12));
    // The base sampler cannot move the pointer and reports that by returning false.
    QVERIFY(!fake.MovePointer({1, 1}));
  }

  // --- device pixels -----------------------------------------------------------------------

  void devicePixels_data() {
    QTest::addColumn<QRect>("screen");  // device-independent geometry
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QPoint>("logical");
    QTest::addColumn<QPoint>("backToDevice");
    QTest::newRow("ratio 1") << QRect(0, 0, 800, 600) << 1.0 << QPoint(301, 7) << QPoint(301, 7)
                             << QPoint(301, 7);
    // Device 301 at ratio 2 maps to 150 (150.5 rounded down), and 150 maps back to 300, so an odd
    // device pixel returns as the even pixel below it.
    QTest::newRow("ratio 2, odd pixel")
        << QRect(0, 0, 800, 500) << 2.0 << QPoint(301, 301) << QPoint(150, 150) << QPoint(300, 300);
    QTest::newRow("ratio 2, last pixel") << QRect(0, 0, 800, 500) << 2.0 << QPoint(1599, 999)
                                         << QPoint(799, 499) << QPoint(1598, 998);
    // At ratio 1.5, device (4,5) gives logical (2,3) from 2.67 and 3.33. Going back gives 3 and
    // 4.5, which becomes (3,4).
    QTest::newRow("ratio 1.5") << QRect(0, 0, 1280, 720) << 1.5 << QPoint(4, 5) << QPoint(2, 3)
                               << QPoint(3, 4);
    // Qt keeps a screen's top-left corner in both systems.
    QTest::newRow("second screen at 1920") << QRect(1920, 0, 960, 540) << 2.0 << QPoint(1925, 11)
                                           << QPoint(1922, 5) << QPoint(1924, 10);
    // Offsets are taken from the screen's left edge. Device -959 is 1 pixel in, 0.5 logical, which
    // rounds down to the edge at -960.
    QTest::newRow("left of the origin")
        << QRect(-960, 0, 960, 540) << 2.0 << QPoint(-959, 1) << QPoint(-960, 0) << QPoint(-960, 0);
  }
  void devicePixels() {
    QFETCH(QRect, screen);
    QFETCH(double, ratio);
    QFETCH(QPoint, device);
    QFETCH(QPoint, logical);
    QFETCH(QPoint, backToDevice);
    QCOMPARE(DeviceToLogical(device, screen, ratio), logical);
    QCOMPARE(LogicalToDevice(logical, screen, ratio), backToDevice);
    // Each sample device point must lie inside the screen's device rectangle.
    QVERIFY(DeviceGeometry(screen, ratio).contains(device));
  }

  // The top-left corner stays put and the size is multiplied. For example, 960x540 at x 1920
  // becomes 1920x1080 at x 1920.
  void deviceGeometry() {
    QCOMPARE(DeviceGeometry(QRect(0, 0, 800, 500), 2.0), QRect(0, 0, 1600, 1000));
    QCOMPARE(DeviceGeometry(QRect(1920, 0, 960, 540), 2.0), QRect(1920, 0, 1920, 1080));
    QCOMPARE(DeviceGeometry(QRect(0, 0, 1280, 720), 1.5), QRect(0, 0, 1920, 1080));
  }

  // --- X image pixels ----------------------------------------------------------------------

  void xPixel_data() {
    // Each row describes an X image row format by its bits per pixel, byte order and channel
    // masks. The bytes hold two pixels, and pixel 1 is the one read.
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<bool>("msbFirst");
    QTest::addColumn<uint>("red");
    QTest::addColumn<uint>("green");
    QTest::addColumn<uint>("blue");
    QTest::addColumn<QByteArray>("bytes");  // pixel 1 of the row is the one read
    QTest::addColumn<uint>("want");
    // Read least significant byte first, pixel 1 is 0x00102030. The red mask picks 0x10, green
    // 0x20 and blue 0x30, giving opaque 0xFF102030.
    QTest::newRow("32 bits, BGRX (the usual)")
        << 32 << false << 0xFF0000u << 0xFF00u << 0xFFu
        << QByteArray("\x00\x00\x00\x00\x30\x20\x10\x00", 8) << 0xFF102030u;
    QTest::newRow("32 bits, most significant byte first")
        << 32 << true << 0xFF0000u << 0xFF00u << 0xFFu
        << QByteArray("\x00\x00\x00\x00\x00\x10\x20\x30", 8) << 0xFF102030u;
    QTest::newRow("32 bits, red in the low byte")
        << 32 << false << 0xFFu << 0xFF00u << 0xFF0000u
        << QByteArray("\x00\x00\x00\x00\x10\x20\x30\x00", 8) << 0xFF102030u;
    QTest::newRow("24 bits packed") << 24 << false << 0xFF0000u << 0xFF00u << 0xFFu
                                    << QByteArray("\x00\x00\x00\x30\x20\x10", 6) << 0xFF102030u;
    // 5-6-5: full channels must read 255, not 248 or 252.
    QTest::newRow("16 bits 565, white") << 16 << false << 0xF800u << 0x07E0u << 0x001Fu
                                        << QByteArray("\x00\x00\xFF\xFF", 4) << 0xFFFFFFFFu;
    QTest::newRow("16 bits 565, red") << 16 << false << 0xF800u << 0x07E0u << 0x001Fu
                                      << QByteArray("\x00\x00\x00\xF8", 4) << 0xFFFF0000u;
    // The bytes form 0x3C0003FF. The red field reads 960 of 1023 and comes out 0xF0, green is 0,
    // and a full blue field comes out 0xFF.
    QTest::newRow("30 bits 10-10-10")
        << 32 << false << 0x3FF00000u << 0xFFC00u << 0x3FFu
        << QByteArray("\x00\x00\x00\x00\xFF\x03\x00\x3C", 8) << 0xFFF000FFu;
  }
  void xPixel() {
    QFETCH(int, bitsPerPixel);
    QFETCH(bool, msbFirst);
    QFETCH(uint, red);
    QFETCH(uint, green);
    QFETCH(uint, blue);
    QFETCH(QByteArray, bytes);
    QFETCH(uint, want);
    TXPixelFormat format;
    format.BitsPerPixel = bitsPerPixel;
    format.MSBFirst = msbFirst;
    format.RedMask = red;
    format.GreenMask = green;
    format.BlueMask = blue;
    const QRgb got = XPixel(reinterpret_cast<const unsigned char*>(bytes.constData()), 1, format);
    // The values are compared as hex strings so that a failure prints readable channel values.
    QCOMPARE(QString::number(got, 16), QString::number(want, 16));
  }

  void xRowBytes() {
    TXPixelFormat format;
    // A default format reads 4 bytes per pixel, so 11 pixels take 44 bytes.
    QCOMPARE(XRowBytes(format, 11), 44);
    format.BitsPerPixel = 24;
    QCOMPARE(XRowBytes(format, 11), 36);  // 33 bytes padded to 32 bits
    format.BitsPerPixel = 16;
    // Three 16-bit pixels take 6 bytes, padded to the default 32-bit boundary that gives 8. With
    // an 8-bit pad, nothing is added.
    QCOMPARE(XRowBytes(format, 3), 8);
    format.ScanlinePad = 8;
    QCOMPARE(XRowBytes(format, 3), 6);
  }

  // --- color portal ------------------------------------------------------------------------

  // Without a portal the answer still comes as a portal's does: later from the event loop,
  // once a request, and a click meanwhile starts no second one.
  void noColorPortalAnswersLaterAndOnce() {
    TNoColorPortal portal;
    QList<TPortalResult> results;
    connect(&portal, &IColorPortal::Finished, this,
            [&](TPortalResult result, TColor) { results << result; });
    // The first request makes the portal busy. The second one, made while it is busy, must start
    // no request of its own.
    portal.PickColor(QString());
    QVERIFY(portal.Busy());
    portal.PickColor(QStringLiteral("x11:1a2b"));
    QVERIFY(results.isEmpty());
    QTRY_COMPARE(results.size(), 1);
    // After the first answer arrives, flushing the remaining posted events shows that no second
    // answer was queued.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(results.size(), 1);
    QVERIFY(results.front() == TPortalResult::prNoPortal);
    QVERIFY(!portal.Busy());
    portal.PickColor(QString());  // the next request has its own answer
    QTRY_COMPARE(results.size(), 2);
    QVERIFY(results.back() == TPortalResult::prNoPortal);
  }

  // Linux asks the desktop portal; a test's factory stands in until it is taken away.
  void colorPortalIsTheSystemsUnlessReplaced() {
    // While a factory is set, MakeColorPortal returns whatever it builds. Clearing it goes back to
    // the desktop-portal picker.
    SetColorPortalFactory([](QObject* parent) { return new TNoColorPortal(parent); });
    std::unique_ptr<IColorPortal> replaced(MakeColorPortal(nullptr));
    QVERIFY(qobject_cast<TNoColorPortal*>(replaced.get()) != nullptr);
    SetColorPortalFactory(nullptr);
    std::unique_ptr<IColorPortal> native(MakeColorPortal(nullptr));
    QVERIFY(qobject_cast<TPortalColorPicker*>(native.get()) != nullptr);
  }

  // --- executable directory --------------------------------------------------------------

  void exeDirIsTheRunningProgramsFolder() {
    // ExeDir ends in "/" and points at the folder of the canonical executable path, with symlinks
    // resolved.
    InitExeDir();
    const QString dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + "/";
    QCOMPARE(QString::fromStdString(ExeDir), dir);
    QCOMPARE(QString::fromStdString(ExeFileName), QString("test_platform"));
    QCOMPARE(QString::fromStdString(ExeBaseName), QString("test_platform"));
  }

  void exeDirOfACopyAndOfASymlink() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString copy = tmp.filePath("hue.bin");
    const QString link = tmp.filePath("alias.bin");
    QVERIFY(QFile::copy(self, copy));
    QVERIFY(QFile::link(self, link));
    // Runs the program in its --print-exe-dir mode and returns its three output lines. If the
    // program does not finish within 20 seconds, it returns "timeout", which fails the comparison
    // with a visible value.
    auto run = [](const QString& program) {
      QProcess p;
      p.start(program, {"--print-exe-dir"});
      if (!p.waitForFinished(20000)) return QString("timeout");
      return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    // The temporary folder is canonicalized because the child reports its resolved path.
    const QString tmpDir = QDir(tmp.path()).canonicalPath() + "/";
    // A copy finds its files beside itself; the extension is not part of the base name.
    QCOMPARE(run(copy), tmpDir + "\nhue.bin\nhue");
    // A symlink resolves to the real program's folder.
    QCOMPARE(run(link), QFileInfo(self).path() + "/\ntest_platform\ntest_platform");
  }

  // Each row creates folders, or empty files marked with "file:", under a temporary prefix. It
  // then expects where the palette and locale folders are found: beside bin first, then under
  // share, and beside bin when neither exists.
  void programFilesBesideTheExecutableFirstThenInShare_data() {
    QTest::addColumn<QStringList>("made");  // folders, or "file:" + a file, under the prefix
    QTest::addColumn<QString>("palettes");
    QTest::addColumn<QString>("locale");
    QTest::newRow("portable") << QStringList{"bin/palettes", "bin/locale"} << "bin/palettes/"
                              << "bin/locale";
    // /usr/bin/locale is a program, not the catalogs.
    QTest::newRow("installed") << QStringList{"share/hueglass/palettes", "share/locale",
                                              "file:bin/locale"}
                               << "share/hueglass/palettes/"
                               << "share/locale";
    QTest::newRow("both: beside wins")
        << QStringList{"bin/palettes", "bin/locale", "share/hueglass/palettes", "share/locale"}
        << "bin/palettes/"
        << "bin/locale";
    QTest::newRow("neither") << QStringList{} << "bin/palettes/"
                             << "bin/locale";
  }
  void programFilesBesideTheExecutableFirstThenInShare() {
    QFETCH(QStringList, made);
    QFETCH(QString, palettes);
    QFETCH(QString, locale);
    QTemporaryDir tmp;
    QDir prefix(tmp.path());
    QVERIFY(prefix.mkpath("bin"));
    for (const QString& entry : made) {
      // An empty file at bin/locale checks that only a folder there counts as catalogs.
      if (entry.startsWith("file:")) {
        QFile file(prefix.filePath(entry.mid(5)));
        QVERIFY(file.open(QIODevice::WriteOnly));
      } else {
        QVERIFY(prefix.mkpath(entry));
      }
    }
    // ExeDir is pointed at the fake bin folder before the lookups. InitExeDir then restores the
    // real values before the compares, so a failure does not leave ExeDir pointing into the
    // deleted temporary folder.
    ExeDir = prefix.filePath("bin/").toStdString();
    const QString palettesDir = QString::fromStdString(ProgramFiles().PalettesDir());
    const QString localeDir = QString::fromStdString(ProgramFiles().LocaleDir());
    InitExeDir();
    // Given without "..", as error messages and the chooser show them.
    QCOMPARE(palettesDir, prefix.filePath(palettes));
    QCOMPARE(localeDir, prefix.filePath(locale));
  }
};

int main(int argc, char** argv) {
  // This child mode, used by the copy and symlink test, prints ExeDir, the file name and the base
  // name on three lines and exits before any application object exists.
  if (argc == 2 && std::strcmp(argv[1], "--print-exe-dir") == 0) {
    InitExeDir();
    std::printf("%s\n%s\n%s\n", ExeDir.c_str(), ExeFileName.c_str(), ExeBaseName.c_str());
    return 0;
  }
  // The application object is created before the tests run, since they show widgets, post events
  // and rely on notify to report exceptions.
  TApplication app(argc, argv);
  TestPlatform test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_platform.moc"
