// Favourites in the window: saved a moment after each change, shared by two windows on one
// file, brought back by Ctrl+Z, and every change said in the status bar.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "support/MainFormFixture.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/FileSystemWatcher.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

using namespace hueglass;
using namespace hueglass::test;

namespace {

// Favourites is always entry 0 of the library's list, and every helper and test here relies on
// that.
TGIMPPalette& Favourites(TMainForm& form) { return form.Library().List().Palette(0); }

// Names gives the Favourites names in order, so that whole lists can be compared at once.
QStringList Names(TMainForm& form) {
  QStringList names;
  const TGIMPPalette& p = Favourites(form);
  for (int i = 0; i < p.Count(); ++i) names << QString::fromStdString(p.Item(i).Name);
  return names;
}

// Add sets the swatch color and the name field, then calls the add button's handler directly, as a
// click would.
void Add(TMainForm& form, TColor color, const QString& name) {
  form.shpColor->SetColor(color);
  form.edColorName->setText(name);
  form.btnColorFavoritesClick();
}

// CellCenter is given in the grid viewport's coordinates, which is where the mouse handlers expect
// positions.
QPoint CellCenter(TMainForm& form, int col, int row) {
  return form.gridColors->CellRect(col, row).center();
}

// RightClick feeds the mouse-up handler a right button at the cell's center; with Favourites
// shown, this removes that entry.
void RightClick(TMainForm& form, int col, int row) {
  const QPoint p = CellCenter(form, col, row);
  form.gridColorsMouseUp(Qt::RightButton, p.x(), p.y());
}

}  // namespace

// FReported gathers every message passed to the error reporter during a test, and cleanup fails
// the test if any arrived.
class TestMainFormFavourites : public QObject {
  Q_OBJECT

  QStringList FReported;

 private slots:
  void init() {
    FReported.clear();
    SetErrorReporter([this](const QString& message) { FReported << message; });
  }
  void cleanup() {
    // The reporter is removed before the check, so later code cannot call into this object's list.
    SetErrorReporter(nullptr);
    QVERIFY2(FReported.isEmpty(), qPrintable(FReported.join('\n')));
  }

  // The save timer is single shot and shorter than a second: the first change is written at once,
  // and changes soon after it wait for one shared save.
  void theFirstChangeIsSavedAtOnceAndABurstAfterItOnce() {
    TExeFolder folder;
    auto form = folder.Start();
    QVERIFY(!form->timerSave->isActive());
    QCOMPARE(form->timerSave->interval(), TMainForm::SaveDelay);
    QVERIFY(TMainForm::SaveDelay < 1000);
    QVERIFY(form->timerSave->isSingleShot());

    Add(*form, RGBColor(10, 20, 30), "Dusk");
    // Each color component is written padded to three digits, so 10 20 30 appears as "010 020
    // 030".
    QVERIFY(folder.Read("Favourites.gpl").contains("010 020 030 Dusk"));  // at once
    QVERIFY(!form->timerSave->isActive());
    Add(*form, RGBColor(40, 50, 60), "Slate");
    QVERIFY(form->timerSave->isActive());
    QVERIFY(!folder.Read("Favourites.gpl").contains("Slate"));  // the burst is coalesced
    // After 200 ms, a timer that a new change restarted would again have a full interval left; the
    // check below allows 50 ms of slack.
    QTest::qWait(200);
    Add(*form, RGBColor(70, 80, 90), "Ember");
    // A change during the wait does not put the save off.
    QVERIFY(form->timerSave->remainingTime() <= TMainForm::SaveDelay - 150);
    // When the timer fires, one save writes both Slate and Ember.
    QTRY_VERIFY_WITH_TIMEOUT(folder.Read("Favourites.gpl").contains("070 080 090 Ember"), 1000);
    QVERIFY(folder.Read("Favourites.gpl").contains("040 050 060 Slate"));
    QVERIFY(!form->timerSave->isActive());

    // After a quiet moment, a right-click removal is saved at once too.
    QTest::qWait(TMainForm::SaveDelay + 50);
    // Favourites is shown so that the right click below removes an entry rather than doing
    // nothing.
    form->cbbColorPalettes->setCurrentIndex(0);
    form->cbbColorPalettesChange();
    RightClick(*form, 0, 0);
    // Because the quiet moment has passed, this removal counts as a first change and is already in
    // the file without any waiting.
    QVERIFY(!folder.Read("Favourites.gpl").contains("Dusk"));
  }

  void closingTheWindowSavesWhileItIsUp() {
    TExeFolder folder;
    auto form = folder.Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    Add(*form, RGBColor(1, 2, 3), "Last moment");
    // After close, the file holds the last color and no save is left pending.
    QVERIFY(form->close());
    QVERIFY(folder.Read("Favourites.gpl").contains("001 002 003 Last moment"));
    QVERIFY(!form->timerSave->isActive());
  }

  // An installed program (its palettes in ../share) keeps Favourites in the user's data
  // folder, also where it could write beside its executable, as root can.
  void anInstalledProgramSavesInTheDataFolder() {
    TExeFolder folder;
    QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("prefix/bin"))));
    QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("prefix/share/hueglass/palettes"))));
    // These globals make the program look installed in prefix/bin with its palettes in
    // prefix/share, so the window is built and created by hand under them.
    ExeDir = folder.Dir() + "prefix/bin/";
    ExeFileName = "hueglass";
    ExeBaseName = "hueglass";
    auto form = std::make_unique<TMainForm>();
    form->FormCreate();
    Add(*form, RGBColor(7, 8, 9), "Installed");
    form->FormDestroy();
    // The favourite is written under xdg/data/hueglass, and nothing is written beside the
    // executable.
    QVERIFY(folder.Read(QStringLiteral("xdg/data/hueglass/Favourites.gpl"))
                .contains("007 008 009 Installed"));
    QVERIFY(!QFile::exists(folder.Path(QStringLiteral("prefix/bin/Favourites.gpl"))));
  }

  void twoWindowsOnOneFileKeepWhatEachAdded() {
    TExeFolder folder;
    folder.Write("Favourites.gpl", PaletteText("Mine", 0, {"9 9 9 Nine"}));
    folder.WritePalette("p.gpl", PaletteText("P", 0, {"5 5 5 Five"}));
    auto one = folder.Start();
    auto two = folder.Start();
    const QString dir = QFileInfo(folder.Path("Favourites.gpl")).absolutePath();
    const std::vector<std::string> watched = two->watchFavourites->WatchedPaths();
    // The second window watches both the folder and the file itself, in that order.
    QCOMPARE(watched, (std::vector<std::string>{dir.toStdString(),
                                                folder.Path("Favourites.gpl").toStdString()}));

    Add(*one, RGBColor(1, 1, 1), "From one");
    // SaveFavouritesNow writes without waiting for the timer, which lets the other window see the
    // change.
    one->SaveFavouritesNow();
    // The other window sees the file change, takes it in and redraws the grid it shows.
    QTRY_COMPARE(Names(*two), QStringList({"Nine", "From one"}));
    QCOMPARE(two->cbbColorPalettes->currentIndex(), 0);
    // Selecting cell (1, 0) in the second window shows the entry it took in from the file.
    QVERIFY(two->gridColorsSelectCell(1, 0));
    QCOMPARE(two->edColorName->text(), QStringLiteral("From one"));

    // Both change; each save merges with what the other wrote.
    two->cbbColorPalettes->setCurrentIndex(1);  // showing another palette is fine too
    two->cbbColorPalettesChange();
    Add(*two, RGBColor(2, 2, 2), "From two");
    one->cbbColorPalettes->setCurrentIndex(0);
    one->cbbColorPalettesChange();
    RightClick(*one, 0, 0);  // removes Nine
    // The second window saves first while the first still has its own removal pending; the first
    // must merge, not overwrite.
    two->SaveFavouritesNow();
    QTRY_COMPARE(Names(*one), QStringList({"From one", "From two"}));
    QTRY_VERIFY(!one->timerSave->isActive());  // its own removal saved after the merge
    QTRY_COMPARE(Names(*two), QStringList({"From one", "From two"}));
    // FormDestroy writes what each window holds; the file keeps its palette name and the two
    // entries in order.
    one->FormDestroy();
    two->FormDestroy();
    TGIMPPalette saved;
    saved.LoadFromFile(folder.Path("Favourites.gpl").toStdString());
    QCOMPARE(saved.Name, std::string("Mine"));
    QCOMPARE(saved.Count(), 2);
    QCOMPARE(saved.Item(0).Name, std::string("From one"));
    QCOMPARE(saved.Item(1).Name, std::string("From two"));
  }

  // Each Ctrl+Z brings back the most recently removed favourite, at the place it had.
  void ctrlZBringsRemovedFavouritesBackInTurnAtTheirPlaces() {
    TExeFolder folder;
    folder.Write(
        "Favourites.gpl",
        PaletteText("Mine", 0, {"1 2 3 One", "4 5 6 Two", "7 8 9 Three", "10 11 12 Four"}));
    auto form = folder.Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* bar = form->findChild<TStatusBarEx*>("StatusBar");

    RightClick(*form, 1, 0);
    // The status message gives the name and the hex form in upper case.
    QCOMPARE(bar->currentMessage(), QStringLiteral("Removed Two (#040506) from Favourites. Press "
                                                   "Ctrl+Z to bring it back."));
    RightClick(*form, 2, 0);  // Four, now third
    QCOMPARE(Names(*form), QStringList({"One", "Three"}));
    form->SaveFavouritesNow();  // the removals reached the file in between

    form->gridColors->setFocus();
    // Ctrl+Z brings back Four first, after Three, where it was before.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Names(*form), QStringList({"One", "Three", "Four"}));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Brought Four (#0A0B0C) back to Favourites."));
    // Two then returns between One and Three, which makes the list whole again.
    form->actUndo->trigger();
    QCOMPARE(Names(*form), QStringList({"One", "Two", "Three", "Four"}));
    // With nothing left to undo, the status says so and the count stays at 4.
    form->actUndo->trigger();
    QCOMPARE(bar->currentMessage(), QStringLiteral("No removed favourite to bring back."));
    QCOMPARE(Favourites(*form).Count(), 4);
    // The undone removals reach the file through the delayed save, so the test waits up to a
    // second for them.
    const QByteArray restored = "004 005 006 Two\n007 008 009 Three\n010 011 012 Four\n";
    QTRY_VERIFY_WITH_TIMEOUT(folder.Read("Favourites.gpl").endsWith(restored), 1000);

    // Taken out again and added anew meanwhile: Ctrl+Z does not make a twin.
    RightClick(*form, 0, 0);
    Add(*form, RGBColor(1, 2, 3), "One again");
    // The undo finds One's color already present under its new name, says so, and adds no twin.
    form->actUndo->trigger();
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("#010203 is already in Favourites as One again."));
    QCOMPARE(Favourites(*form).Count(), 4);
  }

  // With a favourite shown, Enter in the name field (or leaving it) renames it, saved like any
  // change; Ctrl+Z, from the name field too, gives the names back in turn.
  void enterInTheNameFieldRenamesTheFavouriteShown() {
    TExeFolder folder;
    folder.Write("Favourites.gpl", PaletteText("Mine", 0, {"1 2 3 One", "4 5 6 Two"}));
    auto form = folder.Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* bar = form->findChild<TStatusBarEx*>("StatusBar");
    QLineEdit* name = form->edColorName;
    // typeName focuses the field, replaces its whole text (Backspace clears it when the text is
    // empty) and presses Return.
    const auto typeName = [&](const QString& text) {
      name->setFocus(Qt::OtherFocusReason);
      name->selectAll();
      if (text.isEmpty())
        QTest::keyClick(name, Qt::Key_Backspace);
      else
        QTest::keyClicks(name, text);
      QTest::keyClick(name, Qt::Key_Return);
    };

    // Focusing cell (1, 0) makes Two the shown favourite, which is the one Enter renames.
    QVERIFY(form->gridColors->FocusCell(1, 0));
    typeName("Deux");
    QTRY_COMPARE(Names(*form), QStringList({"One", "Deux"}));
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Two (#040506) is now called Deux. Press Ctrl+Z to undo."));
    QTRY_VERIFY_WITH_TIMEOUT(folder.Read("Favourites.gpl").endsWith("004 005 006 Deux\n"), 2000);
    // An empty name is accepted, and the message then gives only the hex form.
    typeName("");
    QTRY_COMPARE(Names(*form), QStringList({"One", ""}));
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("#040506 has no name now. Press Ctrl+Z to undo."));

    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);  // the focus is still in the field
    QTRY_COMPARE(Names(*form), QStringList({"One", "Deux"}));
    QCOMPARE(bar->currentMessage(), QStringLiteral("#040506 is called Deux again."));
    QCOMPARE(name->text(), QStringLiteral("Deux"));
    // The second undo restores the original name, and the delayed save writes it back.
    form->actUndo->trigger();
    QTRY_COMPARE(Names(*form), QStringList({"One", "Two"}));
    QTRY_VERIFY_WITH_TIMEOUT(folder.Read("Favourites.gpl").endsWith("004 005 006 Two\n"), 2000);

    // Not the favourite shown (a typed color), or another palette: Enter renames nothing.
    form->edColorHex->setFocus(Qt::OtherFocusReason);
    form->edColorHex->selectAll();
    QTest::keyClicks(form->edColorHex, QStringLiteral("#0a0b0c"));
    // The typed color is not in Favourites, so nothing is shown there to rename.
    QTRY_COMPARE(form->shpColor->Color(), RGBColor(10, 11, 12));
    typeName("Nobody");
    // Instead of renaming, the status offers Insert to add the color under the typed name.
    QTRY_COMPARE(bar->currentMessage(),
                 QStringLiteral("#0A0B0C is not in Favourites. Press Insert to add it as Nobody."));
    QCOMPARE(Names(*form), QStringList({"One", "Two"}));

    // Leaving the field takes the typed name as Enter does.
    QVERIFY(form->gridColors->FocusCell(0, 0));
    name->setFocus(Qt::OtherFocusReason);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Uno"));
    // Moving focus away with Tab commits the typed name, just as Enter does.
    form->edColorHex->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Names(*form), QStringList({"Uno", "Two"}));
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("One (#010203) is now called Uno. Press Ctrl+Z to undo."));
  }

  // Wherever the focus is; a field typed into since the removal undoes its own typing first.
  void ctrlZInATextFieldBringsTheFavouriteBackAfterTheFieldsOwnUndo() {
    TExeFolder folder;
    folder.Write("Favourites.gpl", PaletteText("Mine", 0, {"1 2 3 One", "4 5 6 Two"}));
    auto form = folder.Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // For each field: One is removed while the field has focus, focus is put back, and Ctrl+Z from
    // inside the field must still bring One back.
    for (QLineEdit* edit : {form->edColorHex, form->edColorName, form->edColorR}) {
      edit->setFocus();
      QTRY_VERIFY(edit->hasFocus());
      RightClick(*form, 0, 0);
      QTRY_VERIFY(form->gridColors->hasFocus());  // as a click would
      QCOMPARE(Names(*form), QStringList({"Two"}));
      edit->setFocus();
      QTRY_VERIFY(edit->hasFocus());
      QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
      QTRY_COMPARE(Names(*form), QStringList({"One", "Two"}));
    }

    // Two is removed, and then the name field gets its own typing to undo.
    RightClick(*form, 1, 0);
    form->edColorName->setFocus();
    QTRY_VERIFY(form->edColorName->hasFocus());
    form->edColorName->selectAll();
    QTest::keyClicks(form->edColorName, "typed");
    QTRY_COMPARE(form->edColorName->text(), QStringLiteral("typed"));
    // The first Ctrl+Z only undoes the field's typing, so Favourites still lacks Two.
    QTest::keyClick(form->edColorName, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(form->edColorName->text() != QStringLiteral("typed"));
    QCOMPARE(Names(*form), QStringList({"One"}));
    // The second Ctrl+Z, with the field having nothing more to undo, brings Two back.
    QTest::keyClick(form->edColorName, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(Names(*form), QStringList({"One", "Two"}));
  }

  // Adding matches by color only: the same RGB under another name is refused with the existing
  // name, and the count stays at 1.
  void addingSaysWhatWasAddedOrThatItIsThereAlready() {
    TExeFolder folder;
    folder.WritePalette("p.gpl", PaletteText("P", 0, {"255 128 0 Orange"}));
    auto form = folder.Start();
    auto* bar = form->findChild<TStatusBarEx*>("StatusBar");
    Add(*form, RGBColor(255, 128, 0), "Orange");
    QCOMPARE(bar->currentMessage(), QStringLiteral("Added Orange (#FF8000) to Favourites."));
    Add(*form, RGBColor(255, 128, 0), "Another name");
    QCOMPARE(bar->currentMessage(), QStringLiteral("#FF8000 is already in Favourites as Orange."));
    QCOMPARE(Favourites(*form).Count(), 1);
  }
};

QTEST_MAIN(TestMainFormFavourites)
#include "test_mainform_favourites.moc"
