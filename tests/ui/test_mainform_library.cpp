// The palettes a user has: the folders the chooser reads (set by the XDG variables), the
// chooser's order and texts in the window, its popup, and folders that change while the
// program runs.
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/ErrorHandler.h"
#include "support/MainFormFixture.h"
#include <QListWidget>

#include "ui/main/LoadErrorsDialog.h"
#include "color/ColorTypes.h"
#include "ui/widgets/StatusBarEx.h"
#include "platform/ProgramFiles.h"
#include "support/TempDir.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

// Well above the reload delay, for a loaded machine.
constexpr int kWaitMs = 10000;

QStringList ChooserTexts(const TMainForm& form) {
  QStringList texts;
  for (int i = 0; i < form.cbbColorPalettes->count(); ++i)
    texts << form.cbbColorPalettes->itemText(i);
  return texts;
}

// Replaces a file the way an editor's atomic save does: a new file renamed over it.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
  const QString temp = path + ".tmp~";
  QFile f(temp);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  QVERIFY(::rename(temp.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0);
}

void AppendInPlace(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::Append));
  f.write(bytes);
}

}  // namespace

class TestMainFormLibrary : public QObject {
  Q_OBJECT

  std::unique_ptr<TExeFolder> FFolder;
  std::unique_ptr<TMainForm> FForm;
  // The load reports shown so far: one a dialog, its lines joined.
  QStringList Reported() const {
    QStringList shown;
    if (!FForm) return shown;
    for (const TLoadErrorsDialog* dialog : FForm->findChildren<TLoadErrorsDialog*>()) {
      QStringList lines;
      for (int i = 0; i < dialog->lstFiles->count(); ++i)
        lines << dialog->lstFiles->item(i)->text();
      shown << lines.join(QLatin1Char('\n'));
    }
    return shown;
  }

  // Writes `file` (a path under the executable folder) with a palette named `name`.
  void Palette(const QString& file, const QByteArray& name, int colors = 1) {
    QVERIFY(QDir(FFolder->Path("")).mkpath(QFileInfo(FFolder->Path(file)).path()));
    FFolder->Write(file, PaletteText(name, 0, Colors(colors)));
  }

  void Choose(const QString& text) {
    const int i = FForm->cbbColorPalettes->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    FForm->cbbColorPalettes->setCurrentIndex(i);
    FForm->cbbColorPalettesChange();
  }

  const TGIMPPalette& Shown() {
    return FForm->Library().List().Palette(FForm->cbbColorPalettes->currentIndex());
  }

 private slots:
  void init() { FFolder = std::make_unique<TExeFolder>(); }
  void cleanup() {
    FForm.reset();
    FFolder.reset();
    SetErrorReporter(nullptr);
  }

  void foldersFollowTheXdgVariables() {
    const QString x = FFolder->Path("xdg");
    auto dirs = [] {
      QStringList list;
      for (const TPaletteFolder& f : ProgramFiles().PaletteFolders())
        list << QString::fromStdString(f.Origin + " " + f.Dir);
      return list;
    };
    ExeDir = FFolder->Dir();
    const QString own = "Hueglass " + FFolder->Path("palettes/");
    qputenv("XDG_DATA_DIRS", (x + "/a:relative/b:" + x + "/c/").toUtf8());
    QCOMPARE(
        dirs(),
        (QStringList{
            own, "GIMP " + x + "/a/gimp/2.0/palettes/", "GIMP " + x + "/a/gimp/3.0/palettes/",
            "Inkscape " + x + "/a/inkscape/palettes/", "Scribus " + x + "/a/scribus/swatches/",
            "Krita " + x + "/a/krita/palettes/", "GIMP " + x + "/c/gimp/2.0/palettes/",
            "GIMP " + x + "/c/gimp/3.0/palettes/", "Inkscape " + x + "/c/inkscape/palettes/",
            "Scribus " + x + "/c/scribus/swatches/", "Krita " + x + "/c/krita/palettes/",
            "GIMP " + x + "/config/GIMP/2.10/palettes/", "GIMP " + x + "/config/GIMP/3.0/palettes/",
            "Inkscape " + x + "/config/inkscape/palettes/",
            "LibreOffice " + x + "/config/libreoffice/4/user/config/",
            "Scribus " + x + "/data/scribus/swatches/", "Krita " + x + "/data/krita/palettes/",
            "Hueglass " + x + "/data/hueglass/palettes/"}));

    // Unset, the freedesktop defaults.
    const QByteArray home = FFolder->Path("home").toUtf8();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home);
    qunsetenv("XDG_DATA_DIRS");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    const QStringList defaults = dirs();
    qputenv("HOME", oldHome);
    QCOMPARE(defaults, (QStringList{own,
                                    "GIMP /usr/local/share/gimp/2.0/palettes/",
                                    "GIMP /usr/local/share/gimp/3.0/palettes/",
                                    "Inkscape /usr/local/share/inkscape/palettes/",
                                    "Scribus /usr/local/share/scribus/swatches/",
                                    "Krita /usr/local/share/krita/palettes/",
                                    "GIMP /usr/share/gimp/2.0/palettes/",
                                    "GIMP /usr/share/gimp/3.0/palettes/",
                                    "Inkscape /usr/share/inkscape/palettes/",
                                    "Scribus /usr/share/scribus/swatches/",
                                    "Krita /usr/share/krita/palettes/",
                                    "LibreOffice /usr/local/lib/libreoffice/share/palette/",
                                    "LibreOffice /usr/lib/libreoffice/share/palette/",
                                    "GIMP " + home + "/.config/GIMP/2.10/palettes/",
                                    "GIMP " + home + "/.config/GIMP/3.0/palettes/",
                                    "Inkscape " + home + "/.config/inkscape/palettes/",
                                    "LibreOffice " + home + "/.config/libreoffice/4/user/config/",
                                    "Scribus " + home + "/.local/share/scribus/swatches/",
                                    "Krita " + home + "/.local/share/krita/palettes/",
                                    "Hueglass " + home + "/.local/share/hueglass/palettes/"}));
  }

  // A data folder named by bytes that are not UTF-8 is that very folder: its palettes are
  // listed and watched, and an installed program saves Favourites there.
  void aDataFolderOfAnyBytesIsThatFolder() {
    const std::string data = FFolder->Dir() + "xdg/d\xff\xfe";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data));
    QVERIFY(QDir().mkpath(FFolder->Path("prefix/bin")));
    QVERIFY(QDir().mkpath(FFolder->Path("prefix/share/hueglass/palettes")));
    const std::string palettes = data + "/hueglass/palettes/";
    WriteFile(palettes + "mine.gpl", PaletteText("Mine", 0, Colors(2)).toStdString());
    ExeDir = FFolder->Dir() + "prefix/bin/";
    FForm = std::make_unique<TMainForm>();
    FForm->FormCreate();
    FForm->FinishLoading();
    QCOMPARE(ChooserTexts(*FForm), (QStringList{"Favourites", "History", "Mine"}));

    WriteFile(palettes + "later.gpl", PaletteText("Later", 0, Colors(1)).toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(ChooserTexts(*FForm),
                              (QStringList{"Favourites", "History", "Later", "Mine"}), kWaitMs);

    FForm->shpColor->SetColor(RGBColor(1, 2, 3));
    FForm->edColorName->setText(QStringLiteral("Bytes"));
    FForm->btnColorFavoritesClick();
    FForm->SaveFavouritesNow();
    QVERIFY(std::filesystem::is_regular_file(data + "/hueglass/Favourites.gpl"));
    QVERIFY(ReadFile(data + "/hueglass/Favourites.gpl").find("001 002 003 Bytes") !=
            std::string::npos);
  }

  void chooserListsEveryFolderByShownName() {
    Palette("palettes/gold.gpl", "Gold");
    Palette("xdg/share/gimp/2.0/palettes/Blues.gpl", "Blues");
    Palette("xdg/share/inkscape/palettes/Blues.gpl", "Blues");
    Palette("xdg/share/gimp/3.0/palettes/s10.gpl", "Small 10");
    Palette("xdg/config/GIMP/2.10/palettes/s9.gpl", "small 9");
    Palette("xdg/config/GIMP/3.0/palettes/Hilite.gpl", "");  // no name: its file's
    Palette("xdg/config/inkscape/palettes/echo.gpl", "Echo");
    Palette("xdg/data/hueglass/palettes/mine.gpl", "Mine", 3);
    Palette("xdg/data/other.gpl", "Not in a palette folder");
    FForm = FFolder->Start();
    QCOMPARE(ChooserTexts(*FForm),
             (QStringList{"Favourites", "History", "Mine", "Blues (GIMP)", "Blues (Inkscape)",
                          "Echo", "Gold", "Hilite", "small 9", "Small 10"}));
    Choose("Mine");
    QCOMPARE(Shown().Count(), 3);
    QVERIFY(Reported().isEmpty());
  }

  void popupShowsAboutThirtyRowsAndScrolls() {
    for (int i = 0; i < 100; ++i)
      Palette(QString("palettes/p%1.gpl").arg(i), "Palette " + QByteArray::number(i));
    FForm = FFolder->Start();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->cbbColorPalettes->count(), 102);
    FForm->cbbColorPalettes->showPopup();
    QAbstractItemView* view = FForm->cbbColorPalettes->view();
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    const int rows = view->viewport()->height() / rowHeight;
    QVERIFY2(rows >= 25 && rows <= 31, qPrintable(QString::number(rows)));
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    FForm->cbbColorPalettes->hidePopup();
  }

  // Read file by file: the chooser gains each palette at its final place, a palette chosen
  // meanwhile shows at once and stays chosen, and the status bar says how far the load is.
  void aPaletteChosenWhileTheLibraryLoadsShowsAndStaysChosen() {
    QStringList names;
    for (int i = 0; i < 30; ++i) {
      const QByteArray name = "Palette " + QByteArray::number(29 - i);
      Palette(QString("palettes/p%1.gpl").arg(i), name, 3 + i % 2);
      names << QString::fromUtf8(name);
    }
    Palette("palettes/twin.gpl", "palette 7");  // a twin: both get their path
    FForm = FFolder->StartLoading(std::chrono::nanoseconds(0));
    QVERIFY(FForm->LibraryLoading());
    QCOMPARE(ChooserTexts(*FForm), (QStringList{"Favourites", "History"}));

    auto libraryTexts = [this] {
      QStringList texts;
      const TPaletteList& list = FForm->Library().List();
      for (int i = 0; i < list.Count(); ++i) texts << QString::fromUtf8(list.Text(i));
      return texts;
    };
    for (int tick = 0; tick < 12; ++tick) {
      FForm->timerLoaderTimer();
      QCOMPARE(ChooserTexts(*FForm), libraryTexts());
    }
    QCOMPARE(FForm->StatusBar->Pinned(), QStringLiteral("Palettes read: 12 of 31"));
    const QString chosen = FForm->cbbColorPalettes->itemText(3);
    Choose(chosen);
    const TGIMPPalette* shown = &Shown();
    QVERIFY(FForm->Library().ColorsRead(*shown));
    QVERIFY(shown->Count() >= 3);
    QCOMPARE(FForm->edColorName->text(), QStringLiteral("c0"));

    while (FForm->LibraryLoading()) {
      FForm->timerLoaderTimer();
      QCOMPARE(ChooserTexts(*FForm), libraryTexts());
      QCOMPARE(&Shown(), shown);
    }
    QVERIFY(FForm->StatusBar->Pinned().isEmpty());
    // The final order, as a load read at once gives it.
    auto whole = FFolder->Start();
    QStringList final;
    for (int i = 0; i < whole->cbbColorPalettes->count(); ++i)
      final << whole->cbbColorPalettes->itemText(i);
    QCOMPARE(final.size(), 33);
    QCOMPARE(ChooserTexts(*FForm), final);
    QVERIFY(Reported().isEmpty());
  }

  // Errors wait for the library to be complete and come in one dialog, those of a palette
  // shown meanwhile whose file broke after its header was read included; that palette shows
  // empty and stays.
  void loadErrorsAreShownOnceWhenTheLibraryIsComplete() {
    for (int i = 0; i < 20; ++i)
      Palette(QString("palettes/p%1.gpl").arg(i), "Palette " + QByteArray::number(i), 2);
    FFolder->WritePalette("noise.gpl", "noise\n");
    FForm = FFolder->StartLoading(std::chrono::nanoseconds(0));
    for (int tick = 0; tick < 5; ++tick) FForm->timerLoaderTimer();
    const QString broken = FForm->cbbColorPalettes->itemText(2);
    const QString file =
        QString::fromStdString(FForm->Library().PalettePath(&FForm->Library().List().Palette(2)));
    QFile::remove(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a palette any more\n");
    f.close();
    Choose(broken);
    QCOMPARE(Shown().Count(), 0);
    QVERIFY(FForm->LibraryLoading());
    QVERIFY(Reported().isEmpty());  // not while loading

    QTRY_VERIFY_WITH_TIMEOUT(!FForm->LibraryLoading(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Reported().size(), 1, kWaitMs);
    QVERIFY2(Reported()[0].contains(QStringLiteral("noise.gpl")), qPrintable(Reported()[0]));
    QVERIFY2(Reported()[0].contains(QFileInfo(file).fileName()), qPrintable(Reported()[0]));
    QCOMPARE(FForm->cbbColorPalettes->currentText(), broken);
    QCOMPARE(FForm->cbbColorPalettes->count(), 22);
    Choose("Palette 0");
    Choose(broken);
    FForm->ShowLoadErrors();
    QTest::qWait(20);
    QCOMPARE(Reported().size(), 1);
  }

  // Names cost what a name should: the chooser, the name field, the grid's cell names, the
  // "≈ name" and the status bar show at most 256 characters of one, cut with "…"; the name
  // field's cut text stands for the whole name, which a favourite added from it keeps. A file
  // with a line past 64 KB is no palette: it is reported, named with the reason, when the
  // load reads that line (a line after the name and the first color when it is chosen).
  void longNamesAreCutWhereShownAndKeptWhole() {
    const QByteArray paletteName(2000, 'P');
    QByteArray colorName;
    while (colorName.size() < 5000) colorName += "lorem ipsum ";
    FFolder->WritePalette(
        "long.gpl", "GIMP Palette\nName: " + paletteName + "\n#\n18 52 86 " + colorName + "\n");
    FFolder->WritePalette("second-line.gpl", "GIMP Palette\n" + QByteArray(70000, 'X') + "\n");
    FFolder->WritePalette("one-line.gpl", "GIMP Palette" + QByteArray(1 << 20, 'B'));
    // Listed by its header, which comes before the long line; refused once chosen.
    FFolder->WritePalette("late.gpl", "GIMP Palette\nName: Late\n1 2 3 " + QByteArray(70000, 'X'));
    FForm = FFolder->Start();
    QTRY_VERIFY_WITH_TIMEOUT(FForm->LibraryIndex() != nullptr, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Reported().size(), 1, kWaitMs);
    const QString tooLong = QStringLiteral("a line longer than 65,536 bytes");
    for (const char* file : {"second-line.gpl", "one-line.gpl"})
      QVERIFY2(Reported()[0].contains(QStringLiteral("%1: %2").arg(file, tooLong)),
               qPrintable(Reported()[0]));
    QCOMPARE(FForm->cbbColorPalettes->count(), 4);  // Favourites, History, Late, the long one
    Choose(QStringLiteral("Late"));
    QTRY_COMPARE_WITH_TIMEOUT(Reported().size(), 2, kWaitMs);
    QVERIFY2(Reported()[1].contains(QStringLiteral("late.gpl: ") + tooLong),
             qPrintable(Reported()[1]));
    QCOMPARE(Shown().Count(), 0);

    const QString cutPalette = QString(256, 'P') + QStringLiteral("…");
    Choose(cutPalette);
    QVERIFY(FForm->gridColorsSelectCell(0, 0));
    const QString cutName = QString::fromUtf8(colorName.left(256)) + QStringLiteral("…");
    QCOMPARE(FForm->edColorName->text(), cutName);
    QCOMPARE(FForm->gridColorsCellName(0, 0), cutName + QStringLiteral(", #123456"));
    FForm->btnColorFavoritesClick();
    const TGIMPPalette& favourites = *FForm->Library().Favourites().Palette();
    QCOMPARE(favourites.Count(), 1);
    QCOMPARE(QByteArray::fromStdString(favourites.Item(0).Name), colorName.trimmed());
    QVERIFY2(FForm->StatusBar->currentMessage().size() < 400,
             qPrintable(FForm->StatusBar->currentMessage()));
    FForm->SaveFavouritesNow();
    QVERIFY(FFolder->Read("Favourites.gpl").contains(colorName.trimmed()));

    // Another color typed: the name goes, and the nearest name is the cut one.
    FForm->shpColor->SetColor(RGBColor(18, 52, 87));
    FForm->edColorName->clear();
    QCOMPARE(FForm->edColorName->placeholderText(), QStringLiteral("≈ ") + cutName);
  }

  // A watcher that gets no watch from the system says so while the library loads: the
  // status bar tells it once the load's progress is gone, and only once.
  void pollingIsToldOnceTheLibraryIsLoaded() {
    Palette("palettes/a.gpl", "A");
    FForm = FFolder->StartLoading(std::chrono::nanoseconds(0));
    QVERIFY(FForm->LibraryLoading());
    FForm->watchPollingBegun("no watches left");
    const QString told = QStringLiteral("Changes by other programs show with a delay.");
    QVERIFY(FForm->StatusBar->currentMessage() != told);
    FForm->FinishLoading();
    QCOMPARE(FForm->StatusBar->currentMessage(), told);
    FForm->ShowStatus(QString());
    FForm->watchPollingBegun("no watches left");  // the other watcher
    QCOMPARE(FForm->StatusBar->currentMessage(), QString());
  }

  void paletteAddedWhileRunningAppears() {
    Palette("palettes/b.gpl", "Bee");
    FForm = FFolder->Start();
    Palette("palettes/a.gpl", "Ant");
    QTRY_COMPARE_WITH_TIMEOUT(ChooserTexts(*FForm),
                              (QStringList{"Favourites", "History", "Ant", "Bee"}), kWaitMs);
    // A file beside the folders that do not exist yet reads nothing again.
    const TGIMPPalette* ant = &FForm->Library().List().Palette(2);
    FFolder->Write("xdg/notes.txt", "not a palette");
    QTest::qWait(4 * TMainForm::PaletteReloadDelay);
    QCOMPARE(&FForm->Library().List().Palette(2), ant);
    // A user folder made after start-up, and a palette put there later.
    Palette("xdg/data/hueglass/palettes/c.gpl", "Cat");
    QTRY_COMPARE_WITH_TIMEOUT(FForm->cbbColorPalettes->count(), 5, kWaitMs);
    Palette("xdg/data/hueglass/palettes/d.gpl", "Dog");
    QTRY_COMPARE_WITH_TIMEOUT(ChooserTexts(*FForm),
                              (QStringList{"Favourites", "History", "Cat", "Dog", "Ant", "Bee"}),
                              kWaitMs);
    QVERIFY(Reported().isEmpty());
  }

  void shownPaletteChangedOnDiskIsShownAgain() {
    Palette("palettes/sea.gpl", "Sea", 2);
    Palette("palettes/sky.gpl", "Sky", 2);
    FForm = FFolder->Start();
    Choose("Sea");
    const QString path = FFolder->Path("palettes/sea.gpl");
    // An editor's atomic save, then a change written in place to the new file.
    ReplaceByRename(path, PaletteText("Sea", 0, Colors(5)));
    QTRY_COMPARE_WITH_TIMEOUT(Shown().Count(), 5, kWaitMs);
    QCOMPARE(FForm->cbbColorPalettes->currentText(), QStringLiteral("Sea"));
    QCOMPARE(FForm->gridColors->RowCount(), 1);
    AppendInPlace(path, Colors(40).mid(5).join('\n') + "\n");
    QTRY_COMPARE_WITH_TIMEOUT(Shown().Count(), 40, kWaitMs);
    QCOMPARE(FForm->gridColors->RowCount(), 3);
    // A renamed palette moves in the chooser and stays the one shown.
    ReplaceByRename(path, PaletteText("Tide", 0, Colors(40)));
    QTRY_COMPARE_WITH_TIMEOUT(FForm->cbbColorPalettes->currentText(), QStringLiteral("Tide"),
                              kWaitMs);
    QCOMPARE(ChooserTexts(*FForm), (QStringList{"Favourites", "History", "Sky", "Tide"}));
  }

  void removingTheShownPaletteShowsFavouritesAsItWas() {
    Palette("palettes/sea.gpl", "Sea", 2);
    FForm = FFolder->Start();
    Choose("Sea");
    FForm->btnColorFavoritesClick();  // the first color of Sea, not saved yet
    QVERIFY(QFile::remove(FFolder->Path("palettes/sea.gpl")));
    QTRY_COMPARE_WITH_TIMEOUT(ChooserTexts(*FForm), (QStringList{"Favourites", "History"}),
                              kWaitMs);
    QCOMPARE(FForm->cbbColorPalettes->currentIndex(), 0);
    const TGIMPPalette& favourites = *FForm->Library().Favourites().Palette();
    QCOMPARE(&Shown(), &favourites);
    QCOMPARE(favourites.Count(), 1);
    QCOMPARE(favourites.Item(0).Name, std::string("c0"));
  }

  void aNewUnreadablePaletteIsReportedOnce() {
    Palette("palettes/sea.gpl", "Sea");
    FForm = FFolder->Start();
    const QString fifo = FFolder->Path("palettes/stuck.gpl");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Reported().size(), 1, kWaitMs);
    QVERIFY2(Reported()[0].contains(QStringLiteral("stuck.gpl")), qPrintable(Reported()[0]));
    Palette("palettes/sky.gpl", "Sky");
    QTRY_COMPARE_WITH_TIMEOUT(FForm->cbbColorPalettes->count(), 4, kWaitMs);
    QCOMPARE(Reported().size(), 1);  // still unreadable: not shown again
  }
};

QTEST_MAIN(TestMainFormLibrary)
#include "test_mainform_library.moc"
