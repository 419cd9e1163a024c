// With the German catalog selected (LANGUAGE=de under LC_ALL=C.UTF-8, as on a machine
// with only the C locales): texts, translated windows and Qt's own texts are German.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/Translation.h"
#include "ui/main/LoadErrorsDialog.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;

namespace {

// The text before the bar is the message id's short part and the rest its long part: after
// translation the short part becomes the tool tip and the long part the status tip, as the checks
// further down show.
constexpr const char* kPickHint =
    "Pick the screen color|Pick the screen color, need not click. Press F12 or click button "
    "again to stop.";
// Its short part holds a CR LF line break, which must survive both translation and the split at
// the bar.
constexpr const char* kGridHint =
    "Click Color to display attribute,\r\nFavourites Right Click mouse delete color|When in "
    "Favourites list Right Click mouse on color will delete the color from list.";

}  // namespace

class TestTranslation : public QObject {
  Q_OBJECT

 private slots:
  // Binds the program's own text domain to the catalogs of the build once, before any test looks a
  // text up.
  void initTestCase() { UseTextDomain("hueglass", HUEGLASS_LOCALE_DIR); }

  void textsAreLookedUpInTheGermanCatalog() {
    QCOMPARE(Tr("Color Palette"), QString("Farbpalette"));
    QCOMPARE(Tr("Favourites"), QString("Favoriten"));
    // A name whose translation is itself comes back unchanged.
    QCOMPARE(Tr("Hueglass"), QString("Hueglass"));
    // The std::string form of the same lookup gives the same German.
    QCOMPARE(TranslateText("Favourites"), std::string("Favoriten"));
    // Text without a translation comes back as it is; the empty text is not the header.
    QCOMPARE(Tr("no such message id"), QString("no such message id"));
    // In a gettext catalog the empty message id maps to the catalog's header, so an empty text
    // must come back empty rather than as that header.
    QCOMPARE(Tr(""), QString());
    // The catalog's bytes are UTF-8 whatever the locale's codeset.
    QVERIFY(Tr(kPickHint).contains(QString::fromUtf8("drücken")));
  }

  void numbersStayInTheCLocale() {
    // main sets LC_ALL to C.UTF-8, and the numeric category must stay "C" so numbers are read and
    // written with a dot.
    QCOMPARE(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), QString("C"));
  }

  void translateComponentTranslatesTextsAndHints() {
    QWidget window;
    window.setWindowTitle("Color Palette");
    auto* group = new QGroupBox("Color Palette", &window);
    auto* label = new QLabel("CSS Value:", group);
    auto* button = new QToolButton(group);
    SetHint(button, kPickHint);
    auto* grid = new QWidget(group);
    SetHint(grid, kGridHint);
    auto* untranslated = new QLabel("HEX:", &window);
    auto* unknown = new QLabel("#FF8000", &window);

    // The label sits inside the group, so the walk has to reach the window's grandchildren as well
    // as its children.
    TranslateComponent(&window);
    QCOMPARE(window.windowTitle(), QString("Farbpalette"));
    QCOMPARE(group->title(), QString("Farbpalette"));
    QCOMPARE(label->text(), QString("CSS-Wert:"));
    QCOMPARE(button->toolTip(), QString("Bildschirmfarbe aufnehmen"));
    QCOMPARE(button->statusTip(),
             QString::fromUtf8("Zeigt die Farbe unter dem Mauszeiger, ohne Klick. Zum Beenden "
                               "F12 drücken oder die Schaltfläche erneut anklicken."));
    // The line break of the short part survives translation and splitting.
    QCOMPARE(grid->toolTip(),
             QString::fromUtf8("Farbe anklicken, um ihre Werte zu zeigen,\r\nin den Favoriten "
                               "löscht ein Rechtsklick die Farbe"));
    // Only the long part remains in the status tip; no bar is left over from the split.
    QVERIFY(!grid->statusTip().contains('|'));
    QCOMPARE(untranslated->text(), QString("HEX:"));
    // A text the catalog has no German for, and a color value that is no message id at all, both
    // stay as they are.
    QCOMPARE(unknown->text(), QString("#FF8000"));

    // A second pass changes nothing (hints start again from their message ids).
    TranslateComponent(&window);
    QCOMPARE(group->title(), QString("Farbpalette"));
    QCOMPARE(button->toolTip(), QString("Bildschirmfarbe aufnehmen"));
  }

  void qtOwnTextsFollowTheSameLanguage() {
    // The language comes from LANGUAGE, since the C.UTF-8 locale names none.
    QCOMPARE(QString::fromStdString(CatalogLanguage()), QString("de"));
    InstallQtTranslations();
    // This text comes from Qt's own catalogs, not from the program's, so it shows that
    // InstallQtTranslations followed the same language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
  }

  void mainWindowIsGerman() {
    // A program folder of its own: the catalogs and no palettes.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The form looks for its catalogs in a locale folder under ExeDir, so the built catalogs are
    // linked in there.
    QVERIFY(QFile::link(HUEGLASS_LOCALE_DIR, tmp.filePath("locale")));
    // ExeDir keeps a trailing slash: the Favourites path in the tool tip below is ExeDir with the
    // file name appended directly.
    ExeDir = QDir(tmp.path()).absolutePath().toStdString() + "/";
    ExeFileName = ExeBaseName = "hueglass";

    TMainForm form;
    form.FormCreate();
    QCOMPARE(form.windowTitle(), QString("Hueglass"));
    QCOMPARE(form.grpColorPalette->title(), QString("Farbpalette"));
    // The translated short part gains the shortcut in brackets.
    QCOMPARE(form.btnGetScreenColor->toolTip(), QString("Bildschirmfarbe aufnehmen (F12)"));
    QVERIFY(form.btnGetScreenColor->statusTip().startsWith("Zeigt die Farbe"));
    QCOMPARE(
        form.btnColorFavorites->toolTip(),
        QString::fromUtf8("Aktuelle Farbe zu den Favoriten hinzufügen (Einfg)\nFavoritendatei: ") +
            QString::fromStdString(ExeDir) + "Favourites.gpl");
    QCOMPARE(form.cbbColorPalettes->itemText(0), QString("Favoriten"));
    QCOMPARE(form.lblColorCSS->text(), QString("CSS-Wert:"));
    // ExeDir is global, so it is cleared before a later test could pick up this temporary folder.
    ExeDir.clear();
  }

  void loadErrorsAndFavouritesMessagesAreGerman() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QFile::link(HUEGLASS_LOCALE_DIR, tmp.filePath("locale")));
    QVERIFY(QDir(tmp.path()).mkpath("palettes"));
    QFile bad(tmp.filePath("palettes/bad.gpl"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The file lacks the "GIMP Palette" first line, which gives the reason checked in the dialog
    // below.
    bad.write("255 0 0 red\n");
    bad.close();
    QFile fav(tmp.filePath("Favourites.gpl"));
    QVERIFY(fav.open(QIODevice::WriteOnly));
    // A single favourite with the values 1 2 3, which is #010203, named Eins.
    fav.write("GIMP Palette\nName: Mine\n#\n1 2 3 Eins\n");
    fav.close();
    ExeDir = QDir(tmp.path()).absolutePath().toStdString() + "/";
    ExeFileName = ExeBaseName = "hueglass";

    TMainForm form;
    form.FormCreate();
    form.ShowLoadErrors();
    auto* dialog = form.findChild<TLoadErrorsDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->lblHeading->text().startsWith("Diese Dateien konnten nicht gelesen werden."));
    QCOMPARE(dialog->lstFiles->item(0)->text(),
             QString("bad.gpl: keine GIMP-Palette: die erste Zeile ist nicht \"GIMP Palette\""));

    const QPoint cell = form.gridColors->CellRect(0, 0).center();
    // A right click on the first cell removes that favourite, as the status message then reports.
    form.gridColorsMouseUp(Qt::RightButton, cell.x(), cell.y());
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("Aus den Favoriten entfernt: Eins (#010203). Strg+Z holt die Farbe zurück."));
    // Undo puts the color back, and its message is translated too.
    form.actUndoExecute();
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("In die Favoriten zurückgeholt: Eins (#010203)."));
    form.FormDestroy();
    ExeDir.clear();
  }
};

int main(int argc, char** argv) {
  // Before the application object, which reads the locale from the environment.
  setenv("LANGUAGE", "de", 1);
  // C.UTF-8 stands in for a machine with only the C locales, so German has to come from LANGUAGE
  // alone.
  setenv("LC_ALL", "C.UTF-8", 1);
  TApplication app(argc, argv);
  TestTranslation test;
  // Runs the private slots in order, with initTestCase first, inside the application created
  // above.
  return QTest::qExec(&test, argc, argv);
}

#include "test_translation.moc"
