// The window's side of the library loader (library/LibraryLoader.h): one timer runs its
// steps, one function applies what they bring. The library is read after the window shows:
// the chooser gains each palette at its final place, a reload changes it at once, a chosen
// palette's colors come first and the index for the nearest colors last.
#include <QComboBox>
#include <QTimer>
#include <chrono>

#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

// Past this many changes at once the chooser is filled afresh instead.
constexpr std::size_t MaxChooserEdits = 256;

}  // namespace

bool TMainForm::LibraryLoading() const { return FLoader && FLoader->Loading(); }

const TLibraryIndex* TMainForm::LibraryIndex() const {
  return FLoader ? FLoader->Index() : nullptr;
}

void TMainForm::timerLoaderTimer() {
  FPainted = true;  // a wait for the first paint is over either way
  if (FLoader) RunLoader(LoadSlice);
}

void TMainForm::RunLoader(std::chrono::steady_clock::duration budget) {
  FLoader->Step(budget);
  ApplyLoaderEvents();
  ScheduleLoader();
}

// Reading the folders before the window is on the screen would only keep the user waiting:
// until the first paint a step comes seldom (should the paint never come, say for a window
// shown minimised).
void TMainForm::ScheduleLoader() {
  switch (FLoader->Next()) {
    case TLibraryLoader::TNext::nxIdle: timerLoader->stop(); break;
    case TLibraryLoader::TNext::nxNow: timerLoader->start(FPainted ? 0 : FirstPaintWait); break;
    case TLibraryLoader::TNext::nxSoon:
      timerLoader->start(std::chrono::milliseconds(TLibraryLoader::SoonInterval));
      break;
  }
}

void TMainForm::HoldLoadForFirstPaint() {
  if (!FPainted && timerLoader->isActive()) timerLoader->start(FirstPaintWait);
}

void TMainForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (FPainted) return;
  FPainted = true;
  if (timerLoader->isActive()) timerLoader->start(0);
}

void TMainForm::FinishLoading() {
  if (!FLoader) return;
  FLoader->Finish(false);
  ApplyLoaderEvents();
  ScheduleLoader();
}

void TMainForm::ApplyLoaderEvents() {
  for (TLoaderEvent& event : FLoader->TakeEvents()) {
    switch (event.Kind) {
      case TLoaderEvent::leChooserChanged: ApplyChooserChanges(event.Changes); break;
      case TLoaderEvent::leProgress: ShowLoadProgress(); break;
      case TLoaderEvent::leReloaded: ReloadApplied(); break;
      case TLoaderEvent::leLoaded: LibraryLoaded(event.Problems); break;
      case TLoaderEvent::leColorsRead: ColorsArrived(event.Palette, event.Problems); break;
      case TLoaderEvent::leIndexReady:
      case TLoaderEvent::leIndexDropped:
        ShowNearestName(shpColor->Color());
        if (DetailsForm) DetailsForm->IndexChanged();
        break;
    }
  }
}

// The chooser follows List(); the palette shown stays chosen wherever it moves.
void TMainForm::ApplyChooserChanges(const std::vector<TChooserChange>& changes) {
  if (changes.size() > MaxChooserEdits) {
    FillChooser();
  } else {
    for (const TChooserChange& change : changes) {
      if (change.Kind == TChooserChange::ccRemove) {
        cbbColorPalettes->removeItem(change.Index);
      } else {
        cbbColorPalettes->insertItem(change.Index, QString::fromUtf8(change.Text));
        SetChooserToolTip(change.Index);
      }
    }
  }
  const int shown = FShownPalette ? FLibrary->List().IndexOfPalette(FShownPalette) : -1;
  if (shown >= 0 && cbbColorPalettes->currentIndex() != shown)
    cbbColorPalettes->setCurrentIndex(shown);
}

void TMainForm::LibraryLoaded(const std::vector<TLoadError>& problems) {
  FLoadProblems.LoadComplete(problems);
  ArmPaletteWatch();
  if (!FProgressText.isEmpty() && StatusBar->Pinned() == FProgressText)
    ShowStatus(QString(), TStatusKind::skPinned);  // back to the hints
  FProgressText.clear();
  ShowPollingNotice();
  ShowLoadErrorsWhenDue();
}

// Pinned, so the hints of the controls under the pointer do not hide it; picking pins its
// own help meanwhile, and the progress comes back with the next step.
void TMainForm::ShowLoadProgress() {
  if (Picking()) return;
  // TRANSLATORS: shown while the palette folders are read: %1 palette files read so far,
  // %2 found.
  FProgressText = Tr("Palettes read: %1 of %2")
                      .arg(static_cast<qulonglong>(FLibrary->FilesRead()))
                      .arg(static_cast<qulonglong>(FLibrary->FilesFound()));
  ShowStatus(FProgressText, TStatusKind::skPinned);
}

// A chosen palette whose file cannot be read stays empty in the chooser, as the user chose
// it, and is reported with the load problems. The grid shows it again once its colors are in.
void TMainForm::ColorsArrived(const TGIMPPalette* palette,
                              const std::vector<TLoadError>& problems) {
  FLoadProblems.Add(problems);
  ShowLoadErrorsWhenDue();
  if (palette == nullptr || palette != FColorsAwaited) return;
  FColorsAwaited = nullptr;
  if (palette != FShownPalette) return;
  ShowPalette(*FShownPalette);
  if (FEntryAwaited >= 0 && FEntryAwaited < FShownPalette->Count()) {
    const int cols = gridColors->ColCount();
    gridColors->FocusCell(FEntryAwaited % cols, FEntryAwaited / cols);
  }
  FEntryAwaited = -1;
}

// The one place that opens the dialog of load problems on its own; from the event loop, as
// the dialog's own event loop must not run inside a handler.
void TMainForm::ShowLoadErrorsWhenDue() {
  if (!FLoadProblems.DialogDue()) return;
  // Still due when it runs: a reload begun meanwhile is not to be finished at once for it.
  QTimer::singleShot(0, this, [this] {
    if (FLoadProblems.DialogDue() && !LibraryLoading()) ShowLoadErrors();
  });
}

}  // namespace hueglass
