// The window's own few settings beside Favourites: its place between starts, and the load
// problems of the system's files told of once.
#include <QSettings>
#include <QTest>

#include "support/MainFormFixture.h"
#include "ui/main/ShownProblems.h"

using namespace hueglass;
using hueglass::test::TExeFolder;

class TestMainFormSettings : public QObject {
  Q_OBJECT

 private slots:
  // Where it was closed, on a screen that still shows it; an untouched window writes nothing.
  void theWindowOpensWhereItWasClosed() {
    TExeFolder folder;
    const QString ini = folder.Path(QStringLiteral("window.ini"));
    {
      auto form = folder.Start();
      form->show();
      QVERIFY(QTest::qWaitForWindowExposed(form.get()));
      form->close();
    }
    QVERIFY2(!QFile::exists(ini), "an untouched window wrote its place");
    {
      auto form = folder.Start();
      form->show();
      QVERIFY(QTest::qWaitForWindowExposed(form.get()));
      form->move(30, 40);
      QTRY_COMPARE(form->pos(), QPoint(30, 40));
      form->close();
    }
    QVERIFY(QFile::exists(ini));
    {
      auto form = folder.Start();
      form->show();
      QVERIFY(QTest::qWaitForWindowExposed(form.get()));
      QCOMPARE(form->pos(), QPoint(30, 40));
      form->close();
    }
    // A place no screen shows any more (a monitor unplugged): the designed place.
    QSettings(ini, QSettings::IniFormat).setValue("Window/Position", QPoint(5000, 4000));
    auto form = folder.Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->screen()->availableGeometry().contains(form->frameGeometry()));
  }

  void aProblemOfAFileTheUserCannotChangeIsToldOnce() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("window.ini"));
    const std::string mine = dir.filePath(QStringLiteral("mine.gpl")).toStdString();
    const std::string system = dir.filePath(QStringLiteral("system.gpl")).toStdString();
    for (const std::string& path : {mine, system})
      QVERIFY(QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly));
    const auto canChange = [&](const std::string& path) { return path == mine; };
    const TLoadError myProblem{mine, "not a palette", {}};
    const TLoadError systemProblem{system, "not a palette", {}};
    const auto paths = [](const std::vector<TLoadError>& errors) {
      QStringList list;
      for (const TLoadError& e : errors) list << QString::fromStdString(e.Path);
      return list;
    };
    const TShownProblems told(ini);
    QCOMPARE(paths(told.ToShow({myProblem, systemProblem}, canChange)).size(), 2);
    // The next start: only the user's own file again.
    QCOMPARE(paths(told.ToShow({myProblem, systemProblem}, canChange)),
             QStringList{QString::fromStdString(mine)});
    // The same file broken another way is news.
    const TLoadError otherwise{system, "too many colors", {}};
    QCOMPARE(paths(told.ToShow({otherwise}, canChange)),
             QStringList{QString::fromStdString(system)});
    QVERIFY(told.ToShow({otherwise}, canChange).empty());
    // Gone, then back broken: told again.
    QFile::remove(QString::fromStdString(system));
    QVERIFY(told.ToShow({}, canChange).empty());
    QVERIFY(QFile(QString::fromStdString(system)).open(QIODevice::WriteOnly));
    QCOMPARE(told.ToShow({otherwise}, canChange).size(), std::size_t{1});
  }
};

QTEST_MAIN(TestMainFormSettings)
#include "test_mainform_settings.moc"
