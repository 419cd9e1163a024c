// History and palettes of one's own in the window: a taken color at the front of History in
// the chooser and on disk at once, pinned to Favourites, removed and cleared with Ctrl+Z, the
// details window's swatches, the palettes menu, and a palette of one's own made from History,
// renamed and deleted.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

#include "library/History.h"
#include "platform/ColorPortal.h"
#include "platform/ErrorHandler.h"
#include "support/MainFormFixture.h"
#include "ui/details/DetailsForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

// Upper bound, in milliseconds, for polling the chooser after a palette is deleted. The test
// accepts that the list may change only after the confirming click has returned.
constexpr int kWaitMs = 5000;

// Reads the item texts in display order, so a comparison checks both which palettes are offered
// and where each one sits.
QStringList ChooserTexts(const TMainForm& form) {
  QStringList texts;
  for (int i = 0; i < form.cbbColorPalettes->count(); ++i)
    texts << form.cbbColorPalettes->itemText(i);
  return texts;
}

// Keeps only each entry's color and drops its name, so comparisons check the colors and their
// order alone.
QList<TColor> ColorsOf(const TGIMPPalette& p) {
  QList<TColor> colors;
  for (const TGIMPColor& e : p.Entries()) colors << e.ToColor();
  return colors;
}

// Calls the form's change handler itself after setting the index, so the grid switches to the
// chosen palette at once, as after a user's choice.
void Choose(TMainForm& form, int index) {
  form.cbbColorPalettes->setCurrentIndex(index);
  form.cbbColorPalettesChange();
}

// Feeds a picked result straight into the portal's completion handler, as if the desktop picker
// had returned c. No portal is opened.
void Pick(TMainForm& form, TColor c) { form.portalPickerFinished(TPortalResult::prPicked, c); }

// Aims at the center of the cell's rectangle so the point falls inside that cell. A right-button
// release there is what removes a color in the tests below.
void RightClick(TMainForm& form, int col, int row) {
  const QPoint p = form.gridColors->CellRect(col, row).center();
  form.gridColorsMouseUp(Qt::RightButton, p.x(), p.y());
}

// The file's colors, as a reader of it sees them.
QList<TColor> ColorsIn(const QString& path) {
  // Loads the file afresh, so the result shows what was written to disk rather than the form's
  // palette in memory.
  TGIMPPalette p;
  p.LoadFromFile(path.toStdString());
  return ColorsOf(p);
}

}  // namespace

// Every test builds its own TExeFolder and form. init routes error reports into FReported instead
// of showing them, and cleanup fails the test if anything was reported.
class TestMainFormHistory : public QObject {
  Q_OBJECT

  QStringList FReported;

 private slots:
  // Starts each test with no collected messages, so a report left over from an earlier test cannot
  // fail this one.
  void init() {
    FReported.clear();
    SetErrorReporter([this](const QString& message) { FReported << message; });
  }
  // Unsets the reporter before checking, so nothing can report into this object afterwards. Any
  // collected message fails the test, with all of them joined in the failure text.
  void cleanup() {
    SetErrorReporter(nullptr);
    QVERIFY2(FReported.isEmpty(), qPrintable(FReported.join('\n')));
  }

  void takenColorsAreAtTheFrontOfHistoryAndOnDiskAtOnce() {
    TExeFolder folder;
    // One file palette follows the two built-in entries, so History is at index 1 and Sea at index
    // 2.
    folder.WritePalette("sea.gpl", PaletteText("Sea", 0, Colors(2)));
    auto form = folder.Start();
    QCOMPARE(ChooserTexts(*form), (QStringList{"Favourites", "History", "Sea"}));
    Choose(*form, 1);
    Pick(*form, RGBColor(10, 20, 30));
    Pick(*form, RGBColor(40, 50, 60));
    // Three picks leave two entries: the repeated color moves to the front instead of being stored
    // twice, so the order becomes newest first.
    Pick(*form, RGBColor(10, 20, 30));  // again: to the front, once
    const QList<TColor> want{RGBColor(10, 20, 30), RGBColor(40, 50, 60)};
    QCOMPARE(ColorsOf(*form->Library().History().Palette()), want);
    QCOMPARE(ColorsIn(folder.Path("History.gpl")), want);  // beside Favourites.gpl, at once
    // Both colors fit in one grid row.
    QCOMPARE(form->gridColors->RowCount(), 1);
    // Cell (0,0) holds the newest pick, and selecting it loads that color and its name into the
    // swatch and the name field.
    QVERIFY(form->gridColorsSelectCell(0, 0));
    QCOMPARE(form->shpColor->Color(), RGBColor(10, 20, 30));
    // The name is the local minute it was taken.
    QCOMPARE(form->edColorName->text().size(), 16);
    QVERIFY(form->edColorName->text().startsWith(QStringLiteral("20")));
  }

  void aPickIsPinnedToFavourites() {
    TExeFolder folder;
    auto form = folder.Start();
    // Picks land in History whichever palette is shown; History is chosen only afterwards.
    Pick(*form, RGBColor(1, 2, 3));
    Pick(*form, RGBColor(4, 5, 6));
    Choose(*form, 1);
    // Newest is first, so cell (1,0) is the older pick (1,2,3). Focusing the cell alone makes it
    // the current color.
    form->gridColors->FocusCell(1, 0);
    QCOMPARE(form->shpColor->Color(), RGBColor(1, 2, 3));
    // The button pins the current color, not any particular cell, so it relies on the focus step
    // above.
    form->btnColorFavoritesClick();
    QCOMPARE(ColorsOf(*form->Library().Favourites().Palette()), (QList<TColor>{RGBColor(1, 2, 3)}));
    // The Favourites file stores each channel as three zero-padded digits, so (1,2,3) is written
    // as "001 002 003".
    QVERIFY(folder.Read("Favourites.gpl").contains("001 002 003"));
    QCOMPARE(form->Library().History().Palette()->Count(), 2);  // still taken, still there
  }

  void removeAndClearAreUndoneByCtrlZInTurn() {
    TExeFolder folder;
    auto form = folder.Start();
    // The picks go in as 1, 2, 3, so History holds 3, 2, 1 with the newest first.
    for (int i = 1; i <= 3; ++i) Pick(*form, RGBColor(i, i, i));
    Choose(*form, 1);
    RightClick(*form, 0, 0);  // the latest
    QCOMPARE(ColorsIn(folder.Path("History.gpl")),
             (QList<TColor>{RGBColor(2, 2, 2), RGBColor(1, 1, 1)}));
    // The status bar offers Ctrl+Z right after a removal.
    QVERIFY(form->StatusBar->ShownText().contains(QStringLiteral("Ctrl+Z")));
    form->actClearHistory->trigger();
    // Clearing rewrites History.gpl as an empty palette and empties the grid.
    QVERIFY(ColorsIn(folder.Path("History.gpl")).isEmpty());
    QCOMPARE(form->gridColorsCellCount(), 0);
    // Undo works as a stack: each trigger reverses the most recent action that has not yet been
    // undone.
    form->actUndo->trigger();  // the clear first
    QCOMPARE(ColorsIn(folder.Path("History.gpl")),
             (QList<TColor>{RGBColor(2, 2, 2), RGBColor(1, 1, 1)}));
    form->actUndo->trigger();  // then the removal
    QCOMPARE(ColorsIn(folder.Path("History.gpl")),
             (QList<TColor>{RGBColor(3, 3, 3), RGBColor(2, 2, 2), RGBColor(1, 1, 1)}));
    // After both undos the grid again shows all three picks.
    QCOMPARE(form->gridColorsCellCount(), 3);
  }

  void theDetailsWindowShowsTheLastEightTaken() {
    TExeFolder folder;
    auto form = folder.Start();
    // Ten picks, from (1,0,0) up to (10,0,0).
    for (int i = 1; i <= 10; ++i) Pick(*form, RGBColor(i, 0, 0));
    form->btnColorDetailsClick();
    TDetailsForm* details = form->DetailsForm;
    QVERIFY(details);
    for (int i = 0; i < TDetailsForm::RecentCount; ++i) QVERIFY(details->btnRecent[i]->isVisible());
    // The buttons run newest first, so slot 2 is the third newest: pick 10 is slot 0, 9 is slot 1,
    // and 8 is slot 2, shown as #080000.
    QVERIFY(details->btnRecent[2]->accessibleName().startsWith(QStringLiteral("#080000")));
    details->btnRecent[2]->click();
    // Clicking a recent swatch makes its color current.
    QCOMPARE(form->shpColor->Color(), RGBColor(8, 0, 0));
    Pick(*form, RGBColor(0, 0, 99));
    // The open details window follows new picks at once: blue 99 is 0x63, so the new slot 0 reads
    // #000063.
    QVERIFY(details->btnRecent[0]->accessibleName().startsWith(QStringLiteral("#000063")));
  }

  void theMenuNamesEveryActionWithItsKey() {
    TExeFolder folder;
    auto form = folder.Start();
    // The tool button opens the same menu object the form owns.
    QCOMPARE(form->btnPalettes->menu(), form->mnuPalettes);
    QVERIFY(!form->btnPalettes->accessibleName().isEmpty());
    QVERIFY(!form->btnPalettes->statusTip().isEmpty());
    int actions = 0;
    // Separators are skipped; every other menu entry must carry a key, show that key in its tool
    // tip and have its own status tip.
    for (QAction* a : form->mnuPalettes->actions()) {
      if (a->isSeparator()) continue;
      ++actions;
      QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->objectName()));
      // The key is compared in native text, the form a user sees on this platform.
      QVERIFY2(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)),
               qPrintable(a->toolTip()));
      QVERIFY2(!a->statusTip().isEmpty() && a->statusTip() != a->toolTip(),
               qPrintable(a->objectName()));
      QVERIFY(form->actions().contains(a));  // the key works with the menu closed
    }
    QCOMPARE(actions, 7);  // Export palette… among them
    // The chooser and the button do not overlap.
    QVERIFY(form->cbbColorPalettes->geometry().right() < form->btnPalettes->geometry().left());
    QVERIFY(form->btnPalettes->geometry().right() < form->btnColorFavorites->geometry().left());
  }

  void aPaletteOfOnesOwnIsMadeFromHistoryRenamedAndDeleted() {
    TExeFolder folder;
    folder.WritePalette("sea.gpl", PaletteText("Sea", 0, Colors(2)));
    auto form = folder.Start();
    Pick(*form, RGBColor(1, 2, 3));
    Pick(*form, RGBColor(4, 5, 6));
    Choose(*form, 1);
    // Palettes of one's own are written under the test folder's xdg data directory, in
    // hueglass/palettes/.
    const QString own = folder.Path("xdg/data/hueglass/palettes/");

    // Save as new palette…, the name typed into its dialog.
    form->actSaveAsPalette->trigger();
    // The trigger returns while the dialog is still open, so the dialog is found by its object
    // name and answered here.
    QInputDialog* ask = form->findChild<QInputDialog*>(QStringLiteral("dlgPaletteName"));
    QVERIFY(ask);
    ask->setTextValue(QStringLiteral("My picks"));
    ask->accept();
    // The new palette sorts among the file palettes, before "Sea", and becomes the shown one at
    // index 2.
    QCOMPARE(ChooserTexts(*form), (QStringList{"Favourites", "History", "My picks", "Sea"}));
    QCOMPARE(form->cbbColorPalettes->currentIndex(), 2);
    // It copies History in History's order, newest first.
    QCOMPARE(ColorsIn(own + "My picks.gpl"), (QList<TColor>{RGBColor(4, 5, 6), RGBColor(1, 2, 3)}));

    // In it: add the current color, rename an entry, remove one, undo.
    form->shpColor->SetColor(RGBColor(7, 8, 9));
    form->edColorName->setText(QStringLiteral("Seven"));
    // Appends the current color under the text in the name field, so the file gains "007 008 009
    // Seven".
    form->actAddToPalette->trigger();
    QVERIFY(folder.Read("xdg/data/hueglass/palettes/My picks.gpl").contains("007 008 009 Seven"));
    form->edColorName->setText(QStringLiteral("Lucky"));
    // Return in the name field renames the entry just added and writes the file at once.
    form->edColorNameReturnPressed();
    QVERIFY(folder.Read("xdg/data/hueglass/palettes/My picks.gpl").contains("007 008 009 Lucky"));
    // Removes the first cell, which takes the palette from three entries to two.
    RightClick(*form, 0, 0);
    QCOMPARE(ColorsIn(own + "My picks.gpl").size(), 2);
    form->actUndo->trigger();
    QCOMPARE(ColorsIn(own + "My picks.gpl").size(), 3);
    // A second undo reverses the rename, the action before the removal.
    form->actUndo->trigger();  // the rename
    QVERIFY(folder.Read("xdg/data/hueglass/palettes/My picks.gpl").contains("007 008 009 Seven"));

    // A name that is no file name stays inside palettes/.
    form->RenameShownPalette(QStringLiteral("../Best"));
    QCOMPARE(form->cbbColorPalettes->currentText(), QStringLiteral("../Best"));
    QVERIFY(!QFile::exists(own + "My picks.gpl"));
    QVERIFY(QFile::exists(own + "___Best.gpl"));
    QVERIFY(!QFile::exists(folder.Path("xdg/data/hueglass/Best.gpl")));

    // Delete palette asks, then moves it to the trash.
    form->actDeletePalette->trigger();
    // The confirmation is open after the trigger returns, so it is found by its object name and
    // answered Yes.
    QMessageBox* sure = form->findChild<QMessageBox*>(QStringLiteral("dlgDeletePalette"));
    QVERIFY(sure);
    sure->button(QMessageBox::Yes)->click();
    // Polls until the chooser no longer lists the deleted palette, giving up after kWaitMs.
    QTRY_COMPARE_WITH_TIMEOUT(ChooserTexts(*form), (QStringList{"Favourites", "History", "Sea"}),
                              kWaitMs);
    QVERIFY(!QFile::exists(own + "___Best.gpl"));
    // The file goes to the test folder's xdg data Trash/files folder rather than being removed
    // outright.
    QVERIFY(QFile::exists(folder.Path("xdg/data/Trash/files/___Best.gpl")));
    // With its palette gone, the chooser falls back to Favourites at index 0.
    QCOMPARE(form->cbbColorPalettes->currentIndex(), 0);

    // New palette… starts empty; a second of the same name is numbered.
    form->NewPalette(QStringLiteral("Empty"));
    // A second palette asking for a name already in use gets " 2" appended. Both sort before
    // "Sea".
    form->NewPalette(QStringLiteral("Empty"));
    QCOMPARE(ChooserTexts(*form),
             (QStringList{"Favourites", "History", "Empty", "Empty 2", "Sea"}));
    QCOMPARE(form->gridColorsCellCount(), 0);
  }
};

QTEST_MAIN(TestMainFormHistory)
#include "test_mainform_history.moc"
