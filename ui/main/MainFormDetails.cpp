// The details window's side of the main window: its button and key, and showing an entry
// the details window chose.
#include <QComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/MainForm.h"
#include "ui/picking/PickingSession.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

constexpr const char* HintDetails =
    N_("Color details (Ctrl+I)|Every CSS notation of the current color, its nearest name, the "
       "nearest colors of all palettes, find, and contrast. Ctrl+I opens it too.");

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
    DetailsForm->SetSource(std::move(source));
    DetailsForm->SetScreenReading(FPickingSession->LastReading());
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
