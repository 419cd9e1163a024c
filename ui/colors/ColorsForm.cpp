#include "ui/colors/ColorsForm.h"

#include <QFont>
#include <QGuiApplication>

#include "platform/Canvas.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"
#include "richcolorbox/RichColorBox.h"

namespace hueglass {

TRichColorBox* MatrixBox = nullptr;
TRichColorBox* BandBox = nullptr;

TColorsForm::TColorsForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ColorsForm"));
  setFont(ClassicFont());
  // The main window alone decides when the program ends; closing this one only hides it
  // (a top-level widget without WA_DeleteOnClose survives its close).
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(341, 217);
  move(0, 0);
}

TColorsForm::~TColorsForm() {
  // The fields die with this window; the main window's handlers must not see them.
  MatrixBox = nullptr;
  BandBox = nullptr;
}

void TColorsForm::FormCreate() {
  if (ExeDir.empty()) InitExeDir();
  UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  TranslateComponent(this);

  setWindowTitle(QGuiApplication::applicationDisplayName());

  if (!MatrixBox) {
    MatrixBox = new TRichColorBox(this);
    MatrixBox->setObjectName(QStringLiteral("MatrixBox"));
    MatrixBox->SetDefaultColWidth(4);
    MatrixBox->SetDefaultRowHeight(4);
    MatrixBox->SetColCount(64);
    MatrixBox->SetRowCount(64);
    MatrixBox->move(4, 4);
    MatrixBox->SetMode(TColorMode::cmMatrix);
    MatrixBox->SetColorBase(TColorBase::cbR);
    MatrixBox->SetSelected(clWhite);
  }
  if (!BandBox) {
    BandBox = new TRichColorBox(this);
    BandBox->setObjectName(QStringLiteral("BandBox"));
    BandBox->SetDefaultColWidth(32);
    BandBox->SetDefaultRowHeight(1);
    BandBox->SetColCount(1);
    BandBox->SetRowCount(256);
    BandBox->move(MatrixBox->x() + MatrixBox->width() + 4, 4);
    BandBox->SetMode(TColorMode::cmBand);
    BandBox->SetColorBase(TColorBase::cbR);
    BandBox->SetSelected(clWhite);
  }

  setFixedSize(BandBox->x() + BandBox->width() + 4, MatrixBox->height() + 8);
}

}  // namespace hueglass
