// The palettes menu (its button beside the chooser, and the grid's context menu): palettes of
// one's own made, copied, renamed and deleted, the current color added to one, and Clear
// history. Each action has a key, a hint and an accessible name.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <functional>

#include "color/DirectionIsolation.h"
#include "library/History.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

// Hints: "short|long", as the controls' are.
constexpr const char* HintPalettesMenu =
    N_("Palettes menu|New, copy, rename and delete palettes of your own; add the current color "
       "to one; clear the history. The Menu key on the palette grid opens it too.");
// Pairs one of the form's action fields, named by a pointer to member so the table can stay
// constexpr, with its untranslated menu text and its "short|long" hint; DescribePaletteMenu
// reaches each action through this->*Action.
struct TActionText {
  QAction* TMainForm::*Action;
  const char* Text;
  const char* Hint;
};
// Six entries, one per action made in CreatePaletteMenu; actExportPalette sits in the menu but
// takes no text from this table.
constexpr TActionText ActionTexts[] = {
    {&TMainForm::actNewPalette, N_("&New palette…"),
     N_("New palette|Makes an empty palette of your own and shows it.")},
    {&TMainForm::actSaveAsPalette, N_("&Save as new palette…"),
     N_("Save as new palette|Makes a palette of your own holding a copy of the palette shown "
        "(History, Favourites or any other).")},
    {&TMainForm::actRenamePalette, N_("&Rename palette…"),
     N_("Rename palette|Gives the palette of your own that is shown another name (and file "
        "name).")},
    {&TMainForm::actDeletePalette, N_("&Delete palette"),
     N_("Delete palette|Moves the palette of your own that is shown to the trash.")},
    {&TMainForm::actAddToPalette, N_("&Add current color to this palette"),
     N_("Add current color to this palette|Adds the current color to the palette of your own "
        "that is shown (a right click removes it, Ctrl+Z brings it back).")},
    {&TMainForm::actClearHistory, N_("&Clear history"),
     N_("Clear history|Empties History, the colors you took; Ctrl+Z brings them back.")},
};

// To the desktop's trash, where there is one; never removed for good without one.
bool MoveToTrash(const std::string& path) { return QFile::moveToTrash(QString::fromUtf8(path)); }

}  // namespace

// Must run before DescribePaletteMenu, which reads btnPalettes, mnuPalettes and every action named
// in ActionTexts; actExportPalette is not made here, so it must already exist when this adds it to
// the menu.
void TMainForm::CreatePaletteMenu() {
  btnPalettes = new QToolButton(grpColorPalette);
  btnPalettes->setObjectName(QStringLiteral("btnPalettes"));
  btnPalettes->setGeometry(207, 15, 22, 22);
  btnPalettes->setAutoRaise(true);
  btnPalettes->setFocusPolicy(Qt::TabFocus);
  btnPalettes->setIconSize(QSize(16, 16));
  btnPalettes->setIcon(QIcon(QStringLiteral(":/glyphs/palettes.png")));
  // InstantPopup: a click opens the menu at once, and the button has no action of its own.
  btnPalettes->setPopupMode(QToolButton::InstantPopup);
  SetHint(btnPalettes, HintPalettesMenu);

  mnuPalettes = new QMenu(this);
  mnuPalettes->setObjectName(QStringLiteral("mnuPalettes"));
  // Each action is parented to the form and starts without text; DescribePaletteMenu gives it its
  // text and hints once translations are in place.
  const auto make = [this](const char* name, QKeyCombination key) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // its key works with the menu closed
    return a;
  };
  actNewPalette = make("actNewPalette", NewPaletteKey);
  actSaveAsPalette = make("actSaveAsPalette", SaveAsPaletteKey);
  actRenamePalette = make("actRenamePalette", RenamePaletteKey);
  actDeletePalette = make("actDeletePalette", DeletePaletteKey);
  actAddToPalette = make("actAddToPalette", AddToPaletteKey);
  actClearHistory = make("actClearHistory", ClearHistoryKey);
  mnuPalettes->addAction(actNewPalette);
  mnuPalettes->addAction(actSaveAsPalette);
  mnuPalettes->addAction(actExportPalette);
  mnuPalettes->addAction(actRenamePalette);
  mnuPalettes->addAction(actDeletePalette);
  mnuPalettes->addSeparator();
  mnuPalettes->addAction(actAddToPalette);
  mnuPalettes->addSeparator();
  mnuPalettes->addAction(actClearHistory);
  // Without this a menu shows no tool tips, and the short hints set in DescribePaletteMenu would
  // never appear.
  mnuPalettes->setToolTipsVisible(true);
  btnPalettes->setMenu(mnuPalettes);

  // The grid's menu is this one too (FilterGridMenuEvent, MainFormExport.cpp).

  connect(mnuPalettes, &QMenu::aboutToShow, this, &TMainForm::UpdatePaletteActions);
  // The greying from aboutToShow is undone on close, so that every key reaches its handler and
  // PaletteActionRefused can say why nothing happened.
  connect(mnuPalettes, &QMenu::aboutToHide, this, &TMainForm::EnablePaletteActions);
  connect(actNewPalette, &QAction::triggered, this, &TMainForm::actNewPaletteExecute);
  connect(actSaveAsPalette, &QAction::triggered, this, &TMainForm::actSaveAsPaletteExecute);
  connect(actRenamePalette, &QAction::triggered, this, &TMainForm::actRenamePaletteExecute);
  connect(actDeletePalette, &QAction::triggered, this, &TMainForm::actDeletePaletteExecute);
  connect(actAddToPalette, &QAction::triggered, this, &TMainForm::actAddToPaletteExecute);
  connect(actClearHistory, &QAction::triggered, this, &TMainForm::actClearHistoryExecute);
}

// Once translated: texts, hints (tool tip and status tip), accessible names, the keys.
void TMainForm::DescribePaletteMenu() {
  // For a hint "New palette|Makes an empty palette…", bar is 11: the tool tip becomes "New
  // palette" plus the key in brackets, and the status tip the text after the bar; a hint without a
  // bar serves as both.
  for (const TActionText& t : ActionTexts) {
    QAction* a = this->*t.Action;
    a->setText(Tr(t.Text));
    const QString hint = Tr(t.Hint);
    const int bar = hint.indexOf(QLatin1Char('|'));
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    // An action without a shortcut gets an empty key text here, so its tool tip ends in " ()".
    a->setToolTip(shortHint +
                  QStringLiteral(" (%1)").arg(a->shortcut().toString(QKeySequence::NativeText)));
    a->setStatusTip(bar < 0 ? hint
                            : hint.mid(bar + 1));  // a menu entry's accessible name is its text
  }
  // Uses whatever tool tip and status tip the button holds at this point, so the hint set in
  // CreatePaletteMenu must already be there.
  btnPalettes->setAccessibleName(btnPalettes->toolTip());
  btnPalettes->setAccessibleDescription(btnPalettes->statusTip());
  mnuPalettes->setAccessibleName(btnPalettes->toolTip());
  // Tab moves from the chooser to this button and then to the favourites button.
  setTabOrder(cbbColorPalettes, btnPalettes);
  setTabOrder(btnPalettes, btnColorFavorites);
}

// What can be done depends on the palette shown.
bool TMainForm::PaletteActionPossible(const QAction* action) {
  // With fewer than two chooser entries every action is impossible.
  const bool ready = FLibrary && FLibrary->List().Count() >= 2;
  const bool folder = ready && !FLibrary->OwnPalettes().Folder().empty();
  const bool own = ready && FLibrary->OwnPalettes().Find(DisplayedPalette()) != nullptr;
  if (action == actNewPalette) return folder;
  if (action == actSaveAsPalette) return folder && DisplayedPalette() != nullptr;
  // Clear history needs at least one color in History, whichever palette is shown.
  if (action == actClearHistory) return ready && FLibrary->History().Palette()->Count() > 0;
  // Rename, delete, add, and any other action passed in, need the shown palette to be one of one's
  // own.
  return own;
}

// The open menu greys out what cannot be done now; closed, every key reaches its handler,
// which says why it cannot (a disabled action's key would do nothing at all).
void TMainForm::UpdatePaletteActions() {
  // Export needs only some palette to be shown.
  actExportPalette->setEnabled(DisplayedPalette() != nullptr);
  for (QAction* a : {actNewPalette, actSaveAsPalette, actRenamePalette, actDeletePalette,
                     actAddToPalette, actClearHistory})
    a->setEnabled(PaletteActionPossible(a));
}

void TMainForm::EnablePaletteActions() {
  actExportPalette->setEnabled(true);
  for (QAction* a : {actNewPalette, actSaveAsPalette, actRenamePalette, actDeletePalette,
                     actAddToPalette, actClearHistory})
    a->setEnabled(true);
}

// Said when a key asks for what the palette shown does not allow.
bool TMainForm::PaletteActionRefused(const QAction* action) {
  if (PaletteActionPossible(action)) return false;
  // With too few chooser entries the refusal is silent: no status message.
  if (!FLibrary || FLibrary->List().Count() < 2) return true;
  if (action == actClearHistory)
    ShowStatus(Tr("History is empty already."));
  else if (action == actNewPalette || action == actSaveAsPalette)
    ShowStatus(Tr("There is no data folder for palettes of your own."));
  else
    ShowStatus(Tr("Show a palette of your own for this."));
  return true;
}

// From the Menu key or Shift+F10: the menu at the current cell. A right click keeps its one
// meaning in a kept palette (it removes a color); elsewhere it opens the menu where clicked.
bool TMainForm::gridColorsContextMenu(bool byKeyboard) {
  // A mouse click returns false, leaving the event to its other handling.
  if (!byKeyboard) return false;
  // Scrolls the current cell into view first, so the point taken from its rectangle lies in the
  // visible viewport.
  gridColors->ShowCurrentCell();
  const QRect cell = gridColors->CellRect(gridColors->Col(), gridColors->Row());
  UpdatePaletteActions();
  mnuPalettes->popup(gridColors->viewport()->mapToGlobal(cell.center()));
  return true;
}

// ---- The dialogs: asked without an event loop of their own; the answer does the work ----

void TMainForm::AskPaletteName(const QString& title, const QString& label, const QString& text,
                               void (TMainForm::*done)(const QString&)) {
  // Opened with open(), not exec(); WA_DeleteOnClose frees it on close, and `done` runs only when
  // the user accepts, with the text as typed (possibly empty); a cancel calls nothing.
  auto* dialog = new QInputDialog(this);
  dialog->setObjectName(QStringLiteral("dlgPaletteName"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  dialog->setLabelText(label);
  dialog->setTextValue(text);
  connect(dialog, &QInputDialog::textValueSelected, this,
          [this, done](const QString& name) { (this->*done)(name); });
  dialog->open();
}

void TMainForm::actNewPaletteExecute() {
  // Checked again here because keys reach this handler even when the action is impossible.
  if (PaletteActionRefused(actNewPalette)) return;
  AskPaletteName(Tr("New palette"), Tr("Name of the new palette:"), Tr("New palette"),
                 &TMainForm::NewPalette);
}

void TMainForm::actSaveAsPaletteExecute() {
  if (PaletteActionRefused(actSaveAsPalette)) return;
  // The proposed name comes from the chooser text at this index, so a palette listed as "Web" is
  // offered as "Web (copy)".
  const int i = cbbColorPalettes->currentIndex();
  AskPaletteName(Tr("Save as new palette"), Tr("Name of the copy:"),
                 // TRANSLATORS: the proposed name of a copy; %1 is the palette copied.
                 Tr("%1 (copy)").arg(QString::fromUtf8(FLibrary->List().Text(i))),
                 &TMainForm::SaveAsNewPalette);
}

void TMainForm::actRenamePaletteExecute() {
  if (PaletteActionRefused(actRenamePalette)) return;
  // The field starts with the palette's full Name, not its chooser text.
  AskPaletteName(Tr("Rename palette"), Tr("New name of the palette:"),
                 QString::fromUtf8(DisplayedPalette()->Name), &TMainForm::RenameShownPalette);
}

void TMainForm::actDeletePaletteExecute() {
  if (PaletteActionRefused(actDeletePalette)) return;
  auto* box =
      new QMessageBox(QMessageBox::Question, Tr("Delete palette"),
                      Tr("Move the palette %1 to the trash?")
                          .arg(QString::fromUtf8(IsolateDirection(DisplayedPalette()->Name))),
                      QMessageBox::Yes | QMessageBox::No, this);
  box->setObjectName(QStringLiteral("dlgDeletePalette"));
  box->setDefaultButton(QMessageBox::Yes);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The box is non-modal, so the shown palette may change before the answer; the deletion goes
  // ahead only if the same palette is still displayed.
  const TGIMPPalette* asked = DisplayedPalette();
  connect(box, &QMessageBox::finished, this, [this, asked](int answer) {
    if (answer == QMessageBox::Yes && DisplayedPalette() == asked) DeleteShownPalette();
  });
  box->open();
}

// The palette made is shown, its first color current.
void TMainForm::ShowMadePalette(TGIMPPalette* made, const TSaveResult& result) {
  // The chooser is filled first so that the new palette has an index to select.
  FillChooser();
  const int at = FLibrary->List().IndexOfPalette(made);
  cbbColorPalettes->setCurrentIndex(at);
  cbbColorPalettesChange();
  // Any other result goes to SaveKeptNow for the palette's kept record.
  if (result.Kind == TSaveKind::skSaved)
    ShowStatus(Tr("Palette %1 saved as %2.")
                   .arg(QString::fromUtf8(IsolateDirection(made->Name)),
                        QString::fromUtf8(FLibrary->PalettePath(made))));
  else
    SaveKeptNow(*FLibrary->KeptOf(made));  // says why, and tries again
}

void TMainForm::NewPalette(const QString& name) {
  // Checked again because the answer arrives later, from the open dialog.
  if (!FLibrary || FLibrary->OwnPalettes().Folder().empty()) return;
  TGIMPPalette* made = nullptr;
  const TSaveResult result = FLibrary->CreateOwnPalette(name.toUtf8().toStdString(), nullptr, made);
  ShowMadePalette(made, result);
}

void TMainForm::SaveAsNewPalette(const QString& name) {
  TGIMPPalette* from = DisplayedPalette();
  if (!from || FLibrary->OwnPalettes().Folder().empty()) return;
  std::vector<TLoadError> problems;
  // The colors are read before copying so that the copy holds them; problems met here are dropped.
  FLibrary->ReadColors(*from, problems);  // a palette shown before its colors were read
  TGIMPPalette* made = nullptr;
  const TSaveResult result = FLibrary->CreateOwnPalette(name.toUtf8().toStdString(), from, made);
  ShowMadePalette(made, result);
}

void TMainForm::RenameShownPalette(const QString& name) {
  TFavourites* own = FLibrary ? FLibrary->OwnPalettes().Find(DisplayedPalette()) : nullptr;
  if (!own) return;
  // Taken before the rename, so the message can say "Palette Old is now called New".
  const QString before = QString::fromUtf8(own->Palette()->Name);
  const TSaveResult result = FLibrary->RenameOwnPalette(*own, name.toUtf8().toStdString());
  FillChooser();
  cbbColorPalettes->setCurrentIndex(FLibrary->List().IndexOfPalette(own->Palette()));
  // The shown palette and its path are refreshed so that a later reload finds the palette by its
  // new file path.
  FShownPalette = DisplayedPalette();
  FShownPath = FLibrary->PalettePath(FShownPalette);
  if (result.Kind == TSaveKind::skSaved)
    ShowStatus(Tr("Palette %1 is now called %2.")
                   .arg(before, QString::fromUtf8(IsolateDirection(own->Palette()->Name))));
  else
    SaveKeptNow(*own);
}

void TMainForm::DeleteShownPalette() {
  TFavourites* own = FLibrary ? FLibrary->OwnPalettes().Find(DisplayedPalette()) : nullptr;
  if (!own) return;
  // Name, path and pointer are taken before the deletion; `gone` serves below only as a value to
  // erase from FUndoOrder.
  const QString name = QString::fromUtf8(IsolateDirection(own->Palette()->Name));
  const QString path = QString::fromUtf8(own->Path());
  const TGIMPPalette* gone = own->Palette();
  // On failure nothing else changes: chooser, shown palette and undo order stay as they were.
  if (!FLibrary->DeleteOwnPalette(*own, MoveToTrash)) {
    ShowStatus(
        Tr("Palette %1 could not be moved to the trash; %2 is left as it is.").arg(name, path));
    return;
  }
  // Removes every occurrence of the deleted palette from FUndoOrder.
  std::erase(FUndoOrder, gone);
  FillChooser();
  // After a deletion the first chooser entry is shown.
  cbbColorPalettes->setCurrentIndex(0);
  cbbColorPalettesChange();
  ShowStatus(Tr("Palette %1 moved to the trash.").arg(name));
}

void TMainForm::actAddToPaletteExecute() {
  if (PaletteActionRefused(actAddToPalette)) return;
  // Not null: PaletteActionRefused let the add through only when the shown palette is one of one's
  // own.
  TFavourites* own = FLibrary->OwnPalettes().Find(DisplayedPalette());
  // A short hex form still being typed counts before the swatch color is read.
  FinishTyping();
  const TAddition addition =
      own->Add(shpColor->Color(), edColorName->text().toUtf8().toStdString());
  // Index is that of the new entry or of the one already holding the color; with 8 columns, index
  // 19 focuses column 3, row 2.
  const TGIMPColor& e = own->Palette()->Item(addition.Index);
  const QString hex = HexQText(e.ToColor());
  ShowStatus(addition.Added ? Tr("Added %1 to %2.").arg(hex, KeptText(*own))
                            : Tr("%1 is already in %2.").arg(hex, KeptText(*own)));
  RedrawPalette();
  const int cols = gridColors->ColCount();
  gridColors->FocusCell(addition.Index % cols, addition.Index / cols);
  // The palette is saved only when a color was actually added.
  if (addition.Added) SaveKeptNow(*own);
}

}  // namespace hueglass
