// The details window's side of the main window: its button and key, and showing an entry
// the details window chose.
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <string_view>

#include "color/Text.h"
#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/MainForm.h"
#include "ui/picking/PickingSession.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/widgets/Placement.h"

namespace hueglass {

namespace {

constexpr const char* HintDetails =
    N_("Color details (Ctrl+I)|Every CSS notation of the current color, its nearest name, the "
       "nearest colors of all palettes, find, and contrast. Ctrl+I opens it too.");

constexpr std::string_view kCSSNamesFile = "/css-named-colors.gpl";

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

  connect(btnColorDetails, &QToolButton::clicked, this, &TMainForm::btnColorDetailsClick);
  connect(scDetails, &QShortcut::activated, this, &TMainForm::btnColorDetailsClick);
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
    source.History = [this]() -> const TGIMPPalette* {
      return FLibrary && FLibrary->List().Count() >= 2 ? FLibrary->History().Palette() : nullptr;
    };
    source.ChooseColor = [this](TColor c) {
      if (Picking()) btnGetScreenColorClick();
      TGIMPColor chosen;
      chosen.AssignColor(c);
      ShowColor(chosen);
    };
    source.ShowStatus = [this](const QString& text) { ShowStatus(text); };
    source.LookupName = [this](std::string_view name, TRGB8& c) { return CSSColorName(name, c); };
    source.HasColor = [this] { return !edColorHex->text().isEmpty(); };
    DetailsForm->SetSource(std::move(source));
    DetailsForm->SetScreenReading(FPickingSession->LastReading());
    connect(shpColor, &TColorSwatch::ColorChanged, DetailsForm, &TDetailsForm::SetColor);
    // The first color shown may be white, which the swatch already holds: no ColorChanged.
    connect(edColorHex, &QLineEdit::textChanged, DetailsForm,
            [this] { DetailsForm->SetColor(shpColor->Color()); });
    DetailsForm->adjustSize();
    PlaceDetailsForm();
  } else if (!DetailsForm->isVisible() && !DetailsFormWellPlaced()) {
    PlaceDetailsForm();
  }
  DetailsForm->SetColor(shpColor->Color());
  DetailsForm->show();
  DetailsForm->raise();
  DetailsForm->activateWindow();
}

// Beside the main window on its screen, never over it where the screen has room, and whole
// on that screen. Before its first show the details window has no frame yet: the main
// window's frame stands in for it.
void TMainForm::PlaceDetailsForm() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect main = frameGeometry();
  const QSize frame = DetailsForm->isVisible()
                          ? DetailsForm->frameGeometry().size() - DetailsForm->size()
                          : main.size() - size();
  const QSize wanted = DetailsForm->sizeHint().expandedTo(DetailsForm->size());
  const QRect place =
      PlaceBesideWindow(main, wanted + frame, DetailsForm->minimumSizeHint() + frame, area, 8);
  DetailsForm->resize(place.size() - frame);
  DetailsForm->move(place.topLeft());
}

// Opened again: left where the user put it, unless that is over the main window or not
// whole on one screen (a monitor unplugged since).
bool TMainForm::DetailsFormWellPlaced() const {
  const QRect details = DetailsForm->frameGeometry();
  if (details.intersects(frameGeometry())) return false;
  const auto screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [&details](const QScreen* screen) {
    return screen->availableGeometry().contains(details);
  });
}

// A CSS color name (letter case ignored), from the program's palette of them as the library
// index holds it; nothing while the index is being built.
bool TMainForm::CSSColorName(std::string_view name, TRGB8& c) const {
  const TLibraryIndex* index = LibraryIndex();
  if (index == nullptr || name.empty() || !FLibrary) return false;
  for (const TLibraryHit& hit : index->Find(name, std::numeric_limits<std::size_t>::max())) {
    if (!SameTextAscii(hit.Name, name)) continue;
    const std::string path = FLibrary->PalettePath(hit.Palette);
    if (path.size() >= kCSSNamesFile.size() &&
        path.compare(path.size() - kCSSNamesFile.size(), kCSSNamesFile.size(), kCSSNamesFile) ==
            0) {
      c = hit.Color;
      return true;
    }
  }
  return false;
}

void TMainForm::ShowLibraryEntry(const TGIMPPalette* palette, int entry) {
  if (!FLibrary) return;
  const int i = FLibrary->List().IndexOfPalette(palette);
  if (i < 0 || entry < 0) return;
  if (Picking()) btnGetScreenColorClick();  // a chosen entry ends picking, as a click would
  cbbColorPalettes->setCurrentIndex(i);
  cbbColorPalettesChange();
  if (FColorsAwaited == palette) {  // its colors are still being read: focused once they are in
    FEntryAwaited = entry;
    return;
  }
  if (entry >= palette->Count()) return;  // the file changed since it was indexed
  const int cols = gridColors->ColCount();
  gridColors->FocusCell(entry % cols, entry / cols);
}

}  // namespace hueglass
