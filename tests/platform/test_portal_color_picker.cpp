// The desktop portal's color request against a fake portal of QtDBus objects on a private
// bus: the request path, answers before and after the call's reply, cancel, failures, no
// portal, the timeout, and the rounding of the answer.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/PortalColorPicker.h"
#include "support/StartDeadline.h"

using namespace hueglass;

// Registering TPortalResult as a metatype lets it serve as a QTest data column and be read back
// with QFETCH in answersThatAreNoColor.
Q_DECLARE_METATYPE(hueglass::TPortalResult)

namespace {

const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// The picker and the fake portal use two separate named connections to the same private bus, so
// every call and signal between them really crosses the bus instead of staying inside one
// connection.
const QString ClientName = QStringLiteral("portal-test-client");
const QString FakeName = QStringLiteral("portal-test-fake");

// Builds the D-Bus structure of three doubles that a portal answer carries under "color", wrapped
// as a QDBusArgument inside a QVariant so it can go into a results map.
QVariant ColorValue(double r, double g, double b) {
  QDBusArgument arg;
  arg.beginStructure();
  arg << r << g << b;
  arg.endStructure();
  return QVariant::fromValue(arg);
}

// Builds the results map of a successful Response with a single "color" entry.
QVariantMap Results(double r, double g, double b) {
  return {{QStringLiteral("color"), ColorValue(r, g, b)}};
}

// The request object the portal makes for each call; Close is all it offers.
class TFakeRequest : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

 public:
  // Keeps a pointer to a flag owned elsewhere, set when a caller invokes Close over the bus; the
  // flag must outlive this object.
  explicit TFakeRequest(bool* closed) : FClosed(closed) {}

 public slots:
  void Close() { *FClosed = true; }

 private:
  bool* FClosed;
};

// Serves PickColor at the portal path and records each call's arguments. QDBusContext gives the
// slot the incoming message, so it can read the caller's unique name, send an error reply or hold
// back the reply. Answer then emits Response on the request path chosen for the last call.
class TFakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  // fmLate: the reply comes LateBy ms after the call, and only then the request object.
  enum class TMode { fmWait, fmAnswerAtOnce, fmError, fmOwnPath, fmLate };

  // Keeps the connection it is exported on, used both to send Response signals and to register
  // request objects.
  explicit TFakePortal(QDBusConnection bus) : FBus(std::move(bus)) {}

  TMode Mode = TMode::fmWait;
  uint AtOnceCode = 0;
  QVariantMap AtOnceResults;
  // Delay in milliseconds before the reply, used only in fmLate.
  int LateBy = 0;
  // Counts every PickColor call, including those answered with an error.
  int Calls = 0;
  QString ParentWindow;
  QVariantMap Options;
  QString Path;  // where the answer goes
  bool Closed = false;

  // Emits Response(code, results) from Path; a signal has no destination, so the picker only sees
  // it if it already listens on that path.
  void Answer(uint code, const QVariantMap& results) {
    QDBusMessage signal = QDBusMessage::createSignal(
        Path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << code << results;
    QVERIFY(FBus.send(signal));
  }

 public slots:
  // The request path normally follows the portal rule: caller's unique name without the leading
  // colon, dots made underscores, then the handle_token. A caller ":1.42" with token "abc" gets
  // ".../request/1_42/abc". fmOwnPath returns a path the caller cannot predict,
  // ".../request/legacy/1" on the first call, so the caller must take it from the reply.
  QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options) {
    ++Calls;
    ParentWindow = parentWindow;
    Options = options;
    if (Mode == TMode::fmError) {
      // Once an error reply is sent, the empty path returned below is not sent to the caller.
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not allowed"));
      return {};
    }
    QString sender = message().service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    Path = Mode == TMode::fmOwnPath
               ? PortalPath + QStringLiteral("/request/legacy/") + QString::number(Calls)
               : PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                     options.value(QStringLiteral("handle_token")).toString();
    if (Mode == TMode::fmLate) {
      // message() is only valid during this slot, so the reply is built now and sent later from
      // the timer. The timer is bound to this, so it does not fire after the portal is gone.
      setDelayedReply(true);
      const QDBusMessage reply = message().createReply(QVariant::fromValue(QDBusObjectPath(Path)));
      QTimer::singleShot(LateBy, this, [this, reply] {
        // Registering before sending means the request object exists by the time the caller learns
        // its path.
        MakeRequest();
        FBus.send(reply);
      });
      return {};
    }
    MakeRequest();
    // Before the reply: only a caller that listened before calling sees this.
    if (Mode == TMode::fmAnswerAtOnce) Answer(AtOnceCode, AtOnceResults);
    return QDBusObjectPath(Path);
  }

 private:
  // Replaces any earlier request object. The path is unregistered first so the new object takes
  // it, even when a path comes again.
  void MakeRequest() {
    FRequest = std::make_unique<TFakeRequest>(&Closed);
    FBus.unregisterObject(Path);
    FBus.registerObject(Path, FRequest.get(), QDBusConnection::ExportAllSlots);
  }

  QDBusConnection FBus;
  std::unique_ptr<TFakeRequest> FRequest;
};

// One Finished emission as the picker reported it.
struct TFinish {
  TPortalResult Result;
  TColor Color;
};

}  // namespace

class TestPortalColorPicker : public QObject {
  Q_OBJECT

  QTemporaryDir FDir;
  // A private dbus-daemon, so nothing on the user's session bus takes part.
  QProcess FDaemon;
  std::unique_ptr<TFakePortal> FPortal;
  std::unique_ptr<TPortalColorPicker> FPicker;
  // Every Finished emission of the current test, in order.
  std::vector<TFinish> FFinished;

  // The fake portal takes the portal's name on the bus.
  void OfferPortal() {
    // The object is exported before the name is taken, so any call that finds the name also finds
    // the object.
    QDBusConnection fake(FakeName);
    FPortal = std::make_unique<TFakePortal>(fake);
    QVERIFY(fake.registerObject(PortalPath, FPortal.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(fake.registerService(PortalName));
  }

  // Runs the event loop until at least count emissions have arrived, or 5 s pass; false on
  // timeout.
  bool Finished(std::size_t count) {
    return QTest::qWaitFor([&] { return FFinished.size() >= count; }, 5000);
  }

 private slots:
  void initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY2(!daemon.isEmpty(), "dbus-daemon is not installed (scripts/bootstrap installs it)");
    // No service files: nothing is started on demand, so "no portal" means none.
    QFile conf(FDir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // The bus listens on a socket in the temporary directory, and its policy lets any connection
    // own any name and send anywhere.
    conf.write("<busconfig><type>session</type><listen>unix:dir=" + FDir.path().toUtf8() +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>");
    conf.close();
    // --print-address=1 writes the bus address to standard output, read below as the first line.
    FDaemon.start(daemon, {QStringLiteral("--config-file=") + conf.fileName(),
                           QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(FDaemon.waitForStarted(test::StartDeadlineMs()));
    QTRY_VERIFY_WITH_TIMEOUT(FDaemon.canReadLine(), test::StartDeadlineMs());
    const QString address = QString::fromUtf8(FDaemon.readLine()).trimmed();
    QVERIFY2(!address.isEmpty(), "dbus-daemon printed no address");
    QVERIFY(QDBusConnection::connectToBus(address, ClientName).isConnected());
    QVERIFY(QDBusConnection::connectToBus(address, FakeName).isConnected());
  }

  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus(ClientName);
    QDBusConnection::disconnectFromBus(FakeName);
    FDaemon.terminate();
    FDaemon.waitForFinished();
  }

  // Each test gets a fresh picker on the client connection, so a busy or timed-out state never
  // carries over.
  void init() {
    FFinished.clear();
    FPicker = std::make_unique<TPortalColorPicker>(nullptr, ClientName);
    connect(FPicker.get(), &IColorPortal::Finished, this,
            [this](TPortalResult result, TColor color) {
              FFinished.push_back({result, color});
            });
  }

  // The picker goes first, so anything it sends on destruction can still reach the fake. The
  // portal's name and object are then freed, so the next test can offer them again or find no
  // portal at all.
  void cleanup() {
    FPicker.reset();
    if (FPortal) {
      QDBusConnection fake(FakeName);
      fake.unregisterService(PortalName);
      fake.unregisterObject(PortalPath);
      FPortal.reset();
    }
  }

  // Each channel is scaled by 255 and rounded to nearest. 0.81 gives 206.55, so 207 where
  // truncation would give 206. 0.33 gives 84.15, so 84, and 0.999 gives 254.745, so 255. 0.5 gives
  // 127.5, which goes up to 128. Values below 0 become 0, values above 1 become 255, and NaN or
  // infinity make the call return false.
  void portalColorRoundsToNearestAndClamps_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<TColor>("want");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << true << RGBColor(0, 0, 0);
    QTest::newRow("white") << 1.0 << 1.0 << 1.0 << true << RGBColor(255, 255, 255);
    QTest::newRow("to nearest, not down")
        << 0.81 << 0.33 << 0.999 << true << RGBColor(207, 84, 255);
    QTest::newRow("half goes up") << 0.5 << (1.5 / 255) << (0.4 / 255) << true
                                  << RGBColor(128, 2, 0);
    QTest::newRow("out of range clamped") << -0.2 << 1.2 << 300.0 << true << RGBColor(0, 255, 255);
    QTest::newRow("not a number") << 0.5 << nan << 0.5 << false << TColor(0);
    QTest::newRow("infinite") << inf << 0.5 << 0.5 << false << TColor(0);
  }
  void portalColorRoundsToNearestAndClamps() {
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(bool, valid);
    QFETCH(TColor, want);
    // want is only compared for valid rows; invalid rows check the return value alone.
    TColor color = 12345;
    QCOMPARE(PortalColor(r, g, b, color), valid);
    if (valid) QCOMPARE(color, want);
  }

  // The picker must send a token of letters, digits and underscores only, and expect the answer on
  // the path the portal returned. A second PickColor while busy must make no call and no emission.
  // The 1.2 in the answer is clamped to 255.
  void answerAfterTheReplyBecomesThePick() {
    OfferPortal();
    FPicker->PickColor(QStringLiteral("x11:1a2b"));
    QVERIFY(FPicker->Busy());
    QTRY_COMPARE(FPortal->Calls, 1);
    QCOMPARE(FPortal->ParentWindow, QStringLiteral("x11:1a2b"));
    const QString token = FPortal->Options.value(QStringLiteral("handle_token")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(token).hasMatch(),
             qPrintable(token));
    QCOMPARE(FPicker->RequestPath(), FPortal->Path);

    FPicker->PickColor(QString());  // a second click while asking
    QTest::qWait(100);
    QCOMPARE(FPortal->Calls, 1);
    QVERIFY(FFinished.empty());

    // Sent only after the reply, so this covers the usual order: reply first, then Response.
    FPortal->Answer(0, Results(0.81, 0.33, 1.2));
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prPicked);
    QCOMPARE(FFinished[0].Color, RGBColor(207, 84, 255));
    QVERIFY(!FPicker->Busy());

    // The next pick is a new request with a token of its own.
    FPicker->PickColor(QString());
    QTRY_COMPARE(FPortal->Calls, 2);
    // Each request needs a fresh token; reusing one would make the new request's path collide with
    // the old one.
    QVERIFY(FPortal->Options.value(QStringLiteral("handle_token")).toString() != token);
    FPortal->Answer(0, Results(0, 0, 1));
    QVERIFY(Finished(2));
    QCOMPARE(FFinished[1].Color, RGBColor(0, 0, 255));
    QCOMPARE(FFinished.size(), std::size_t(2));
  }

  // In fmAnswerAtOnce, Response goes out before the PickColor reply, on the path derived from the
  // sender and token. Only a picker that subscribed to that path before calling gets it. 0.2, 0.4
  // and 0.6 times 255 give 51, 102 and 153.
  void answerBeforeTheReplyIsNotMissed() {
    OfferPortal();
    FPortal->Mode = TFakePortal::TMode::fmAnswerAtOnce;
    FPortal->AtOnceResults = Results(0.2, 0.4, 0.6);
    FPicker->PickColor(QString());
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prPicked);
    QCOMPARE(FFinished[0].Color, RGBColor(51, 102, 153));
  }

  void portalAnsweringOnItsOwnPath() {
    OfferPortal();
    FPortal->Mode = TFakePortal::TMode::fmOwnPath;
    FPicker->PickColor(QString());
    QTRY_COMPARE(FPortal->Calls, 1);
    // QTRY because the picker can only learn the unpredictable path once the reply arrives.
    QTRY_COMPARE(FPicker->RequestPath(), FPortal->Path);
    FPortal->Answer(0, Results(1, 0, 0));
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prPicked);
    QCOMPARE(FFinished[0].Color, RGBColor(255, 0, 0));
  }

  // Code 1 is a cancel; code 2 or any unknown code fails even with a color present. Code 0 fails
  // unless "color" is a structure of three numbers that are all finite.
  void answersThatAreNoColor_data() {
    QTest::addColumn<uint>("code");
    QTest::addColumn<QVariantMap>("results");
    QTest::addColumn<TPortalResult>("want");
    QTest::newRow("cancelled") << 1u << QVariantMap() << TPortalResult::prCancelled;
    QTest::newRow("ended another way") << 2u << QVariantMap() << TPortalResult::prFailed;
    QTest::newRow("unknown code") << 3u << Results(1, 1, 1) << TPortalResult::prFailed;
    QTest::newRow("success without color") << 0u << QVariantMap() << TPortalResult::prFailed;
    QTest::newRow("color as text")
        << 0u << QVariantMap{{QStringLiteral("color"), QStringLiteral("#FF0000")}}
        << TPortalResult::prFailed;
    QDBusArgument two;
    two.beginStructure();
    two << 1.0 << 1.0;
    two.endStructure();
    QTest::newRow("two components")
        << 0u << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(two)}}
        << TPortalResult::prFailed;
    QTest::newRow("not a number") << 0u
                                  << Results(0.5, std::numeric_limits<double>::quiet_NaN(), 0.5)
                                  << TPortalResult::prFailed;
  }
  void answersThatAreNoColor() {
    QFETCH(uint, code);
    QFETCH(QVariantMap, results);
    QFETCH(TPortalResult, want);
    // cleanup removed the fake after the previous data row, so each row offers a new one.
    OfferPortal();
    FPicker->PickColor(QString());
    QTRY_COMPARE(FPortal->Calls, 1);
    FPortal->Answer(code, results);
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, want);
    QVERIFY(!FPicker->Busy());
  }

  void errorReplyFails() {
    OfferPortal();
    FPortal->Mode = TFakePortal::TMode::fmError;
    FPicker->PickColor(QString());
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prFailed);
  }

  void noPortalOnTheBusFailsLater() {
    FPicker->PickColor(QString());
    // Finished must come from the event loop, never during PickColor, so a caller's own code after
    // PickColor runs first.
    QVERIFY(FFinished.empty());  // never from inside PickColor
    QVERIFY(FPicker->Busy());
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prNoPortal);
    QVERIFY(!FPicker->Busy());
  }

  void noBusFailsLater() {
    // A connection name never connected, so the picker has no bus at all; it still must report
    // prNoPortal asynchronously.
    TPortalColorPicker picker(nullptr, QStringLiteral("no-such-connection"));
    std::optional<TPortalResult> result;
    connect(&picker, &IColorPortal::Finished, this, [&](TPortalResult r, TColor) { result = r; });
    picker.PickColor(QString());
    QVERIFY(!result);
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, TPortalResult::prNoPortal);
  }

  // The desktop's portal without a Screenshot interface (no backend offers one).
  void portalWithoutTheInterfaceIsNoPortal() {
    QDBusConnection fake(FakeName);
    bool closed = false;
    TFakeRequest other(&closed);  // some other interface at the portal's path
    QVERIFY(fake.registerObject(PortalPath, &other, QDBusConnection::ExportAllSlots));
    QVERIFY(fake.registerService(PortalName));
    FPicker->PickColor(QString());
    const bool finished = Finished(1);
    fake.unregisterService(PortalName);
    fake.unregisterObject(PortalPath);
    QVERIFY(finished);
    QCOMPARE(FFinished[0].Result, TPortalResult::prNoPortal);
  }

  void noAnswerInTimeFailsAndClosesTheRequest() {
    // The default wait is 60000 ms; 300 ms keeps the test short.
    QCOMPARE(FPicker->Timeout(), 60000);
    OfferPortal();
    FPicker->SetTimeout(300);
    FPicker->PickColor(QString());
    QTRY_COMPARE(FPortal->Calls, 1);
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prNoAnswer);
    // On timeout the picker must call Close on the portal's request object.
    QTRY_VERIFY(FPortal->Closed);
    // A late answer changes nothing.
    FPortal->Answer(0, Results(1, 1, 1));
    QTest::qWait(200);
    QCOMPARE(FFinished.size(), std::size_t(1));
  }

  // A portal slower than the program: its request comes into being with the late reply,
  // after the program gave up, and that reply closes it.
  void lateReplyClosesTheRequest() {
    OfferPortal();
    FPortal->Mode = TFakePortal::TMode::fmLate;
    FPortal->LateBy = 700;
    FPicker->SetTimeout(200);
    FPicker->PickColor(QString());
    QVERIFY(Finished(1));
    QCOMPARE(FFinished[0].Result, TPortalResult::prNoAnswer);
    QVERIFY(!FPortal->Closed);  // no request object yet
    QTRY_VERIFY_WITH_TIMEOUT(FPortal->Closed, 5000);
    QCOMPARE(FFinished.size(), std::size_t(1));
  }

  // Destroying a busy picker must Close its outstanding request.
  void destroyedWhileAskingClosesTheRequest() {
    OfferPortal();
    FPicker->PickColor(QString());
    QTRY_COMPARE(FPortal->Calls, 1);
    FPicker.reset();
    QTRY_VERIFY(FPortal->Closed);
  }
};

QTEST_MAIN(TestPortalColorPicker)
#include "test_portal_color_picker.moc"
