// Favourites kept safe: where the file lives, saving a moment after each change, taking in
// what another copy of the program wrote, bringing removed favourites back, and saying so.
#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "color/DirectionIsolation.h"
#include "color/ShownArgument.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/ExitAction.h"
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

// Isolated: a name's direction controls must not turn the message around.
QString NameOf(const TGIMPColor& e) { return QString::fromUtf8(IsolateDirection(CutName(e.Name))); }

QString Native(const std::string& path) { return QString::fromUtf8(path); }

QString Names(const std::vector<std::string>& paths) {
  QStringList names;
  for (const std::string& path : paths) names << Native(path);
  return names.join(QStringLiteral(", "));
}

// Straight to standard error: for what is said while no window can show it.
void SayOnStderr(const QString& message) {
  const QByteArray text = "hueglass: " + message.toLocal8Bit() + "\n";
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
  std::fflush(stderr);
}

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
  FLibrary->Favourites().SetPath(place.Path, place.Seed);
}

// The watcher follows the file through renames over it (every atomic save, ours or another
// copy's) and through its folder's creation.
void TMainForm::WatchFavourites() { watchFavourites->SetPaths({FLibrary->Favourites().Path()}); }

void TMainForm::watchFavouritesChange() {
  if (!FLibrary) return;
  if (FLibrary->Favourites().Reload()) RefreshFavourites();
  if (FLibrary->Favourites().Unsaved()) FavouritesChanged();
}

void TMainForm::RefreshFavourites() {
  if (cbbColorPalettes->currentIndex() == 0) RedrawPalette();
}

// The first change after a quiet moment is saved at once; those that follow within the
// save delay are saved together when it ends.
void TMainForm::FavouritesChanged() {
  if (timerSave->isActive()) return;
  if (!FLastSave.isValid() || FLastSave.hasExpired(SaveDelay)) {
    SaveFavouritesNow();
    return;
  }
  timerSave->start(SaveDelay);
}

void TMainForm::timerSaveTimer() { SaveFavouritesNow(); }

void TMainForm::SaveFavouritesNow() {
  timerSave->stop();
  if (!FLibrary) return;
  if (FSaving && !FEnding) {
    // A message of the save in progress is up: this change is saved after it. (The
    // library is done with that save by then; only a second message is put off.)
    timerSave->start(SaveDelay);
    return;
  }
  const auto saving = ScopedFlag(FSaving);
  TFavourites& favourites = FLibrary->Favourites();
  const bool due = favourites.Unsaved();
  // Only the last save may wait for another program's lock, and only so long.
  const TSaveResult result =
      FEnding ? favourites.SaveLast(std::chrono::milliseconds(LastLockWait)) : favourites.Save();
  if (result.Kind == TSaveKind::skWaiting) {
    // Nothing written: the favourites wait here while the window goes on.
    NoteLockWait(result.Path);
    timerSave->start(LockRetry);
    return;
  }
  if (due) FLastSave.start();  // the quiet moment is counted from the end of a save
  SayLockNotice();
  EndLockWait(result);
  ReportSaveResult(result);
  WatchFavourites();
}

// The window is gone (or the session is): whatever this save meets is said, also when it
// was said before, and a save that cannot be done at all hands over the favourites.
void TMainForm::SaveFavouritesAtEnd() {
  FShownSaveProblem.clear();
  const auto ending = ScopedFlag(FEnding);
  SaveFavouritesNow();
}

// exit() from inside the toolkit (a lost display) ends the program past every window: the
// favourites not yet written are written then, and a problem goes to standard error.
void TMainForm::SaveAtProcessExit() {
  if (!FLibrary) return;
  const TSaveResult result =
      FLibrary->Favourites().SaveLast(std::chrono::milliseconds(LastLockWait));
  const std::string notice = FLibrary->Favourites().TakeLockNotice();
  if (!notice.empty()) SayOnStderr(QString::fromUtf8(notice));
  if (result.Kind == TSaveKind::skDiverted || result.Kind == TSaveKind::skFailed)
    SayOnStderr(SaveProblemText(result, true));
}

// Said once per wait, when it has lasted LockNotice: a lock held for a moment by another
// copy's own save is not worth a word.
void TMainForm::NoteLockWait(const std::string& path) {
  if (!FLockWait.isValid()) FLockWait.start();
  if (FLockWaitSaid || !FLockWait.hasExpired(LockNotice)) return;
  FLockWaitSaid = true;
  ShowStatus(Tr("Your favourites are not saved yet: another program has locked %1. They wait in "
                "this window and are saved as soon as it is free.")
                 .arg(Native(path)));
}

void TMainForm::EndLockWait(const TSaveResult& result) {
  const bool said = FLockWaitSaid;
  FLockWait.invalidate();
  FLockWaitSaid = false;
  if (said && result.Kind == TSaveKind::skSaved)
    ShowStatus(Tr("Your favourites are saved in %1.").arg(Native(result.Path)));
}

void TMainForm::SayLockNotice() {
  const std::string notice = FLibrary->Favourites().TakeLockNotice();
  if (!notice.empty()) SayOnStderr(QString::fromUtf8(notice));
}

// What a save that did not reach the Favourites file says; `ending`: the last save, which
// hands the favourites themselves over when none could be written.
QString TMainForm::SaveProblemText(const TSaveResult& result, bool ending) const {
  const QString favourites = Native(FLibrary->Favourites().Path());
  const QString problem = FileProblemText(result.Problem, result.ProblemMessage);
  if (result.Kind == TSaveKind::skDiverted && result.Cause == TDivertCause::dcLocked)
    return Tr("Another program kept %1 locked for more than %2 seconds, so your favourites were "
              "saved to %3 instead. Hueglass takes them into %1 when it starts next.")
        .arg(favourites, QString::number(LastLockWait / 1000), Native(result.Path));
  if (result.Kind == TSaveKind::skDiverted) {
    const QString message =
        result.Cause == TDivertCause::dcUnreadable
            ? Tr("%1 cannot be read (%2), so it is left unchanged. Your favourites were saved "
                 "to %3 instead.")
            : Tr("Your favourites could not be saved to %1 (%2). They were saved to %3 instead.");
    return message.arg(favourites, problem, Native(result.Path));
  }
  const QString path = Native(result.Path);
  const QString writeProblem = FileProblemText(result.WriteProblem, result.WriteMessage);
  if (ending) {
    // The last chance: the favourites themselves go with the message.
    return Tr("Hueglass ends without saving your favourites: %1 cannot be written (%2). "
              "Here they are as a GIMP palette:")
               .arg(path, writeProblem) +
           QLatin1Char('\n') +
           QString::fromUtf8(FLibrary->Favourites().Palette()->SaveToText()).trimmed();
  }
  if (path == favourites || result.Cause == TDivertCause::dcNone)
    return Tr("Your favourites could not be saved to %1: %2. They stay in this window; saving is "
              "tried again at the next change and when Hueglass ends.")
        .arg(path, writeProblem);
  return Tr("Your favourites could not be saved to %1 (%2), nor beside it to %3 (%4). They stay "
            "in this window; saving is tried again at the next change and when Hueglass ends.")
      .arg(favourites, problem, path, writeProblem);
}

void TMainForm::ReportSaveResult(const TSaveResult& result) {
  if (result.Merged) RefreshFavourites();
  if (result.Kind == TSaveKind::skNotModified) return;
  if (result.Kind != TSaveKind::skFailed) ShowFavouritesFile(result.Path);
  if (result.Kind == TSaveKind::skSaved) {
    FShownSaveProblem.clear();
    if (!result.Returned.empty())
      ShowStatus(
          Tr("Favourites saved earlier in %1 are back in the list.").arg(Names(result.Returned)));
    else if (result.Refilled)
      ShowStatus(Tr("%1 had been emptied; the favourites of this window are in it again.")
                     .arg(Native(result.Path)));
    return;
  }
  const QString key = QString::number(static_cast<int>(result.Kind)) +
                      QString::number(static_cast<int>(result.Cause)) +
                      QString::number(result.Problem.value()) + Native(result.Path) +
                      QString::number(result.WriteProblem.value());
  ReportSaveProblem(key, SaveProblemText(result, FEnding));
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

void TMainForm::NoteAddition(const TAddition& addition) {
  const TGIMPColor& e = FLibrary->Favourites().Palette()->Item(addition.Index);
  if (!addition.Added) {
    ShowStatus(NameOf(e).isEmpty()
                   ? Tr("%1 is already in Favourites, without a name.").arg(Hex(e))
                   : Tr("%1 is already in Favourites as %2.").arg(Hex(e), NameOf(e)));
    return;
  }
  ShowStatus(NameOf(e).isEmpty() ? Tr("Added %1 to Favourites.").arg(Hex(e))
                                 : Tr("Added %1 (%2) to Favourites.").arg(NameOf(e), Hex(e)));
  FavouritesChanged();
}

void TMainForm::NoteRemoval(const TGIMPColor& e) {
  FEditedSinceRemoval.clear();
  ShowStatus(
      Tr("Removed %1 (%2) from Favourites. Press Ctrl+Z to bring it back.").arg(NameOf(e), Hex(e)));
}

void TMainForm::actUndoExecute() {
  if (!FLibrary || FLibrary->List().Count() == 0) return;
  if (UndoKeptFirst()) return;  // the latest change was to History or a palette of one's own
  TFavourites& favourites = FLibrary->Favourites();
  const TRestoration restored = favourites.Undo();
  switch (restored.Kind) {
    case TRestoration::rkNothing: ShowStatus(Tr("No removed favourite to bring back.")); return;
    case TRestoration::rkPresent:
      ShowStatus(Tr("%1 is already in Favourites as %2.")
                     .arg(Hex(restored.Entry), NameOf(favourites.Palette()->Item(restored.Index))));
      return;
    case TRestoration::rkRenamed:
    case TRestoration::rkRenamedGone: return NoteRenameUndone(restored);  // MainFormRename.cpp
    case TRestoration::rkUncleared:  // Favourites is never cleared
    case TRestoration::rkRestored: break;
  }
  RedrawPalette();
  ShowStatus(
      Tr("Brought %1 (%2) back to Favourites.").arg(NameOf(restored.Entry), Hex(restored.Entry)));
  FavouritesChanged();
}

// Ctrl+Z in a text field brings the removed favourite back, unless the field was typed
// into since the removal: its own undo comes first then, and the next Ctrl+Z is ours.
bool TMainForm::TakesUndoFromField(QLineEdit* edit, const QKeyEvent* key) {
  FFieldUndoing = nullptr;
  if (!key->matches(QKeySequence::Undo) || !FLibrary || !CanUndoAny()) return false;
  if (FEditedSinceRemoval.erase(edit) == 0) return true;
  FFieldUndoing = edit;  // its undo is an edit too, but not typing since the removal
  return false;
}

void TMainForm::NoteTyping(const QLineEdit* edit) {
  if (edit != FFieldUndoing) FEditedSinceRemoval.insert(edit);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  KeepPlace();
  SaveFavouritesNow();
  event->accept();
}

}  // namespace hueglass
