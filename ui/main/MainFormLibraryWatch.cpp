// The chooser follows the palette folders: a palette added, changed or removed while the
// program runs is shown without a restart. Favourites is never reloaded here.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

// The folder itself, or, while it does not exist, the nearest folder above it: its
// creation is what shows there.
QString WatchableFolder(const std::string& dir) {
  QString path = QDir::cleanPath(QString::fromStdString(dir));
  while (!QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path) break;
    path = parent;
  }
  return path;
}

std::vector<std::string> ChooserTexts(const TPaletteList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

// What to watch for `folders`; `instead` receives the folders watched in place of missing ones.
QSet<QString> WatchableFolders(const std::vector<TPaletteFolder>& folders,
                               QStringList* instead = nullptr) {
  QSet<QString> result;
  for (const TPaletteFolder& folder : folders) {
    const QString watchable = WatchableFolder(folder.Dir);
    result.insert(watchable);
    if (instead && watchable != QDir::cleanPath(QString::fromStdString(folder.Dir)))
      *instead << watchable;
  }
  return result;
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

void TMainForm::ArmPaletteWatch() {
  FWatchedInstead.clear();
  const QSet<QString> folders = WatchableFolders(FLibrary->PaletteFolders(), &FWatchedInstead);
  const QStringList watched = watchPaletteFolders->directories();
  for (const QString& dir : watched)
    if (!folders.contains(dir)) watchPaletteFolders->removePath(dir);
  for (const QString& dir : folders)
    if (!watched.contains(dir)) watchPaletteFolders->addPath(dir);

  // A file replaced by a rename is a new file: watch every one afresh. The folder watch
  // sees the rename itself; the file watch sees a change written in place.
  const QStringList files = watchPaletteFolders->files();
  if (!files.isEmpty()) watchPaletteFolders->removePaths(files);
  QStringList paths;
  for (const TPaletteFile& file : FLibrary->PaletteFiles())
    paths << QString::fromStdString(file.Path);
  if (!paths.isEmpty()) watchPaletteFolders->addPaths(paths);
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

void TMainForm::watchPaletteFoldersChange(const QString& path) {
  // A folder watched in place of a missing one changes for every file of its own (~/.config
  // is busy): only a palette folder that came into being is news.
  if (FLibrary && FWatchedInstead.contains(path)) {
    const QStringList watched = watchPaletteFolders->directories();
    if (WatchableFolders(FLibrary->PaletteFolders()) ==
        QSet<QString>(watched.begin(), watched.end()))
      return;
  }
  timerPaletteReload->start();
}

void TMainForm::timerPaletteReloadTimer() {
  timerPaletteReload->stop();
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
