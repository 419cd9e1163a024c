// The chooser follows the palette folders: a palette added, changed or removed while the
// program runs is shown without a restart. Favourites is never reloaded here.
#include <QComboBox>
#include <QStringList>

#include "platform/FileSystemWatcher.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

std::vector<std::string> ChooserTexts(const TPaletteList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

}  // namespace

void TMainForm::FillChooser() {
  cbbColorPalettes->clear();
  const TPaletteList& list = FLibrary->List();
  QStringList texts;
  texts.reserve(list.Count());
  for (int i = 0; i < list.Count(); ++i) texts << QString::fromUtf8(list.Text(i));
  cbbColorPalettes->addItems(texts);
}

// The folders only: a file written, added or removed in one is found by its stamp, so a
// folder of any number of palettes costs one watch.
void TMainForm::ArmPaletteWatch() {
  std::vector<std::string> dirs;
  for (const TPaletteFolder& folder : FLibrary->PaletteFolders()) dirs.push_back(folder.Dir);
  watchPaletteFolders->SetPaths(dirs);
}

// Only errors the last load did not have are shown: a file that stays unreadable is
// reported once, not at every change in its folder.
void TMainForm::NoteLoadErrors(const std::vector<TLoadError>& errors) {
  std::set<std::string> known;
  std::vector<TLoadError> fresh;
  for (const TLoadError& e : errors) {
    known.insert(e.Message);
    if (!FKnownLoadErrors.count(e.Message)) fresh.push_back(e);
  }
  FKnownLoadErrors.swap(known);
  FLoadErrors = std::move(fresh);
}

void TMainForm::watchPaletteFoldersChange() {
  if (!FLibrary) return;
  FinishLoading();  // a reload replaces what a load in progress would add
  DropLibraryIndex();
  TPaletteList& list = FLibrary->List();
  const int shown = cbbColorPalettes->currentIndex();
  std::string shownPath;
  std::string shownText;
  if (shown > 0 && shown < list.Count()) {
    shownPath = FLibrary->PalettePath(&list.Palette(shown));
    shownText = list.Palette(shown).SaveToText();
  }
  const std::vector<std::string> textsBefore = ChooserTexts(list);

  NoteLoadErrors(FLibrary->ReloadPaletteFiles());
  ArmPaletteWatch();
  if (ChooserTexts(list) != textsBefore) FillChooser();

  // The palette shown stays selected while its file is there; the grid and the panel are
  // shown afresh only when its colors changed, or Favourites when the file went away.
  int index = 0;
  for (int i = 1; !shownPath.empty() && i < list.Count(); ++i)
    if (FLibrary->PalettePath(&list.Palette(i)) == shownPath) index = i;
  cbbColorPalettes->setCurrentIndex(index);
  FShownPalette = &list.Palette(index);
  const bool same = index == 0 ? shown <= 0 : list.Palette(index).SaveToText() == shownText;
  if (same)
    gridColors->viewport()->update();
  else
    cbbColorPalettesChange();
  StartLibraryIndex();

  ShowLoadErrors();  // last: its message box runs an event loop
}

}  // namespace hueglass
