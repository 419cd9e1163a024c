// The chooser and the palette grid: the selected palette as a matrix of color cells, and
// the favourites that are added by button and removed by right click.
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "color/FrameColor.h"
#include "color/TypedValues.h"
#include "platform/Canvas.h"
#include "platform/QtColor.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/DrawGrid.h"

namespace hueglass {

namespace {

constexpr int DefaultColumns = 16;
constexpr int GridWidth = 256;  // pixels the columns share
constexpr int CellHeight = 16;
// Narrower cells can neither be seen nor hit; wider palettes wrap into this many columns.
constexpr int MinCellWidth = 4;
constexpr int MaxColumns = GridWidth / MinCellWidth;

// Name and hex form of a cell's color. Rich text, so a name that looks like markup is
// shown as written.
QString CellToolTip(const TGIMPColor& e) {
  QString tip = QStringLiteral("<p style='white-space:pre'>");
  const QString name = QString::fromUtf8(Trim(e.Name));
  if (!name.isEmpty()) tip += name.toHtmlEscaped() + QStringLiteral("<br>");
  return tip + QString::fromStdString(HexText(e.ToColor())) + QStringLiteral("</p>");
}

}  // namespace

void TMainForm::cbbColorPalettesChange() {
  FShownPalette = DisplayedPalette();
  if (FShownPalette) ShowPalette(*FShownPalette);
}

void TMainForm::btnColorFavoritesClick() {
  if (!FLibrary || FLibrary->List().Count() == 0) return;
  TGIMPPalette& favourites = FLibrary->List().Palette(0);
  const TColor color = shpColor->Color();
  TGIMPColor probe;
  probe.AssignColor(color);
  const int existing = favourites.IndexOfColor(probe);
  favourites.AddNamedColor(color, edColorName->text().toUtf8().toStdString());
  // Said before the grid is redrawn, which shows the first color of the palette.
  NoteAddition(existing);
  cbbColorPalettesChange();
}

TGIMPPalette* TMainForm::DisplayedPalette() {
  if (!FLibrary) return nullptr;
  const int i = cbbColorPalettes->currentIndex();
  if (i < 0 || i >= FLibrary->List().Count()) return nullptr;
  TGIMPPalette& palette = FLibrary->List().Palette(i);
  if (!FLibrary->ColorsRead(palette)) ReadColorsOf(palette);
  return &palette;
}

long long TMainForm::CellIndex(int col, int row) const {
  return static_cast<long long>(col) + static_cast<long long>(row) * gridColors->ColCount();
}

void TMainForm::ShowPalette(TGIMPPalette& p) {
  int cols = p.Columns > 0 ? p.Columns : DefaultColumns;
  int width = GridWidth / cols;
  if (width < MinCellWidth) {
    // The grid scrolls instead; the palette keeps its own Columns.
    width = MinCellWidth;
    cols = MaxColumns;
  }
  gridColors->SetDefaultColWidth(width);
  gridColors->SetDefaultRowHeight(CellHeight);
  gridColors->SetColCount(cols);
  const long long rows = (static_cast<long long>(p.Count()) + cols - 1) / cols;
  gridColors->SetRowCount(static_cast<int>(std::max(1LL, rows)));
  gridColors->viewport()->update();
  gridColorsSelectCell(0, 0);
}

bool TMainForm::gridColorsSelectCell(int col, int row) {
  TGIMPPalette* p = DisplayedPalette();
  if (!p) return false;
  const long long i = CellIndex(col, row);
  if (i < 0 || i >= p->Count()) return false;
  ShowColor(p->Item(static_cast<int>(i)));
  return true;
}

void TMainForm::gridColorsDrawCell(int col, int row, QRect rect, QPainter& painter) {
  TGIMPPalette* p = DisplayedPalette();
  const long long i = CellIndex(col, row);
  if (!p || i < 0 || i >= p->Count()) {
    painter.fillRect(rect, gridColors->Color());
    return;
  }
  TGIMPColor& e = p->Item(static_cast<int>(i));
  const TColor fill = e.ToColor();
  painter.fillRect(rect, ToQColor(fill));

  const int l = rect.left();
  const int t = rect.top();
  const int r = rect.left() + rect.width();
  const int b = rect.top() + rect.height();
  if (col == gridColors->Col() && row == gridColors->Row()) {
    FrameRect(painter, l + 1, t + 1, r - 2, b - 2, ToQColor(FrameColor(fill)));
    ShowColor(e);
  }
  // Grown left and up so that neighbouring cells share their border lines.
  FrameRect(painter, l > 0 ? l - 1 : l, t > 0 ? t - 1 : t, r, b, Qt::black);
}

void TMainForm::gridColorsMouseMove(int x, int y) {
  TGIMPPalette* p = DisplayedPalette();
  const QPoint cell = gridColors->MouseToCell(QPoint(x, y));
  const long long i = CellIndex(cell.x(), cell.y());
  const bool onColor = p && i >= 0 && i < p->Count();
  gridColors->viewport()->setCursor(onColor ? Qt::CrossCursor : Qt::ArrowCursor);
  // Off the colors the viewport has no tooltip, so the grid's own hint shows; the status
  // bar keeps the grid's hint throughout.
  const QString tip = onColor ? CellToolTip(p->Item(static_cast<int>(i))) : QString();
  if (gridColors->viewport()->toolTip() != tip) gridColors->viewport()->setToolTip(tip);
}

void TMainForm::gridColorsMouseUp(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || cbbColorPalettes->currentIndex() != 0) return;
  TGIMPPalette* p = DisplayedPalette();
  const QPoint cell = gridColors->MouseToCell(QPoint(x, y));
  const long long i = CellIndex(cell.x(), cell.y());
  if (!p || i < 0 || i >= p->Count()) return;
  NoteRemoval(static_cast<int>(i));  // kept for Ctrl+Z
  p->DeleteEntry(static_cast<int>(i));
  cbbColorPalettesChange();
  FavouritesChanged();
}

}  // namespace hueglass
