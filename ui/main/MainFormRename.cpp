// Naming a favourite: with Favourites shown and its current cell's color in the panel, Enter
// in the name field, or leaving it, gives that favourite the name typed. Saved like any change,
// undone by Ctrl+Z.
#include <QComboBox>
#include <QLineEdit>

#include "color/ShownArgument.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

QString HexOf(const TGIMPColor& e) { return HexQText(e.ToColor()); }

QString Shown(std::string_view name) { return QString::fromUtf8(CutName(name)); }

// "Name (#RRGGBB)", or the hex form alone for a favourite without a name.
QString Label(const TGIMPColor& e) {
  if (Trim(e.Name).empty()) return HexOf(e);
  return Shown(e.Name) + QStringLiteral(" (") + HexOf(e) + QLatin1Char(')');
}

}  // namespace

int TMainForm::CurrentFavourite() {
  if (!FLibrary || FLibrary->List().Count() == 0 || cbbColorPalettes->currentIndex() != 0)
    return -1;
  const TGIMPPalette& favourites = *FLibrary->Favourites().Palette();
  const long long i = CellIndex(gridColors->Col(), gridColors->Row());
  if (i < 0 || i >= favourites.Count()) return -1;
  // Typing or picking another color leaves the cell current but no longer shown.
  if (favourites.Item(static_cast<int>(i)).ToColor() != shpColor->Color()) return -1;
  return static_cast<int>(i);
}

// The same for the palette of one's own shown.
int TMainForm::CurrentKeptEntry() {
  TFavourites* kept = ShownKept();
  if (!kept) return -1;
  const TGIMPPalette& p = *kept->Palette();
  const long long i = CellIndex(gridColors->Col(), gridColors->Row());
  if (i < 0 || i >= p.Count()) return -1;
  if (p.Item(static_cast<int>(i)).ToColor() != shpColor->Color()) return -1;
  return static_cast<int>(i);
}

// Enter, or leaving the field, in a palette of one's own names its entry shown; false where
// no such palette is shown.
bool TMainForm::RenameOwnEntry() {
  TFavourites* own = FLibrary ? FLibrary->OwnPalettes().Find(DisplayedPalette()) : nullptr;
  if (!own) return false;
  const int entry = CurrentKeptEntry();
  if (entry < 0) return true;
  const TGIMPColor before = own->Palette()->Item(entry);
  edColorName->setModified(false);
  if (!own->Rename(entry, NameFieldText())) return true;
  NoteUndoable(own->Palette());
  const std::string& now = own->Palette()->Item(entry).Name;
  ShowStatus(now.empty()
                 ? Tr("%1 has no name now. Press Ctrl+Z to undo.").arg(HexOf(before))
                 : Tr("%1 is now called %2. Press Ctrl+Z to undo.").arg(Label(before), Shown(now)));
  SaveKeptNow(*own);
  return true;
}

// Enter with a color that is no favourite says how to keep it under the name typed.
void TMainForm::edColorNameReturnPressed() {
  if (RenameOwnEntry()) return;
  if (CurrentFavourite() < 0) {
    const QString name = edColorName->text().trimmed();
    if (!name.isEmpty())
      ShowStatus(Tr("%1 is not in Favourites. Press Insert to add it as %2.")
                     .arg(HexQText(shpColor->Color()), name));
    return;
  }
  TakeTypedName();
}

// Leaving the field takes the name too: a name left showing unsaved would look taken.
void TMainForm::edColorNameEditingFinished() {
  if (!edColorName->isModified() || RenameOwnEntry()) return;
  if (CurrentFavourite() >= 0) TakeTypedName();
}

void TMainForm::TakeTypedName() {
  const int i = CurrentFavourite();
  if (i < 0) return;  // the name waits for the favourites button
  const std::string name = NameFieldText();
  const TGIMPColor before = FLibrary->Favourites().Palette()->Item(i);
  edColorName->setModified(false);  // Ctrl+Z now reaches the window (eventFilter)
  if (!FLibrary->Favourites().Rename(i, name)) return;
  NoteUndoable(FLibrary->Favourites().Palette());
  const std::string& now = FLibrary->Favourites().Palette()->Item(i).Name;
  ShowStatus(now.empty()
                 ? Tr("%1 has no name now. Press Ctrl+Z to undo.").arg(HexOf(before))
                 : Tr("%1 is now called %2. Press Ctrl+Z to undo.").arg(Label(before), Shown(now)));
  FavouritesChanged();
}

void TMainForm::NoteRenameUndone(const TRestoration& undone) {
  const TGIMPColor& before = undone.Entry;
  if (undone.Kind == TRestoration::rkRenamedGone) {
    ShowStatus(Tr("%1 is no longer in Favourites.").arg(HexOf(before)));
    return;
  }
  if (CurrentFavourite() == undone.Index) ShowEntryName(before.Name);
  ShowStatus(Trim(before.Name).empty()
                 ? Tr("%1 has no name again.").arg(HexOf(before))
                 : Tr("%1 is called %2 again.").arg(HexOf(before), Shown(before.Name)));
  FavouritesChanged();
}

}  // namespace hueglass
