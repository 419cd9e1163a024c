// The library is read after the window shows, a slice at a time from the event loop: the
// chooser gains each palette at its final place; a reload of the palette folders is read
// the same way. A palette's colors are read when it is chosen, in slices too. No slice keeps the
// window from its input for long, whatever a file holds.
#include <QComboBox>
#include <QTimer>
#include <chrono>

#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

// Past this many changes at once the chooser is filled afresh instead.
constexpr std::size_t MaxChooserEdits = 256;

}  // namespace

bool TMainForm::LibraryLoading() const { return timerLoad->isActive(); }

void TMainForm::timerLoadTimer() {
  if (!FLibrary) {
    timerLoad->stop();
    return;
  }
  if (timerLoad->interval() != 0) timerLoad->setInterval(0);  // no paint came: go on
  StepLibrary(LoadSlice);
}

// A slice of the load or of a reload. A load puts each palette into the chooser as it is
// read; a reload changes the library only in the step that completes it, and the chooser
// then follows at once.
void TMainForm::StepLibrary(std::chrono::steady_clock::duration budget) {
  const bool reload = FLibrary->Reloading();
  const TShownBeforeReload before = reload ? ShownBeforeReload() : TShownBeforeReload{};
  const bool complete = FLibrary->LoadSome(budget);
  if (!reload) ApplyChooserChanges();
  if (!complete) {
    if (!reload) ShowLoadProgress();
    if (!timerLoad->isActive()) timerLoad->start(0);
    return;
  }
  timerLoad->stop();
  if (reload) ReloadApplied(before);
  LibraryLoaded();
  ShowLoadErrorsWhenDue();
}

// Reading the folders before the window is on the screen would only keep the user waiting.
void TMainForm::HoldLoadForFirstPaint() {
  if (!FPainted && timerLoad->isActive()) timerLoad->setInterval(FirstPaintWait);
}

void TMainForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (FPainted) return;
  FPainted = true;
  if (timerLoad->isActive() && timerLoad->interval() != 0) timerLoad->start(0);
}

void TMainForm::FinishLoading() {
  if (!FLibrary || !timerLoad->isActive()) return;
  StepLibrary(std::chrono::steady_clock::duration::max());
}

// The chooser follows List(); the palette shown stays chosen wherever it moves.
void TMainForm::ApplyChooserChanges() {
  const std::vector<TChooserChange> changes = FLibrary->TakeChooserChanges();
  if (changes.empty()) return;
  if (changes.size() > MaxChooserEdits) {
    FillChooser();
  } else {
    for (const TChooserChange& change : changes) {
      if (change.Kind == TChooserChange::ccRemove)
        cbbColorPalettes->removeItem(change.Index);
      else
        cbbColorPalettes->insertItem(change.Index, QString::fromUtf8(change.Text));
    }
  }
  const int shown = FShownPalette ? FLibrary->List().IndexOfPalette(FShownPalette) : -1;
  if (shown >= 0 && cbbColorPalettes->currentIndex() != shown)
    cbbColorPalettes->setCurrentIndex(shown);
}

void TMainForm::LibraryLoaded() {
  FLoadProblems.LoadComplete(FLibrary->TakeLoadErrors());
  ArmPaletteWatch();
  StartLibraryIndex();
  if (!FProgressText.isEmpty() && StatusBar->Pinned() == FProgressText)
    StatusBar->SetPinned(QString());  // back to the hints
  FProgressText.clear();
}

// Pinned, so the hints of the controls under the pointer do not hide it; picking pins its
// own help meanwhile, and the progress comes back with the next slice.
void TMainForm::ShowLoadProgress() {
  if (Picking()) return;
  // TRANSLATORS: shown while the palette folders are read: %1 palette files read so far,
  // %2 found.
  FProgressText = Tr("Palettes read: %1 of %2")
                      .arg(static_cast<qulonglong>(FLibrary->FilesRead()))
                      .arg(static_cast<qulonglong>(FLibrary->FilesFound()));
  StatusBar->SetPinned(FProgressText);
}

// A file that cannot be read when its palette is chosen leaves the palette empty (it stays
// in the chooser, as the user chose it) and is reported with the load problems.
bool TMainForm::ReadColorsSlice() {
  std::vector<TLoadError> errors;
  const bool done = FLibrary->ReadColorsSome(ColorsSlice, errors);
  FLoadProblems.Add(errors);
  if (done)
    timerColors->stop();
  else if (!timerColors->isActive())
    timerColors->start(0);
  ShowLoadErrorsWhenDue();
  ShowAwaitedColors();
  return done;
}

void TMainForm::timerColorsTimer() {
  if (!FLibrary) {
    timerColors->stop();
    return;
  }
  ReadColorsSlice();
}

// The grid shows the chosen palette again once its colors are in, whoever read them.
void TMainForm::ShowAwaitedColors() {
  if (!FColorsAwaited || FLibrary->ColorsReading() == FColorsAwaited) return;
  const bool shown = FColorsAwaited == FShownPalette;
  FColorsAwaited = nullptr;
  if (shown) ShowPalette(*FShownPalette);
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
