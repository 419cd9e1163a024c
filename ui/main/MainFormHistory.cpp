// The history of taken colors and the other kept palettes beside Favourites (History, the
// palettes of one's own): where History lives, taking a color into it, saving each change
// at once, following another copy's changes, removing and bringing back, and Clear history.
// Favourites keeps its own saving rhythm (MainFormFavourites.cpp).
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "color/DirectionIsolation.h"
#include "library/History.h"
#include "platform/ErrorHandler.h"
#include "platform/FileSystemWatcher.h"
#include "platform/ProgramFiles.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/FileProblems.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

// A save that could not be done is tried again this often, and at the next change.
constexpr int KeptRetryDelay = 2000;  // ms

QString Hex(const TGIMPColor& e) { return HexQText(e.ToColor()); }
QString NameOf(const TGIMPColor& e) { return QString::fromUtf8(IsolateDirection(e.Name)); }

}  // namespace

void TMainForm::CreateHistoryControls() {
  watchHistory = new TFileSystemWatcher(this);
  watchHistory->setObjectName(QStringLiteral("watchHistory"));
  timerKeptRetry = new QTimer(this);
  timerKeptRetry->setObjectName(QStringLiteral("timerKeptRetry"));
  timerKeptRetry->setSingleShot(true);
  timerKeptRetry->setInterval(KeptRetryDelay);
  connect(watchHistory, &TFileSystemWatcher::PathsChanged, this, &TMainForm::watchHistoryChange);
  connect(timerKeptRetry, &QTimer::timeout, this, [this] {
    if (!FLibrary) return;
    SaveKeptNow(FLibrary->History());
    for (int i = 0; i < FLibrary->OwnPalettes().Count(); ++i)
      SaveKeptNow(FLibrary->OwnPalettes().Item(i));
  });
}

// By the rules of Favourites (library/FileLocations.h): History.gpl beside Favourites.gpl.
void TMainForm::ChooseHistoryLocation() {
  const TFavouritesPlace place = ProgramFiles().History();
  FLibrary->History().SetPath(place.Path, place.Seed);
  FLibrary->OwnPalettes().SetFolder(ProgramFiles().OwnPalettesDir());
}

void TMainForm::WatchHistory() { watchHistory->SetPaths({FLibrary->History().Path()}); }

TFavourites* TMainForm::ShownKept() {
  return FLibrary ? FLibrary->KeptOf(DisplayedPalette()) : nullptr;
}

QString TMainForm::KeptText(const TFavourites& kept) const {
  const int i = FLibrary->List().IndexOfPalette(kept.Palette());
  return i < 0 ? QString() : QString::fromUtf8(IsolateDirection(FLibrary->List().Text(i)));
}

// A color the user took (a click or Enter while picking, the portal's answer): to the front
// of History, saved at once.
void TMainForm::TakeIntoHistory(TColor color) {
  if (!FLibrary || FLibrary->List().Count() < 2) return;
  hueglass::TakeIntoHistory(FLibrary->History(), color, std::time(nullptr));
  HistoryChanged();
  SaveKeptNow(FLibrary->History());
}

// The grid (when History is shown) and the details window's swatches follow History.
void TMainForm::HistoryChanged() {
  if (DisplayedPalette() == FLibrary->History().Palette()) RedrawPalette();
  if (DetailsForm) DetailsForm->HistoryChanged();
}

void TMainForm::watchHistoryChange() {
  if (!FLibrary) return;
  if (FLibrary->History().Reload()) HistoryChanged();
  if (FLibrary->History().Unsaved()) SaveKeptNow(FLibrary->History());
}

// A change of History or of a palette of one's own is saved at once: picks are few, and a
// copy killed right after one keeps it.
void TMainForm::KeptChanged(TFavourites& kept) {
  if (&kept == &FLibrary->Favourites()) {
    FavouritesChanged();
    return;
  }
  SaveKeptNow(kept);
}

void TMainForm::SaveKeptNow(TFavourites& kept) {
  if (!kept.Unsaved()) return;
  const TSaveResult result = kept.Save();
  const std::string notice = kept.TakeLockNotice();
  if (!notice.empty()) ShowStatus(QString::fromUtf8(notice));
  if (result.Merged && DisplayedPalette() == kept.Palette()) RedrawPalette();
  if (&kept == &FLibrary->History()) {
    if (result.Merged && DetailsForm) DetailsForm->HistoryChanged();
    WatchHistory();
  }
  if (result.Kind == TSaveKind::skSaved || result.Kind == TSaveKind::skNotModified) {
    FShownKeptProblem.clear();
    return;
  }
  if (result.Kind == TSaveKind::skFailed) timerKeptRetry->start();
  const QString problem = result.Kind == TSaveKind::skDiverted
                              ? FileProblemText(result.Problem, result.ProblemMessage)
                              : FileProblemText(result.WriteProblem, result.WriteMessage);
  const QString message =
      result.Kind == TSaveKind::skDiverted
          ? Tr("%1 could not be saved to %2 (%3). It was saved to %4 instead.")
                .arg(KeptText(kept), QString::fromUtf8(kept.Path()), problem,
                     QString::fromUtf8(result.Path))
          : Tr("%1 could not be saved to %2 (%3). It stays in this window; saving is tried "
               "again in a moment and when Hueglass ends.")
                .arg(KeptText(kept), QString::fromUtf8(result.Path), problem);
  const QString key = QString::fromUtf8(kept.Path()) + QString::number(int(result.Kind)) +
                      QString::number(result.Problem.value()) +
                      QString::number(result.WriteProblem.value());
  if (key == FShownKeptProblem) return;
  FShownKeptProblem = key;
  ReportError(message);
}

// At the end whatever could not be saved is tried once more.
void TMainForm::SaveKeptAtEnd() {
  if (!FLibrary) return;
  FShownKeptProblem.clear();
  SaveKeptNow(FLibrary->History());
  for (int i = 0; i < FLibrary->OwnPalettes().Count(); ++i)
    SaveKeptNow(FLibrary->OwnPalettes().Item(i));
}

void TMainForm::SaveKeptAtProcessExit() {
  if (!FLibrary) return;
  FLibrary->History().Save();
  for (int i = 0; i < FLibrary->OwnPalettes().Count(); ++i) FLibrary->OwnPalettes().Item(i).Save();
}

// Removing from a kept palette other than Favourites (a right click, Delete).
void TMainForm::RemoveFromKept(TFavourites& kept, int i) {
  const TGIMPColor e = kept.Palette()->Item(i);
  kept.Remove(i);
  NoteUndoable(kept.Palette());
  FEditedSinceRemoval.clear();
  ShowStatus(
      NameOf(e).isEmpty()
          ? Tr("Removed %1 from %2. Press Ctrl+Z to bring it back.").arg(Hex(e), KeptText(kept))
          : Tr("Removed %1 (%2) from %3. Press Ctrl+Z to bring it back.")
                .arg(NameOf(e), Hex(e), KeptText(kept)));
  RedrawPalette();
  if (&kept == &FLibrary->History()) HistoryChanged();
  SaveKeptNow(kept);
}

void TMainForm::actClearHistoryExecute() {
  if (!FLibrary || FLibrary->List().Count() < 2) return;
  if (PaletteActionRefused(actClearHistory)) return;
  TFavourites& history = FLibrary->History();
  const int n = history.Palette()->Count();
  history.Clear();
  NoteUndoable(history.Palette());
  FEditedSinceRemoval.clear();
  // TRANSLATORS: %1 is the number of colors.
  ShowStatus(Tr("History cleared (colors: %1). Press Ctrl+Z to bring them back.").arg(n));
  HistoryChanged();
  SaveKeptNow(history);
}

// The kept palettes share one Ctrl+Z, the latest change first.
void TMainForm::NoteUndoable(const TGIMPPalette* palette) { FUndoOrder.push_back(palette); }

bool TMainForm::CanUndoAny() {
  if (!FLibrary) return false;
  return std::any_of(FUndoOrder.begin(), FUndoOrder.end(), [this](const TGIMPPalette* p) {
    TFavourites* kept = FLibrary->KeptOf(p);
    return kept && kept->CanUndo();
  });
}

// True when Ctrl+Z was for a kept palette other than Favourites (and is done); false leaves
// it to Favourites' own undo.
bool TMainForm::UndoKeptFirst() {
  if (!FLibrary) return false;
  while (!FUndoOrder.empty()) {
    const TGIMPPalette* palette = FUndoOrder.back();
    FUndoOrder.pop_back();
    TFavourites* kept = FLibrary->KeptOf(palette);
    if (!kept || !kept->CanUndo()) continue;  // deleted since, or undone already
    if (kept == &FLibrary->Favourites()) return false;
    const TRestoration restored = kept->Undo();
    const QString where = KeptText(*kept);
    switch (restored.Kind) {
      case TRestoration::rkUncleared:
        // TRANSLATORS: %1 is the palette, %2 the number of colors.
        ShowStatus(Tr("%1 is back (colors: %2).").arg(where).arg(restored.Index));
        break;
      case TRestoration::rkRestored:
        ShowStatus(Tr("Brought %1 back to %2.").arg(Hex(restored.Entry), where));
        break;
      case TRestoration::rkPresent:
        ShowStatus(Tr("%1 is already in %2.").arg(Hex(restored.Entry), where));
        break;
      case TRestoration::rkRenamed:
        if (CurrentKeptEntry() == restored.Index)
          edColorName->setText(QString::fromUtf8(restored.Entry.Name));
        ShowStatus(Tr("%1 has its name back in %2.").arg(Hex(restored.Entry), where));
        break;
      case TRestoration::rkRenamedGone:
        ShowStatus(Tr("%1 is no longer in %2.").arg(Hex(restored.Entry), where));
        break;
      case TRestoration::rkNothing: break;
    }
    if (DisplayedPalette() == kept->Palette()) RedrawPalette();
    if (kept == &FLibrary->History()) HistoryChanged();
    SaveKeptNow(*kept);
    return true;
  }
  return false;
}

}  // namespace hueglass
