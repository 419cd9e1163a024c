// The library is read after the window shows, a slice at a time from the event loop: the
// chooser gains each palette at its final place, and a palette's colors are read when it is
// first shown.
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
  const bool complete = FLibrary->LoadSome(LoadSlice);
  ApplyChooserChanges();
  if (!complete) {
    ShowLoadProgress();
    return;
  }
  timerLoad->stop();
  LibraryLoaded();
  ShowLoadErrors();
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
  timerLoad->stop();
  FLibrary->LoadSome(std::chrono::steady_clock::duration::max());
  ApplyChooserChanges();
  LibraryLoaded();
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
  std::vector<TLoadError> meanwhile;  // from colors read while the library was still read
  meanwhile.swap(FLoadErrors);
  NoteLoadErrors(FLibrary->TakeLoadErrors());
  for (TLoadError& e : meanwhile)
    if (FKnownLoadErrors.insert(e.Message).second) FLoadErrors.push_back(std::move(e));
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

// A file that cannot be read when its palette is first shown leaves the palette empty (it
// stays in the chooser, as the user chose it) and is reported with the load errors: at
// once when the library is complete, else when it is.
void TMainForm::ReadColorsOf(TGIMPPalette& palette) {
  std::vector<TLoadError> errors;
  if (FLibrary->ReadColors(palette, errors)) return;
  for (const TLoadError& e : errors)
    if (FKnownLoadErrors.insert(e.Message).second) FLoadErrors.push_back(e);
  // Not from here: this may run while the grid paints.
  if (!LibraryLoading() && !FLoadErrors.empty())
    QTimer::singleShot(0, this, [this] { ShowLoadErrors(); });
}

}  // namespace hueglass
