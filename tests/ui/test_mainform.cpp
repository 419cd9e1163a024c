// Errors reach the one error handler: a palette that cannot be read (a FIFO) after the
// window is up, a Favourites file that cannot be read, and a save that fails.
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>

#include "support/MainFormFixture.h"
#include "platform/ErrorHandler.h"
#include "ui/widgets/ColorSwatch.h"

using namespace hueglass;
using namespace hueglass::test;

class TestMainForm : public QObject {
  Q_OBJECT

  QStringList FReported;

 private slots:
  void init() {
    FReported.clear();
    SetErrorReporter([this](const QString& message) { FReported << message; });
  }
  void cleanup() { SetErrorReporter(nullptr); }

  void unreadablePaletteIsReportedOnceTheWindowIsUp() {
    TExeFolder folder;
    folder.WritePalette("good.gpl", PaletteText("Good", 0, {"1 2 3 One"}));
    const QString fifo = folder.Path("palettes/stuck.gpl");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    auto form = folder.Start();  // must not hang on the FIFO
    QVERIFY(FReported.isEmpty());  // nothing shown during creation
    QCOMPARE(form->cbbColorPalettes->count(), 2);
    QCOMPARE(form->cbbColorPalettes->itemText(1), QStringLiteral("Good"));
    form->ShowLoadErrors();
    QCOMPARE(FReported.size(), 1);
    QVERIFY2(FReported[0].contains(fifo), qPrintable(FReported[0]));
    form->ShowLoadErrors();  // each error once
    QCOMPARE(FReported.size(), 1);
  }

  void unreadableFavouritesAreSavedBesideIt() {
    TExeFolder folder;
    const QString fifo = folder.Path("Favourites.gpl");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    auto form = folder.Start();
    form->ShowLoadErrors();
    QCOMPARE(FReported.size(), 1);
    form->btnColorFavoritesClick();
    FReported.clear();
    form->FormDestroy();
    QCOMPARE(FReported.size(), 1);
    const QString diverted = folder.Path("Favourites.gpl.new");
    QVERIFY2(FReported[0].contains(diverted), qPrintable(FReported[0]));
    QVERIFY(folder.Read("Favourites.gpl.new").startsWith("GIMP Palette\n"));
    struct stat st {};
    QCOMPARE(::stat(fifo.toLocal8Bit().constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));  // left as it was
  }

  void failedSaveIsReported() {
    TExeFolder folder;
    auto form = folder.Start();  // no Favourites.gpl: an empty one is due at exit
    form->btnColorFavoritesClick();
    // Something that is not a file took the path since start-up.
    QVERIFY(QDir(folder.Path("")).mkpath(QStringLiteral("Favourites.gpl/inside")));
    QVERIFY(RunGuarded([&] { form->FormDestroy(); }));
    QCOMPARE(FReported.size(), 1);
    QVERIFY2(FReported[0].contains(folder.Path("Favourites.gpl.new")), qPrintable(FReported[0]));
    QVERIFY(QFileInfo(folder.Path("Favourites.gpl")).isDir());
    QVERIFY(folder.Read("Favourites.gpl.new").startsWith("GIMP Palette\n"));
  }
};

QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
