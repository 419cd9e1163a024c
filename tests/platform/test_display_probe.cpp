// Whether the display is tried, and what is said when it cannot be used: the options and
// the environment, with the connection replaced by the row's answer.
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "platform/DisplayProbe.h"

using namespace hueglass;

namespace {

using TEnv = std::map<std::string, std::string>;

}  // namespace

// Lets TEnv and TDisplayProblem be columns of the data table and be taken out again by QFETCH.
Q_DECLARE_METATYPE(TEnv)
Q_DECLARE_METATYPE(TDisplayProblem)

class TestDisplayProbe : public QObject {
  Q_OBJECT

 private slots:
  // A row has the arguments after the program name, the environment, what the stubbed connection
  // attempt returns, the expected problem, and whether the attempt should be made; where tried is
  // false, reachable is never asked for.
  void problem_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TEnv>("env");
    QTest::addColumn<bool>("reachable");  // what trying the display answers
    QTest::addColumn<TDisplayProblem>("want");
    QTest::addColumn<bool>("tried");
    const TEnv x11{{"DISPLAY", ":0"}};
    using P = TDisplayProblem;
    QTest::newRow("X11, reachable") << QStringList() << x11 << true << P::dpNone << true;
    QTest::newRow("X11, unreachable") << QStringList() << x11 << false << P::dpUnreachable << true;
    // A missing DISPLAY and an empty one both give dpNotSet without a connection attempt.
    QTest::newRow("no DISPLAY") << QStringList() << TEnv() << true << P::dpNotSet << false;
    QTest::newRow("empty DISPLAY")
        << QStringList() << TEnv{{"DISPLAY", ""}} << true << P::dpNotSet << false;
    QTest::newRow("QT_QPA_PLATFORM=xcb")
        << QStringList() << TEnv{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}} << false
        << P::dpUnreachable << true;
    // Only the part of QT_QPA_PLATFORM before the colon counts, so "xcb:nograb" with no DISPLAY
    // still gives dpNotSet.
    QTest::newRow("xcb with options")
        << QStringList() << TEnv{{"QT_QPA_PLATFORM", "xcb:nograb"}} << true << P::dpNotSet << false;
    QTest::newRow("empty QT_QPA_PLATFORM")
        << QStringList() << TEnv{{"QT_QPA_PLATFORM", ""}} << true << P::dpNotSet << false;
    // A platform other than xcb, or a name that merely begins with xcb, gives dpNone without
    // trying, even though reachable is false.
    QTest::newRow("another plug-in")
        << QStringList() << TEnv{{"QT_QPA_PLATFORM", "offscreen"}} << false << P::dpNone << false;
    QTest::newRow("a name that starts like xcb")
        << QStringList() << TEnv{{"QT_QPA_PLATFORM", "xcbx"}} << false << P::dpNone << false;
    QTest::newRow("-platform option")
        << QStringList{"-platform", "offscreen"} << TEnv() << false << P::dpNone << false;
    QTest::newRow("WAYLAND_DISPLAY set")
        << QStringList() << TEnv{{"WAYLAND_DISPLAY", "wayland-0"}} << false << P::dpNone << false;
    // An empty WAYLAND_DISPLAY counts as unset, so DISPLAY is tried.
    QTest::newRow("empty WAYLAND_DISPLAY")
        << QStringList() << TEnv{{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":1"}} << false
        << P::dpUnreachable << true;
  }
  void problem() {
    QFETCH(QStringList, args);
    QFETCH(TEnv, env);
    QFETCH(bool, reachable);
    QFETCH(TDisplayProblem, want);
    QFETCH(bool, tried);
    // The strings are owned here and storage is not changed after argv is built, so the c_str
    // pointers stay valid for the call.
    std::vector<std::string> storage{"hueglass"};
    for (const QString& a : args) storage.push_back(a.toStdString());
    std::vector<const char*> argv;
    for (const std::string& s : storage) argv.push_back(s.c_str());
    bool triedIt = false;
    const TDisplayProblem got = FindDisplayProblem(
        static_cast<int>(argv.size()), argv.data(),
        [&](const char* name) {
          const auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        [&] {
          triedIt = true;
          return reachable;
        });
    QCOMPARE(got, want);
    QCOMPARE(triedIt, tried);
  }

  // The prefix uses only the last part of the program path, while the suggested xvfb-run command
  // keeps the path as given.
  void theMessageNamesTheDisplayAndHowToRunWithoutOne() {
    QCOMPARE(NoDisplayText(TDisplayProblem::dpNotSet, "bin/hueglass", ""),
             QString("hueglass: no display found (DISPLAY is not set); to run without a screen "
                     "use: xvfb-run bin/hueglass"));
    QCOMPARE(NoDisplayText(TDisplayProblem::dpUnreachable, "hueglass", ":7"),
             QString("hueglass: no display found (cannot connect to DISPLAY :7); to run "
                     "without a screen use: xvfb-run hueglass"));
  }
};

QTEST_GUILESS_MAIN(TestDisplayProbe)
#include "test_display_probe.moc"
