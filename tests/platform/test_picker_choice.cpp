// Which way the pick button picks: the option, then the variable, then the session.
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "platform/PickerChoice.h"

using namespace hueglass;

namespace {

using TEnv = std::map<std::string, std::string>;

// Choose builds the argv a real main would get, with the program name first and the given args
// after it, and hands ChoosePicker a lookup that answers from env instead of the process
// environment. A name missing from env reads as nullptr.
TPickerChoice Choose(const QStringList& args, const TEnv& env) {
  // argv holds c_str pointers into storage, so storage must not grow once argv is filled, because
  // a push_back could reallocate it and leave those pointers dangling.
  std::vector<std::string> storage{"hueglass"};
  for (const QString& a : args) storage.push_back(a.toStdString());
  std::vector<const char*> argv;
  for (const std::string& s : storage) argv.push_back(s.c_str());
  // The lambda captures env by reference, and the pointers it returns point into env's strings,
  // which stay alive for the whole call.
  return ChoosePicker(static_cast<int>(argv.size()), argv.data(), [&](const char* name) {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

}  // namespace

// Registering the map type lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TEnv)

class TestPickerChoice : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the arguments, the environment, and whether the portal is expected. A false
  // value means the screen picker, since choice() only tells pkPortal from everything else.
  void choice_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TEnv>("env");
    QTest::addColumn<bool>("portal");
    const TEnv wayland{{"XDG_SESSION_TYPE", "wayland"}};
    const TEnv x11{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}};
    QTest::newRow("X11 session") << QStringList() << x11 << false;
    QTest::newRow("nothing known") << QStringList() << TEnv() << false;
    QTest::newRow("Wayland session") << QStringList() << wayland << true;
    QTest::newRow("WAYLAND_DISPLAY alone")
        << QStringList() << TEnv{{"WAYLAND_DISPLAY", "wayland-0"}} << true;
    // WAYLAND_DISPLAY that is set but empty counts as no Wayland, so the choice falls back to the
    // screen picker.
    QTest::newRow("empty WAYLAND_DISPLAY")
        << QStringList() << TEnv{{"WAYLAND_DISPLAY", ""}} << false;
    QTest::newRow("other session type")
        << QStringList() << TEnv{{"XDG_SESSION_TYPE", "tty"}} << false;
    QTest::newRow("variable over session")
        << QStringList() << TEnv{{"XDG_SESSION_TYPE", "wayland"}, {"HUEGLASS_PICKER", "screen"}}
        << false;
    QTest::newRow("variable portal on X11")
        << QStringList() << TEnv{{"DISPLAY", ":0"}, {"HUEGLASS_PICKER", "portal"}} << true;
    // An empty HUEGLASS_PICKER is treated as unset, so the Wayland session still decides and the
    // result is the portal.
    QTest::newRow("empty variable is unset")
        << QStringList() << TEnv{{"XDG_SESSION_TYPE", "wayland"}, {"HUEGLASS_PICKER", ""}} << true;
    QTest::newRow("option over variable")
        << QStringList{"--picker=portal"} << TEnv{{"HUEGLASS_PICKER", "screen"}} << true;
    QTest::newRow("option over session") << QStringList{"--picker=screen"} << wayland << false;
    // The last --picker wins. "-platform xcb" in between is an unrelated option and does not break
    // the scan.
    QTest::newRow("last option counts")
        << QStringList{"--picker=screen", "-platform", "xcb", "--picker=portal"} << x11 << true;
  }
  // Every row here must yield a valid choice, and only whether the picker is the portal is
  // compared.
  void choice() {
    QFETCH(QStringList, args);
    QFETCH(TEnv, env);
    QFETCH(bool, portal);
    const TPickerChoice c = Choose(args, env);
    QVERIFY(c.Valid());
    QCOMPARE(c.Picker == TPicker::pkPortal, portal);
  }

  // Each bad row records which source carried the rejected value (the option or the variable) and
  // the value itself, which may be empty.
  void invalidChoice_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TEnv>("env");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("value");
    QTest::newRow("unknown option value") << QStringList{"--picker=magic"} << TEnv() << "--picker"
                                          << "magic";
    // A bare "--picker" is taken as the option with an empty value and rejected, not ignored.
    QTest::newRow("option without value") << QStringList{"--picker"} << TEnv() << "--picker"
                                          << "";
    QTest::newRow("empty option value") << QStringList{"--picker="} << TEnv() << "--picker"
                                        << "";
    // Values are matched with letter case, so "Portal" is refused.
    QTest::newRow("letter case counts") << QStringList{"--picker=Portal"} << TEnv() << "--picker"
                                        << "Portal";
    QTest::newRow("unknown variable value")
        << QStringList() << TEnv{{"HUEGLASS_PICKER", "x11"}} << "HUEGLASS_PICKER"
        << "x11";
  }
  void invalidChoice() {
    QFETCH(QStringList, args);
    QFETCH(TEnv, env);
    QFETCH(QString, source);
    QFETCH(QString, value);
    const TPickerChoice c = Choose(args, env);
    QVERIFY(!c.Valid());
    QCOMPARE(QString::fromStdString(c.BadSource), source);
    QCOMPARE(QString::fromStdString(c.BadValue), value);
    // For example, source "--picker" and value "magic" must give: hueglass: --picker must be
    // "portal" or "screen", not "magic".
    QCOMPARE(c.ErrorText(),
             QStringLiteral("hueglass: %1 must be \"portal\" or \"screen\", not \"%2\"")
                 .arg(source, value));
  }

  // Arguments that only begin with "--picker" are not the option. With no environment either, the
  // choice is valid and falls to pkScreen.
  void optionLikeArgumentsAreNotThePickerOption() {
    const TPickerChoice c = Choose({"--pickers=portal", "--picker-x"}, {});
    QVERIFY(c.Valid());
    QCOMPARE(c.Picker, TPicker::pkScreen);
  }
};

QTEST_MAIN(TestPickerChoice)
#include "test_picker_choice.moc"
