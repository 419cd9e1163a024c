// Naming a favourite: with Favourites shown and its current cell's color in the panel, Enter
// in the name field gives that favourite the name typed. Saved like any change, undone by
// Ctrl+Z.
#include <QComboBox>
#include <QLineEdit>

#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

QString HexOf(const TGIMPColor& e) { return HexQText(e.ToColor()); }

// "Name (#RRGGBB)", or the hex form alone for a favourite without a name.
QString Label(const TGIMPColor& e) {
  if (Trim(e.Name).empty()) return HexOf(e);
  return QString::fromUtf8(e.Name) + QStringLiteral(" (") + HexOf(e) + QLatin1Char(')');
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

void TMainForm::edColorNameReturnPressed() {
  TFavourites* own = FLibrary ? FLibrary->OwnPalettes().Find(DisplayedPalette()) : nullptr;
  if (own) {
    const int entry = CurrentKeptEntry();
    if (entry < 0) return;
    const TGIMPColor before = own->Palette()->Item(entry);
    edColorName->setModified(false);
    if (!own->Rename(entry, edColorName->text().toUtf8().toStdString())) return;
    NoteUndoable(own->Palette());
    const std::string& now = own->Palette()->Item(entry).Name;
    ShowStatus(now.empty() ? Tr("%1 has no name now. Press Ctrl+Z to undo.").arg(HexOf(before))
                           : Tr("%1 is now called %2. Press Ctrl+Z to undo.")
                                 .arg(Label(before), QString::fromUtf8(now)));
    SaveKeptNow(*own);
    return;
  }
  const int i = CurrentFavourite();
  if (i < 0) return;  // the name waits for the favourites button
  const std::string name = edColorName->text().toUtf8().toStdString();
  const TGIMPColor before = FLibrary->Favourites().Palette()->Item(i);
  edColorName->setModified(false);  // Ctrl+Z now reaches the window (eventFilter)
  if (!FLibrary->Favourites().Rename(i, name)) return;
  NoteUndoable(FLibrary->Favourites().Palette());
  const std::string& now = FLibrary->Favourites().Palette()->Item(i).Name;
  ShowStatus(now.empty() ? Tr("%1 has no name now. Press Ctrl+Z to undo.").arg(HexOf(before))
                         : Tr("%1 is now called %2. Press Ctrl+Z to undo.")
                               .arg(Label(before), QString::fromUtf8(now)));
  FavouritesChanged();
}

void TMainForm::NoteRenameUndone(const TRestoration& undone) {
  const TGIMPColor& before = undone.Entry;
  if (undone.Kind == TRestoration::rkRenamedGone) {
    ShowStatus(Tr("%1 is no longer in Favourites.").arg(HexOf(before)));
    return;
  }
  if (CurrentFavourite() == undone.Index) edColorName->setText(QString::fromUtf8(before.Name));
  ShowStatus(Trim(before.Name).empty()
                 ? Tr("%1 has no name again.").arg(HexOf(before))
                 : Tr("%1 is called %2 again.").arg(HexOf(before), QString::fromUtf8(before.Name)));
  FavouritesChanged();
}

}  // namespace hueglass
