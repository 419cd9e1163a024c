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
  const TGIMPPalette& favourites = FLibrary->List().Palette(0);
  const long long i = CellIndex(gridColors->Col(), gridColors->Row());
  if (i < 0 || i >= favourites.Count()) return -1;
  // Typing or picking another color leaves the cell current but no longer shown.
  if (favourites.Item(static_cast<int>(i)).ToColor() != shpColor->color()) return -1;
  return static_cast<int>(i);
}

void TMainForm::edColorNameReturnPressed() {
  const int i = CurrentFavourite();
  if (i < 0) return;  // the name waits for the favourites button
  const std::string typed = edColorName->text().toUtf8().toStdString();
  const std::string name = Trim(typed).empty() ? std::string() : typed;
  TGIMPColor& e = FLibrary->List().Palette(0).Item(i);
  edColorName->setModified(false);  // Ctrl+Z now reaches the window (eventFilter)
  if (e.Name == name) return;
  const TGIMPColor before = e;
  RenameFavourite(i, name);
  FRemoved.push_back(TRemovedFavourite{before, i, true});
  ShowStatus(name.empty()
                 ? Tr("%1 has no name now. Press Ctrl+Z to undo.").arg(HexOf(before))
                 : Tr("%1 is now called %2. Press Ctrl+Z to undo.")
                       .arg(Label(before), QString::fromUtf8(name)));
  FavouritesChanged();
}

// The favourite may have moved since (removals, another copy's changes): found by its color.
void TMainForm::UndoRename(const TGIMPColor& before) {
  const int i = FLibrary->List().Palette(0).IndexOfColor(before);
  if (i < 0) {
    ShowStatus(Tr("%1 is no longer in Favourites.").arg(HexOf(before)));
    return;
  }
  const bool shown = CurrentFavourite() == i;
  RenameFavourite(i, before.Name);
  if (shown) edColorName->setText(QString::fromUtf8(before.Name));
  ShowStatus(Trim(before.Name).empty()
                 ? Tr("%1 has no name again.").arg(HexOf(before))
                 : Tr("%1 is called %2 again.").arg(HexOf(before), QString::fromUtf8(before.Name)));
  FavouritesChanged();
}

void TMainForm::RenameFavourite(int i, const std::string& name) {
  TGIMPPalette& favourites = FLibrary->List().Palette(0);
  favourites.Item(i).Name = name;
  favourites.Modified = true;
}

}  // namespace hueglass
