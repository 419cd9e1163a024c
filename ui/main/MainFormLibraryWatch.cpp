// The chooser follows the palette folders: a palette added, changed or removed while the
// program runs is shown without a restart. Favourites is never reloaded here.
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <string>

#include "platform/FileSystemWatcher.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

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

// Read in steps as the load is: a large file in a palette folder holds nothing up. The
// chooser and the grid stay as they are until every header is read.
void TMainForm::watchPaletteFoldersChange() {
  if (!FLoader) return;
  FLoader->Reload();
  FLoadProblems.LoadBegun();
  RunLoader(LoadSlice);  // a folder of small files is read at once
}

// The palette shown stays selected while its file is there; the grid and the panel are
// shown afresh only when its colors changed (a palette kept with its colors is the very
// object shown before), or Favourites when the file went away.
void TMainForm::ReloadApplied() {
  const TPaletteList& list = FLibrary->List();
  bool textsSame = cbbColorPalettes->count() == list.Count();
  for (int i = 0; textsSame && i < list.Count(); ++i)
    textsSame = cbbColorPalettes->itemText(i) == QString::fromUtf8(list.Text(i));
  if (!textsSame) FillChooser();

  // A kept palette (Favourites, History, one's own) is the same object while it is there.
  const int kept = FLibrary->KeptOf(FShownPalette) ? list.IndexOfPalette(FShownPalette) : -1;
  int index = std::max(0, kept);
  for (int i = 1; kept < 0 && !FShownPath.empty() && i < list.Count(); ++i)
    if (FLibrary->PalettePath(&list.Palette(i)) == FShownPath) index = i;
  TGIMPPalette* now = &FLibrary->List().Palette(index);
  // A palette whose colors were still being read is read afresh.
  const bool same = kept >= 0 || (now == FShownPalette && FLibrary->ColorsRead(*now) &&
                                  FLoader->ColorsReading() != now);
  cbbColorPalettes->setCurrentIndex(index);
  if (same) {
    FColorsAwaited = nullptr;
    gridColors->viewport()->update();
  } else {
    cbbColorPalettesChange();
  }
}

}  // namespace hueglass
