// The window without a mouse: the keys that stand in for clicks, and the palette grid's cells
// as assistive tools name them.
#include <QComboBox>

#include "color/ShownArgument.h"
#include "platform/QtColor.h"
#include "richcolorbox/RichColorBox.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

// Exactly what a right click on the current cell does, so that removing by key is the same
// removal (and the same undo).
void TMainForm::gridColorsDeletePressed() {
  gridColors->ShowCurrentCell();
  const QPoint center = gridColors->CellRect(gridColors->Col(), gridColors->Row()).center();
  gridColorsMouseUp(Qt::RightButton, center.x(), center.y());
}

// The swatch's context menu request, and the keyboard goes along to the colors window.
void TMainForm::scColorsWindowActivated() {
  shpColorContextPopup();
  TRichColorBox* box = MatrixBox ? MatrixBox : BandBox;
  if (!box) return;
  QWidget* colorsWindow = box->window();
  colorsWindow->raise();
  colorsWindow->activateWindow();
  box->setFocus(Qt::ShortcutFocusReason);
}

int TMainForm::gridColorsCellCount() {
  TGIMPPalette* p = DisplayedPalette();
  return p ? p->Count() : 0;
}

QString TMainForm::gridColorsCellName(int col, int row) {
  TGIMPPalette* p = DisplayedPalette();
  const long long i = CellIndex(col, row);
  if (!p || i < 0 || i >= p->Count()) return {};
  const TGIMPColor& e = p->Item(static_cast<int>(i));
  const QString hex = HexQText(e.ToColor());
  const QString name = QString::fromUtf8(CutName(Trim(e.Name)));
  return name.isEmpty() ? hex : name + QStringLiteral(", ") + hex;
}

}  // namespace hueglass
