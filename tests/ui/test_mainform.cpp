// Errors reach the user: the files that could not be read at start-up in one dialog once
// the window is up, and a save that cannot be done at once, when it is tried.
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "support/MainFormFixture.h"
#include "support/OrdinaryUser.h"
#include "platform/ErrorHandler.h"
#include "ui/main/LoadErrorsDialog.h"
#include "ui/widgets/ColorSwatch.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

// Returns the same 3000 bytes on every call, each from 0 to 250, so a test can write them to a
// file and later check that file is unchanged by comparing it with a fresh call.
QByteArray Noise() {
  QByteArray bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

// Returns the dialog's list entries in the order the list holds them; the start-up test sorts them
// before comparing, so that order does not matter there.
QStringList Lines(const TLoadErrorsDialog& dialog) {
  QStringList lines;
  for (int i = 0; i < dialog.lstFiles->count(); ++i) lines << dialog.lstFiles->item(i)->text();
  return lines;
}

}  // namespace

// Each test starts the window from its own folder, and FReported counts the messages the user
// would have been shown.
class TestMainForm : public QObject {
  Q_OBJECT

  QStringList FReported;

 private slots:
  // Runs before each test, so FReported starts empty and catches every message sent to the error
  // reporter.
  void init() {
    FReported.clear();
    SetErrorReporter([this](const QString& message) { FReported << message; });
  }
  // Runs after each test and removes the reporter, so the lambda that captures this object is not
  // called once the test is over.
  void cleanup() { SetErrorReporter(nullptr); }

  void loadErrorsShowInOneDialogOnceTheWindowIsUp() {
    TExeFolder folder;
    folder.WritePalette("good.gpl", PaletteText("Good", 0, {"1 2 3 One"}));
    folder.WritePalette("noise.gpl", Noise());
    folder.WritePalette("colors-only.gpl", "255 0 0 red\n0 255 0 green\n");
    const QString fifo = folder.Path("palettes/stuck.gpl");
    // Adds a palette that exists but is not a regular file; mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    auto form = folder.Start();                                   // must not hang on the FIFO
    QVERIFY(form->findChildren<TLoadErrorsDialog*>().isEmpty());  // nothing during creation
    // Only good.gpl of the four files becomes an entry, and it lands at index 2, after two entries
    // that have no palette file.
    QCOMPARE(form->cbbColorPalettes->count(), 3);
    QCOMPARE(form->cbbColorPalettes->itemText(2), QStringLiteral("Good"));

    form->ShowLoadErrors();
    const auto dialogs = form->findChildren<TLoadErrorsDialog*>();
    QCOMPARE(dialogs.size(), 1);
    QStringList lines = Lines(*dialogs[0]);
    lines.sort();
    const QString notAPalette =
        QStringLiteral(": not a GIMP palette: its first line is not \"GIMP Palette\"");
    // Files in the palettes folder are named without their folder. A file with color lines but no
    // header line gives the same reason as the noise.
    QCOMPARE(lines, QStringList({"colors-only.gpl" + notAPalette, "noise.gpl" + notAPalette,
                                 "stuck.gpl: not a regular file"}));
    // No save is diverted here, so the note stays hidden; in the favourites test it names the
    // diverted path.
    QVERIFY(!dialogs[0]->lblNote->isVisibleTo(dialogs[0]));
    // Load errors go only to the dialog, never to the error reporter.
    QVERIFY(FReported.isEmpty());

    form->ShowLoadErrors();  // each error once
    QCOMPARE(form->findChildren<TLoadErrorsDialog*>().size(), 1);
  }

  void favouritesThatAreNotAPaletteAreKeptAndTheSaveGoesBesideIt() {
    TExeFolder folder;
    folder.Write("Favourites.gpl", Noise());
    auto form = folder.Start();
    // An unreadable favourites file loads as an empty palette at index 0, while the file on disk
    // stays as it was.
    QCOMPARE(form->Library().List().Palette(0).Count(), 0);  // no garbled black favourite
    form->ShowLoadErrors();
    const auto dialogs = form->findChildren<TLoadErrorsDialog*>();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(Lines(*dialogs[0]).size(), 1);
    // Unlike the palettes folder, the favourites file is named by its full path.
    QVERIFY(Lines(*dialogs[0])[0].startsWith(folder.Path("Favourites.gpl") + ": not a GIMP"));
    const QString diverted = folder.Path("Favourites.gpl.new");
    QVERIFY2(dialogs[0]->lblNote->text().contains(diverted),
             qPrintable(dialogs[0]->lblNote->text()));
    QVERIFY(form->btnColorFavorites->toolTip().endsWith(diverted));

    form->btnColorFavoritesClick();
    // QTRY_COMPARE keeps the event loop running until the count matches or it times out, so the
    // message may arrive after the click returns.
    QTRY_COMPARE(FReported.size(), 1);  // when the save is tried, with the window up
    QVERIFY2(FReported[0].contains(diverted), qPrintable(FReported[0]));
    QVERIFY(folder.Read("Favourites.gpl.new").startsWith("GIMP Palette\n"));
    // The save goes beside the file, never over it.
    QCOMPARE(folder.Read("Favourites.gpl"), Noise());

    form->shpColor->SetColor(RGBColor(1, 2, 3));
    form->btnColorFavoritesClick();
    form->SaveFavouritesNow();
    // A second change and a forced save write the .new file again without a second message.
    QCOMPARE(FReported.size(), 1);  // said once
    QVERIFY(folder.Read("Favourites.gpl.new").contains("001 002 003"));
    form->FormDestroy();  // nothing new: nothing said
    QCOMPARE(FReported.size(), 1);
    QCOMPARE(folder.Read("Favourites.gpl"), Noise());
  }

  void aFailedSaveIsShownAtOnceAndTheFavouritesDiverted_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in the way") << "folder"
                                         << "a folder is in the way";
    QTest::newRow("write bit taken away") << "read-only"
                                          << "the file is read-only";
  }
  // Each row breaks the favourites file after start-up; the message must show the path with the
  // row's reason in brackets, and name the diverted file.
  void aFailedSaveIsShownAtOnceAndTheFavouritesDiverted() {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    TExeFolder folder;
    const QString path = folder.Path("Favourites.gpl");
    const QByteArray original = PaletteText("Mine", 0, {"9 9 9 Nine"});
    folder.Write("Favourites.gpl", original);
    auto form = folder.Start();
    // Something changed the file since start-up.
    if (how == "folder") {
      QVERIFY(QFile::remove(path));
      // The file is replaced by a folder that holds a folder of its own.
      QVERIFY(QDir(folder.Path("")).mkpath(QStringLiteral("Favourites.gpl/inside")));
    } else {
      // Only the read bits are kept, so the owner can no longer write the file.
      QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    }
    form->shpColor->SetColor(RGBColor(0, 128, 255));
    form->btnColorFavoritesClick();
    QTRY_COMPARE(FReported.size(), 1);
    const QString diverted = folder.Path("Favourites.gpl.new");
    QVERIFY2(FReported[0].contains(path + " (" + reason + ")"), qPrintable(FReported[0]));
    QVERIFY2(FReported[0].contains(diverted), qPrintable(FReported[0]));
    QVERIFY(folder.Read("Favourites.gpl.new").contains("000 128 255"));
    QVERIFY(form->btnColorFavorites->toolTip().endsWith(diverted));
    // Neither case touches what stands at the original path.
    if (how == "folder")
      QVERIFY(QFileInfo(path).isDir());
    else
      QCOMPARE(folder.Read("Favourites.gpl"), original);
    form->FormDestroy();
    QCOMPARE(FReported.size(), 1);
  }

  void whenNothingCanBeSavedTheMessageSaysSo() {
    TExeFolder folder;
    auto form = folder.Start();
    TOrdinaryUser user({folder.Path("").toStdString()});
    // Read and search only, so no file can be created in the folder, whether Favourites.gpl or a
    // .new file beside it.
    QVERIFY(QFile::setPermissions(folder.Path(""), QFile::ReadOwner | QFile::ExeOwner));
    form->btnColorFavoritesClick();
    form->SaveFavouritesNow();
    // Write access is restored before the checks, because a failed QCOMPARE returns at once and
    // would otherwise leave the folder locked.
    QVERIFY(QFile::setPermissions(folder.Path(""),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(FReported.size(), 1);
    QVERIFY2(FReported[0].contains("permission denied"), qPrintable(FReported[0]));
    form->FormDestroy();  // still due, and now it works
    // The save was still due after the failure, so destroying the form now creates the file with
    // its header line.
    QVERIFY(folder.Read("Favourites.gpl").startsWith("GIMP Palette\n"));
  }
};

// Builds a main that runs every private slot of the class as a test.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
