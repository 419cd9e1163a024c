// The details window's side of the main window: its button and key, the library index it
// and the name field's placeholder ask, built in slices once the library is loaded, and
// showing an entry the window chose.
#include <QComboBox>
#include <QElapsedTimer>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>

#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

constexpr const char* HintDetails =
    N_("Color details (Ctrl+I)|Every CSS notation of the current color, its nearest name, the "
       "nearest colors of all palettes, find, and contrast. Ctrl+I opens it too.");
// A slice of indexing stays well under a frame, so typing and picking go on meanwhile.
constexpr int kIndexSliceMs = 8;

}  // namespace

void TMainForm::CreateDetailsControls() {
  btnColorDetails = new QToolButton(this);
  btnColorDetails->setObjectName(QStringLiteral("btnColorDetails"));
  btnColorDetails->setGeometry(304, 8, 22, 22);
  btnColorDetails->setAutoRaise(true);
  btnColorDetails->setFocusPolicy(Qt::NoFocus);  // like the other speed buttons; Ctrl+I
  btnColorDetails->setIconSize(QSize(16, 16));
  btnColorDetails->setIcon(QIcon(QStringLiteral(":/glyphs/details.png")));
  SetHint(btnColorDetails, HintDetails);
  scDetails = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
  scDetails->setObjectName(QStringLiteral("scDetails"));
  timerIndex = new QTimer(this);
  timerIndex->setObjectName(QStringLiteral("timerIndex"));
  timerIndex->setInterval(0);

  connect(btnColorDetails, &QToolButton::clicked, this, &TMainForm::btnColorDetailsClick);
  connect(scDetails, &QShortcut::activated, this, &TMainForm::btnColorDetailsClick);
  connect(timerIndex, &QTimer::timeout, this, &TMainForm::timerIndexTimer);
  connect(shpColor, &TColorSwatch::ColorChanged, this, &TMainForm::ShowNearestName);
}

void TMainForm::btnColorDetailsClick() {
  if (DetailsForm == nullptr) {
    DetailsForm = new TDetailsForm(this);
    TDetailsForm::TSource source;
    source.Index = [this] { return LibraryIndex(); };
    source.PaletteName = [this](const TGIMPPalette* palette) {
      const int i = FLibrary ? FLibrary->List().IndexOfPalette(palette) : -1;
      return i < 0 ? std::string() : FLibrary->List().Text(i);
    };
    source.Favourites = [this]() -> const TGIMPPalette* {
      return FLibrary ? FLibrary->Favourites().Palette() : nullptr;
    };
    source.ShowEntry = [this](const TGIMPPalette* palette, int entry) {
      ShowLibraryEntry(palette, entry);
    };
    DetailsForm->SetSource(std::move(source));
    connect(shpColor, &TColorSwatch::ColorChanged, DetailsForm, &TDetailsForm::SetColor);
    DetailsForm->adjustSize();
    PlaceDetailsForm();
  }
  DetailsForm->SetColor(shpColor->Color());
  DetailsForm->show();
  DetailsForm->raise();
  DetailsForm->activateWindow();
}

// Beside the main window, right of it where the screen has room, else left; on the screen.
void TMainForm::PlaceDetailsForm() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect main = frameGeometry();
  const QSize size = DetailsForm->frameGeometry().size();
  int x = main.right() + 8;
  if (x + size.width() > area.right()) x = main.left() - 8 - size.width();
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width()));
  const int y =
      std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
  DetailsForm->move(x, y);
}

// The palettes not shown yet are read a few at a time from the event loop (files are read
// on this thread); their colors are then converted and the tree ordered on a thread of its
// own, which touches only the index and palettes nothing changes meanwhile (a reload first
// waits for it). The first paint and the stepwise load come first.
void TMainForm::StartLibraryIndex() {
  if (!FLibrary) return;
  DropLibraryIndex();
  FIndexBuilding = std::make_unique<TLibraryIndex>();
  FIndexBuilding->SetLive(FLibrary->Favourites().Palette());
  FIndexPalettes.clear();
  FIndexNext = 0;
  timerIndex->setInterval(0);
  timerIndex->start();
}

void TMainForm::DropLibraryIndex() {
  timerIndex->stop();
  if (FIndexBuild.valid()) FIndexBuild.wait();
  FIndexBuild = {};
  FIndexBuilding.reset();
  FIndexPalettes.clear();
  if (!FIndex) return;
  FIndex.reset();  // its palettes are about to go
  if (DetailsForm) DetailsForm->IndexChanged();
}

void TMainForm::timerIndexTimer() {
  if (FIndexBuild.valid()) {
    if (FIndexBuild.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    FIndexBuild.get();
    timerIndex->stop();
    FIndex = std::move(FIndexBuilding);
    ShowNearestName(shpColor->Color());
    if (DetailsForm) DetailsForm->IndexChanged();
    return;
  }
  if (!FLibrary || !FIndexBuilding || LibraryLoading()) {
    timerIndex->stop();
    return;
  }
  QElapsedTimer slice;
  slice.start();
  TPaletteList& list = FLibrary->List();
  while (FIndexNext < list.Count() && slice.elapsed() < kIndexSliceMs) {
    TGIMPPalette& palette = list.Palette(FIndexNext);
    if (&palette == FLibrary->Favourites().Palette()) {  // read live at each query
      ++FIndexNext;
      continue;
    }
    // Through the library's one read in steps, so a long palette never stalls the window;
    // the chosen palette's read goes first.
    const TGIMPPalette* reading = FLibrary->ColorsReading();
    if (reading && reading != &palette) return;
    if (!FLibrary->ColorsRead(palette) || reading == &palette) {
      FLibrary->BeginReadColors(palette);
      std::vector<TLoadError> errors;  // shown when the palette itself is chosen
      const bool done = FLibrary->ReadColorsSome(
          std::chrono::milliseconds(std::max<qint64>(1, kIndexSliceMs - slice.elapsed())), errors);
      ShowAwaitedColors();
      if (!done) return;
      if (!errors.empty()) {
        ++FIndexNext;
        continue;
      }
    }
    FIndexPalettes.push_back(&palette);
    ++FIndexNext;
  }
  if (FIndexNext < list.Count()) return;
  timerIndex->setInterval(kIndexSliceMs);  // now only waits for the thread
  FIndexBuild =
      std::async(std::launch::async, [index = FIndexBuilding.get(), palettes = FIndexPalettes] {
        for (const TGIMPPalette* p : palettes) index->AddPalette(*p);
        index->Build();
      });
}

void TMainForm::ShowNearestName(TColor c) {
  QString placeholder;
  if (FIndex) {
    const TColor rgb = ResolveColor(c);
    const auto hits = FIndex->Nearest({RedOf(rgb), GreenOf(rgb), BlueOf(rgb)}, 1, true);
    if (!hits.empty())
      placeholder = QStringLiteral("≈ ") +
                    QString::fromUtf8(
                        std::string(hits.front().Palette->Item(hits.front().Entry).Name.View()));
  }
  if (edColorName->placeholderText() != placeholder) edColorName->setPlaceholderText(placeholder);
}

void TMainForm::ShowLibraryEntry(const TGIMPPalette* palette, int entry) {
  if (!FLibrary) return;
  const int i = FLibrary->List().IndexOfPalette(palette);
  if (i < 0 || entry < 0 || entry >= palette->Count()) return;
  if (Picking()) btnGetScreenColorClick();  // a chosen entry ends picking, as a click would
  cbbColorPalettes->setCurrentIndex(i);
  cbbColorPalettesChange();
  const int cols = gridColors->ColCount();
  gridColors->FocusCell(entry % cols, entry / cols);
}

}  // namespace hueglass
