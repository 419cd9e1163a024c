#include "ui/main/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/Translation.h"
#include "richcolorbox/RichColorBox.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/ColorSwatch.h"
#include "ui/main/DrawGrid.h"
#include "ui/main/StatusBarEx.h"

namespace hueglass {

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  CreateControls();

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
  for (QLineEdit* edit : {edColorR, edColorG, edColorB, edColorHex})
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { edColorBChange(edit); });
  for (QRadioButton* rb : {rbColorH, rbColorS, rbColorV, rbColorR, rbColorG, rbColorB})
    connect(rb, &QRadioButton::clicked, this, [this, rb] { rbColorHClick(rb); });
  connect(shpColor, &TColorSwatch::ContextPopup, this, &TMainForm::shpColorContextPopup);
  connect(timer, &QTimer::timeout, this, &TMainForm::timerTimer);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  if (ExeDir.empty()) InitExeDir();

  UseTextDomain(ExeBaseName, ExeDir + "locale");
  TranslateComponent(this);

  const QString title = Tr("Hueglass");
  QApplication::setApplicationDisplayName(title);
  setWindowTitle(title);

  FLibrary = std::make_unique<TPaletteLibrary>(ExeDir, TranslateText);
  FLoadErrors = FLibrary->LoadPalettes();
  cbbColorPalettes->clear();
  const TPaletteList& list = FLibrary->List();
  for (int i = 0; i < list.Count(); ++i)
    cbbColorPalettes->addItem(QString::fromUtf8(list.Text(i)));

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

void TMainForm::cbbColorPalettesChange() {
  if (TGIMPPalette* p = DisplayedPalette()) ShowPalette(*p);
}

void TMainForm::btnColorFavoritesClick() {
  if (!FLibrary || FLibrary->List().Count() == 0) return;
  FLibrary->List().Palette(0).AddNamedColor(shpColor->color(),
                                            edColorName->text().toUtf8().toStdString());
  cbbColorPalettesChange();
}

void TMainForm::rbColorHClick(QObject* sender) {
  TColorBase base = TColorBase::cbR;
  if (sender == rbColorH)
    base = TColorBase::cbH;
  else if (sender == rbColorS)
    base = TColorBase::cbS;
  else if (sender == rbColorV)
    base = TColorBase::cbV;
  else if (sender == rbColorG)
    base = TColorBase::cbG;
  else if (sender == rbColorB)
    base = TColorBase::cbB;
  const TColor c = shpColor->color();
  for (TRichColorBox* box : {MatrixBox, BandBox}) {
    if (!box) continue;
    box->SetColorBase(base);
    box->Regenerate(c);
    box->SetSelected(c);
  }
}

void TMainForm::shpColorContextPopup() {
  const TColor c = shpColor->color();
  if (BandBox) BandBox->SetSelected(c);
  if (MatrixBox) MatrixBox->SetSelected(c);
  TRichColorBox* box = MatrixBox ? MatrixBox : BandBox;
  if (!box) return;
  QWidget* colorsWindow = box->window();
  if (!colorsWindow->isVisible()) colorsWindow->show();
}

}  // namespace hueglass
