// Favourites kept safe: where the file lives, saving a moment after each change, taking in
// what another copy of the program wrote, bringing removed favourites back, and saying so.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/FileSystemWatcher.h"
#include "platform/ProgramFiles.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/FileProblems.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

QString Hex(const TGIMPColor& e) { return HexQText(e.ToColor()); }

QString NameOf(const TGIMPColor& e) { return QString::fromUtf8(e.Name); }

QString Native(const std::string& path) { return QString::fromUtf8(path); }

// Sets `flag` until the scope ends, however it ends.
auto ScopedFlag(bool& flag) {
  const bool was = flag;
  flag = true;
  return qScopeGuard([&flag, was] { flag = was; });
}

}  // namespace

void TMainForm::CreateFavouritesControls() {
  timerSave = new QTimer(this);
  timerSave->setObjectName(QStringLiteral("timerSave"));
  timerSave->setSingleShot(true);
  timerSave->setInterval(SaveDelay);

  watchFavourites = new TFileSystemWatcher(this);
  watchFavourites->setObjectName(QStringLiteral("watchFavourites"));

  actUndo = new QAction(this);
  actUndo->setObjectName(QStringLiteral("actUndo"));
  actUndo->setShortcut(QKeySequence::Undo);
  actUndo->setShortcutContext(Qt::WindowShortcut);
  addAction(actUndo);
}

// The rules are in library/FileLocations.h: beside the executable for a portable folder,
// else in the user's data folder, starting from the copy beside the executable.
void TMainForm::ChooseFavouritesLocation() {
  const TFavouritesPlace place = ProgramFiles().Favourites();
  FLibrary->SetFavouritesPath(place.Path, place.Seed);
}

// The watcher follows the file through renames over it (every atomic save, ours or another
// copy's) and through its folder's creation.
void TMainForm::WatchFavourites() { watchFavourites->SetPaths({FLibrary->FavouritesPath()}); }

void TMainForm::watchFavouritesChange() {
  if (!FLibrary) return;
  if (FLibrary->ReloadFavourites()) RefreshFavourites();
  if (FLibrary->FavouritesUnsaved()) FavouritesChanged();
}

void TMainForm::RefreshFavourites() {
  if (cbbColorPalettes->currentIndex() == 0) RedrawPalette();
}

// Saved a moment later, so that a burst of changes is written once.
void TMainForm::FavouritesChanged() {
  if (!timerSave->isActive()) timerSave->start();
}

void TMainForm::timerSaveTimer() { SaveFavouritesNow(); }

void TMainForm::SaveFavouritesNow() {
  timerSave->stop();
  if (!FLibrary) return;
  if (FSaving && !FEnding) {
    // A message of the save in progress is up: this change is saved after it. (The
    // library is done with that save by then; only a second message is put off.)
    timerSave->start();
    return;
  }
  const auto saving = ScopedFlag(FSaving);
  try {
    ReportSaveResult(FLibrary->SaveFavourites());
  } catch (const TPaletteFileError& e) {
    const QString path = Native(e.Path());
    const QString problem = FileProblemText(e.code(), e.what());
    if (FEnding) {
      // The last chance: the favourites themselves go with the message.
      ReportError(Tr("Hueglass ends without saving your favourites: %1 cannot be written (%2). "
                     "Here they are as a GIMP palette:")
                      .arg(path, problem) +
                  QLatin1Char('\n') +
                  QString::fromUtf8(FLibrary->List().Palette(0).SaveToText()).trimmed());
    } else {
      ReportSaveProblem(QStringLiteral("failed:") + path,
                        Tr("Your favourites could not be saved to %1: %2. They stay in this "
                           "window; saving is tried again at the next change and when Hueglass "
                           "ends.")
                            .arg(path, problem));
    }
  }
  WatchFavourites();
}

// The window is gone (or the session is): whatever this save meets is said, also when it
// was said before, and a save that cannot be done at all hands over the favourites.
void TMainForm::SaveFavouritesAtEnd() {
  FShownSaveProblem.clear();
  const auto ending = ScopedFlag(FEnding);
  SaveFavouritesNow();
}

void TMainForm::ReportSaveResult(const TSaveResult& result) {
  if (result.Merged) RefreshFavourites();
  if (result.Kind == TSaveKind::skNotModified) return;
  ShowFavouritesFile(result.Path);
  if (result.Kind == TSaveKind::skSaved) {
    FShownSaveProblem.clear();
    return;
  }
  const QString favourites = Native(FLibrary->FavouritesPath());
  const QString problem = FileProblemText(result.Problem, result.ProblemMessage);
  const QString message =
      result.Cause == TDivertCause::dcUnreadable
          ? Tr("%1 cannot be read (%2), so it is left unchanged. Your favourites were saved "
               "to %3 instead.")
          : Tr("Your favourites could not be saved to %1 (%2). They were saved to %3 instead.");
  ReportSaveProblem(QString::number(static_cast<int>(result.Cause)) + problem + Native(result.Path),
                    message.arg(favourites, problem, Native(result.Path)));
}

void TMainForm::ReportSaveProblem(const QString& key, const QString& message) {
  if (key == FShownSaveProblem) return;  // said already; the file it went to is in the hint
  FShownSaveProblem = key;
  ReportError(message);
}

// The favourites button's tool tip ends with the file it saves to.
void TMainForm::ShowFavouritesFile(const std::string& path) {
  btnColorFavorites->setToolTip(FFavouritesToolTip + QLatin1Char('\n') +
                                Tr("Favourites file: %1").arg(Native(path)));
}

void TMainForm::ShowStatus(const QString& text) { StatusBar->showMessage(text); }

// `existing`: the favourite that already had the color before the add, or -1.
void TMainForm::NoteAddition(int existing) {
  const TGIMPPalette& favourites = FLibrary->List().Palette(0);
  if (existing >= 0) {
    const TGIMPColor& e = favourites.Item(existing);
    ShowStatus(NameOf(e).isEmpty()
                   ? Tr("%1 is already in Favourites, without a name.").arg(Hex(e))
                   : Tr("%1 is already in Favourites as %2.").arg(Hex(e), NameOf(e)));
    return;
  }
  const TGIMPColor& e = favourites.Item(favourites.Count() - 1);
  ShowStatus(NameOf(e).isEmpty() ? Tr("Added %1 to Favourites.").arg(Hex(e))
                                 : Tr("Added %1 (%2) to Favourites.").arg(NameOf(e), Hex(e)));
  FavouritesChanged();
}

void TMainForm::NoteRemoval(int index) {
  const TGIMPColor& e = FLibrary->List().Palette(0).Item(index);
  FRemoved.push_back(TRemovedFavourite{e, index});
  ShowStatus(Tr("Removed %1 (%2) from Favourites. Press Ctrl+Z to bring it back.")
                 .arg(NameOf(e), Hex(e)));
}

void TMainForm::actUndoExecute() {
  if (!FLibrary || FLibrary->List().Count() == 0) return;
  if (FRemoved.empty()) {
    ShowStatus(Tr("No removed favourite to bring back."));
    return;
  }
  const TRemovedFavourite removed = FRemoved.back();
  FRemoved.pop_back();
  if (removed.Renamed) return UndoRename(removed.Entry);  // MainFormRename.cpp
  TGIMPPalette& favourites = FLibrary->List().Palette(0);
  const int existing = favourites.IndexOfColor(removed.Entry);
  if (existing >= 0) {
    ShowStatus(Tr("%1 is already in Favourites as %2.")
                   .arg(Hex(removed.Entry), NameOf(favourites.Item(existing))));
    return;
  }
  const int at = std::min(removed.Index, favourites.Count());
  favourites.InsertEntry(at, removed.Entry);
  favourites.Modified = true;
  RedrawPalette();
  ShowStatus(Tr("Brought %1 (%2) back to Favourites.")
                 .arg(NameOf(removed.Entry), Hex(removed.Entry)));
  FavouritesChanged();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  SaveFavouritesNow();
  event->accept();
}

}  // namespace hueglass
