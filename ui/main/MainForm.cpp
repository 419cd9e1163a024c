#include "ui/main/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/PortalColorPicker.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/main/PaletteFolders.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  CreateControls();
  portalPicker = MakeColorPortal(this);  // touches the session bus only when asked
  portalPicker->setObjectName(QStringLiteral("portalPicker"));

  // ---- Wiring ----
  connect(cbbColorPalettes, &QComboBox::activated, this, &TMainForm::cbbColorPalettesChange);
  connect(btnColorFavorites, &QToolButton::clicked, this, &TMainForm::btnColorFavoritesClick);
  connect(btnGetScreenColor, &QToolButton::clicked, this, &TMainForm::btnGetScreenColorClick);
  gridColors->OnSelectCell = [this](int col, int row) { return gridColorsSelectCell(col, row); };
  gridColors->OnDrawCell = [this](int col, int row, QRect rect, QPainter& painter) {
    gridColorsDrawCell(col, row, rect, painter);
  };
  connect(gridColors, &TDrawGrid::MouseMoved, this, &TMainForm::gridColorsMouseMove);
  connect(gridColors, &TDrawGrid::MouseReleased, this, &TMainForm::gridColorsMouseUp);
  for (QLineEdit* edit : {edColorR, edColorG, edColorB, edColorHex}) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { edColorBChange(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { edColorBExit(edit); });
  }
  for (QRadioButton* rb : {rbColorH, rbColorS, rbColorV, rbColorR, rbColorG, rbColorB})
    connect(rb, &QRadioButton::clicked, this, [this, rb] { rbColorHClick(rb); });
  connect(shpColor, &TColorSwatch::ContextPopup, this, &TMainForm::shpColorContextPopup);
  connect(timer, &QTimer::timeout, this, &TMainForm::timerTimer);
  connect(watchPaletteFolders, &QFileSystemWatcher::directoryChanged, this,
          &TMainForm::watchPaletteFoldersChange);
  connect(watchPaletteFolders, &QFileSystemWatcher::fileChanged, this,
          &TMainForm::watchPaletteFoldersChange);
  connect(timerPaletteReload, &QTimer::timeout, this, &TMainForm::timerPaletteReloadTimer);
  connect(portalPicker, &IColorPortal::Finished, this, &TMainForm::portalPickerFinished);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  if (ExeDir.empty()) InitExeDir();

  UseTextDomain(ExeBaseName, ProgramLocaleDir());
  TranslateComponent(this);

  const QString title = Tr("Hueglass");
  QApplication::setApplicationDisplayName(title);
  setWindowTitle(title);

  FLibrary = std::make_unique<TPaletteLibrary>(ExeDir, TranslateText);
  FLibrary->SetPaletteFolders(ChooserPaletteFolders());
  NoteLoadErrors(FLibrary->LoadPalettes());
  FillChooser();
  ArmPaletteWatch();

  cbbColorPalettes->setCurrentIndex(0);
  cbbColorPalettesChange();

  rbColorR->setChecked(true);
  rbColorHClick(rbColorR);
}

void TMainForm::ShowLoadErrors() {
  std::vector<TLoadError> errors;
  errors.swap(FLoadErrors);
  for (const TLoadError& e : errors) ReportError(QString::fromUtf8(e.Message));
}

void TMainForm::FormDestroy() {
  if (!FLibrary) return;
  const TSaveResult result = FLibrary->SaveFavourites();
  if (result.Kind == TSaveKind::skDiverted)
    ReportError(Tr("Favourites.gpl could not be read at start-up, so it was left unchanged. "
                   "Your favourites were saved to %1 instead.")
                    .arg(QString::fromUtf8(result.Path)));
}

TPaletteLibrary& TMainForm::Library() {
  if (!FLibrary) throw std::logic_error("TMainForm::Library() before FormCreate()");
  return *FLibrary;
}

}  // namespace hueglass
