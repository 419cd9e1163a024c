// The chooser and the palette grid: the selected palette as a matrix of color cells, and
// the favourites that are added by button and removed by right click.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "color/DirectionIsolation.h"
#include "color/FrameColor.h"
#include "color/ShownArgument.h"
#include "color/TypedValues.h"
#include "platform/Canvas.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"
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

constexpr const char* TextApproximate =
    N_("Approximate: converted from CMYK or clipped into sRGB; the file holds another color");
constexpr const char* TextSpot = N_("Spot color (a named printing ink)");

// Name and hex form of a cell's color, and what its file said of it. Rich text, so a name
// that looks like markup is shown as written.
QString CellToolTip(const TGIMPColor& e, bool approximate, bool spot) {
  QString tip = QStringLiteral("<p style='white-space:pre'>");
  const QString name = QString::fromUtf8(IsolateDirection(CutName(Trim(e.Name))));
  if (!name.isEmpty()) tip += name.toHtmlEscaped() + QStringLiteral("<br>");
  tip += HexQText(e.ToColor());
  if (spot) tip += QStringLiteral("<br>") + Tr(TextSpot).toHtmlEscaped();
  if (approximate) tip += QStringLiteral("<br>") + Tr(TextApproximate).toHtmlEscaped();
  return tip + QStringLiteral("</p>");
}

bool Holds(const std::vector<int>& sorted, int i) {
  return std::binary_search(sorted.begin(), sorted.end(), i);
}

// Where to begin, over the cells of an empty Favourites or History.
constexpr const char* TextNoFavourites =
    N_("No favourites yet: choose a palette above, or pick a color with the wand");
constexpr const char* TextNoHistory =
    N_("No colors taken yet: every color you pick with the wand (F12) comes here");

}  // namespace

void TMainForm::CreateGridHint() {
  lblNoFavourites = new QLabel(QString::fromUtf8(TextNoFavourites), gridColors->viewport());
  lblNoFavourites->setObjectName(QStringLiteral("lblNoFavourites"));
  lblNoFavourites->setWordWrap(true);
  lblNoFavourites->setAlignment(Qt::AlignCenter);
  lblNoFavourites->setTextFormat(Qt::PlainText);
  // Clicks and the pointer's shape stay the grid's.
  lblNoFavourites->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblNoFavourites->hide();
}

// Over the middle of the grid, clear of the first row of cells.
void TMainForm::ShowGridHint(const TGIMPPalette& p) {
  const bool history = FLibrary && &p == FLibrary->History().Palette();
  const bool show = (cbbColorPalettes->currentIndex() == 0 || history) && p.Count() == 0;
  if (show) lblNoFavourites->setText(Tr(history ? TextNoHistory : TextNoFavourites));
  // The grid's own rectangle: the viewport takes its size only once the window is shown.
  if (show) lblNoFavourites->setGeometry(gridColors->rect().adjusted(16, 24, -16, -24));
  lblNoFavourites->setVisible(show);
}

// A palette's colors are read when it is chosen: a small one at once, a long one in slices
// from the event loop, the grid showing it once read.
void TMainForm::cbbColorPalettesChange() {
  FShownPalette = DisplayedPalette();
  if (!FShownPalette) return;
  FShownPath = FLibrary->PalettePath(FShownPalette);
  FColorsAwaited = nullptr;
  FEntryAwaited = -1;
  FLoader->ReadColors(*FShownPalette);
  if (FLoader->ColorsReading() == FShownPalette) {
    RunLoader(LoadSlice);  // a small palette is read at once
    if (FLoader->ColorsReading() == FShownPalette) FColorsAwaited = FShownPalette;
  }
  ShowPalette(*FShownPalette);
  AnnouncePalette();
}

// A screen reader says nothing of a chooser's new entry (Down in it): the window says it, with
// how many colors it has once they are read. Not while the window is made.
void TMainForm::AnnouncePalette() {
  if (!isVisible() || !FShownPalette) return;
  const QString name = cbbColorPalettes->currentText();
  const int count = FShownPalette->Count();
  if (FColorsAwaited == FShownPalette)
    StatusBar->Announce(name);
  else
    StatusBar->Announce(count == 1 ? Tr("%1, 1 color").arg(name)
                                   : Tr("%1, %2 colors").arg(name).arg(count));
}

// The palette shown changed: the grid follows, the current cell and the panel stay.
void TMainForm::RedrawPalette() {
  FShownPalette = DisplayedPalette();
  if (FShownPalette) SizeGrid(*FShownPalette);
}

// A blank name field gives a favourite without a name, written as its numbers alone.
void TMainForm::btnColorFavoritesClick() {
  if (!FLibrary || FLibrary->List().Count() == 0) return;
  FinishTyping();
  const TAddition addition = FLibrary->Favourites().Add(shpColor->Color(), NameFieldText());
  NoteAddition(addition);
  // The panel keeps the added color; shown, its cell becomes current.
  RedrawPalette();
  if (cbbColorPalettes->currentIndex() == 0) {
    const int cols = gridColors->ColCount();
    gridColors->FocusCell(addition.Index % cols, addition.Index / cols);
  }
}

TGIMPPalette* TMainForm::DisplayedPalette() {
  if (!FLibrary) return nullptr;
  const int i = cbbColorPalettes->currentIndex();
  if (i < 0 || i >= FLibrary->List().Count()) return nullptr;
  return &FLibrary->List().Palette(i);
}

long long TMainForm::CellIndex(int col, int row) const {
  return static_cast<long long>(col) + static_cast<long long>(row) * gridColors->ColCount();
}

// The first color becomes current and is shown; an empty palette leaves the panel as it was.
void TMainForm::ShowPalette(TGIMPPalette& p) {
  SizeGrid(p);
  gridColors->FocusCell(0, 0);
}

void TMainForm::SizeGrid(const TGIMPPalette& p) {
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
  ShowGridHint(p);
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
  // Painting never touches the panel: a repaint must not replace a picked or typed color.
  if (col == gridColors->Col() && row == gridColors->Row())
    FrameRect(painter, l + 1, t + 1, r - 2, b - 2, ToQColor(FrameColor(fill)));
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
  QString tip;
  if (onColor) {
    const int at = static_cast<int>(i);
    const TPaletteNotes* notes = FLibrary->PaletteNotes(p);
    tip = CellToolTip(p->Item(at), notes && Holds(notes->Approximate, at),
                      notes && Holds(notes->Spot, at));
  }
  if (gridColors->viewport()->toolTip() != tip) gridColors->viewport()->setToolTip(tip);
}

void TMainForm::gridColorsMouseUp(Qt::MouseButton button, int x, int y) {
  TFavourites* kept = ShownKept();
  if (button != Qt::RightButton || !kept) return;
  TGIMPPalette* p = DisplayedPalette();
  const QPoint cell = gridColors->MouseToCell(QPoint(x, y));
  const long long i = CellIndex(cell.x(), cell.y());
  if (!p || i < 0 || i >= p->Count()) return;
  if (kept != &FLibrary->Favourites()) {
    RemoveFromKept(*kept, static_cast<int>(i));  // MainFormHistory.cpp
    gridColors->setFocus(Qt::MouseFocusReason);
    return;
  }
  NoteUndoable(p);
  NoteRemoval(p->Item(static_cast<int>(i)));
  FLibrary->Favourites().Remove(static_cast<int>(i));  // kept for Ctrl+Z
  // As a left click would: Ctrl+Z then reaches the window, not the field typed into last.
  gridColors->setFocus(Qt::MouseFocusReason);
  RedrawPalette();
  FavouritesChanged();
}

}  // namespace hueglass
