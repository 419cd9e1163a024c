#include "ui/colors/ColorsForm.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/Canvas.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"
#include "richcolorbox/RichColorBox.h"
#include "ui/widgets/ScreenFollower.h"
#include "ui/widgets/WindowAccessible.h"

namespace hueglass {

TRichColorBox* MatrixBox = nullptr;
TRichColorBox* BandBox = nullptr;

namespace {

// What assistive tools call the two fields, what each holds, and the keys on them.
constexpr const char* NameMatrix = N_("Color matrix");
constexpr const char* NameBand = N_("Color band");
constexpr const char* AboutMatrix =
    N_("The chosen channel of the current color, held; the other two fall from 255 along the "
       "rows and the columns.");
constexpr const char* AboutBand =
    N_("The chosen channel from 255 at the top down to 0; the other two as in the current color.");
constexpr const char* FieldKeys = N_("Arrows, Home, End, Page Up, Page Down move; Enter selects.");

}  // namespace

TColorsForm::TColorsForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  InstallWindowAccessible();
  setObjectName(QStringLiteral("ColorsForm"));
  setFont(ClassicFont());
  // The main window alone decides when the program ends; closing this one only hides it
  // (a top-level widget without WA_DeleteOnClose survives its close).
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(341, 217);
  move(0, 0);
  FollowScreens(this);  // its fixed size on a screen of another scale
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

  // No label stands beside the fields: they are named here. Their cells are named by their
  // hex form (TRichColorBox).
  MatrixBox->setAccessibleName(Tr(NameMatrix));
  BandBox->setAccessibleName(Tr(NameBand));
  const QString keys = QLatin1Char(' ') + Tr(FieldKeys);
  MatrixBox->setAccessibleDescription(Tr(AboutMatrix) + keys);
  BandBox->setAccessibleDescription(Tr(AboutBand) + keys);
}

TColorsForm& ColorsWindow(QObject* owner) {
  if (MatrixBox != nullptr)
    if (auto* made = qobject_cast<TColorsForm*>(MatrixBox->window())) return *made;
  auto* window = new TColorsForm;
  QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
  window->FormCreate();
  return *window;
}

void TColorsForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
    return QWidget::keyPressEvent(event);
  event->accept();
  close();
}

}  // namespace hueglass
