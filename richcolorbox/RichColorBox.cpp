/*
 * Shows a TColorField as a scrollable grid of color cells and lets the user pick one with the
 * mouse or the keyboard. A child paint surface passes its paint, click and move events to the box.
 * SetSelected regenerates the palette around a color; the field then calls LayoutChanged, which
 * sizes the surface and tells the cell table that its cells changed. The box keeps a selected
 * color and a keyboard focus index; any cell whose color equals the selection is drawn framed, so
 * duplicate colors are all framed. The column-and-row queries further down describe the cells in
 * screen coordinates.
 */
#include "richcolorbox/RichColorBox.h"

#include <algorithm>

#include <QColor>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QResizeEvent>

#include "color/FrameColor.h"
#include "platform/Canvas.h"
#include "platform/QtColor.h"
#include "ui/widgets/CellTable.h"

namespace hueglass {

namespace {

void FrameRect(QPainter& painter, const TRect& r, const QColor& color) {
  hueglass::FrameRect(painter, r.Left, r.Top, r.Right, r.Bottom, color);
}

// Right and bottom are exclusive, so {24, 0, 36, 16} becomes QRect(24, 0, 12, 16).
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The drawing surface: it only forwards its events to the box, which does the work.
class TPaintSurface : public QWidget {
 public:
  // The area being repainted; the whole surface outside a paint event.
  QRect Exposed() const { return FExposed.isNull() ? rect() : FExposed; }

  explicit TPaintSurface(TRichColorBox* box) : QWidget(box), FBox(box) {
    setObjectName(QStringLiteral("PaintSurface"));
    // Moves without a button must arrive too; the handler decides to ignore them.
    setMouseTracking(true);
  }

 protected:
  // The exposed area is known only inside this call, so that PaintBoxPaint can skip cells outside
  // it; clearing it afterwards makes later calls see the whole surface.
  void paintEvent(QPaintEvent* event) override {
    FExposed = event->rect();
    FBox->PaintBoxPaint();
    FExposed = QRect();
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) FPressed = true;
  }

  // A click is a left release inside the surface after a left press on it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !FPressed) return;
    FPressed = false;
    // A release outside the surface drops the click. PaintBoxClick reads the cursor position again
    // rather than this event's.
    if (rect().contains(event->position().toPoint())) FBox->PaintBoxClick();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    // The held buttons go along, so the box follows a move only while the left button is down.
    FBox->PaintBoxMouseMove(event->buttons(), p.x(), p.y());
  }

 private:
  TRichColorBox* FBox;
  // Set by a left press and cleared by the next left release.
  bool FPressed = false;
  QRect FExposed;
};

}  // namespace

TRichColorBox::TRichColorBox(QWidget* owner) : QScrollArea(owner) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The surface keeps the size the field computes; when it is larger than the viewport, scroll
  // bars appear.
  setWidgetResizable(false);
  resize(width(), 64);

  FPaintSurface = new TPaintSurface(this);
  // The surface stays empty until the first layout gives it a size.
  FPaintSurface->resize(0, 0);
  setWidget(FPaintSurface);

  FField.AutoSize = true;
  FField.GridLine = false;
  FField.GridLineWidth = 1;
  // Every UpdateLayout of the field ends here.
  FField.OnLayoutChanged = [this] { LayoutChanged(); };
  setFocusPolicy(Qt::StrongFocus);
  InstallCellTableAccessible();

  // A control without a parent would become a window of its own; it shows with its parent.
  if (owner) show();
}

// The callback captures this; clearing it keeps any later layout from reaching a box that is being
// destroyed.
TRichColorBox::~TRichColorBox() { FField.OnLayoutChanged = nullptr; }

// These setters only store values: nothing is regenerated or laid out again until SetSelected or a
// resize.
int TRichColorBox::DefaultColWidth() const { return FField.DefaultColWidth; }
void TRichColorBox::SetDefaultColWidth(int v) { FField.DefaultColWidth = v; }
int TRichColorBox::DefaultRowHeight() const { return FField.DefaultRowHeight; }
void TRichColorBox::SetDefaultRowHeight(int v) { FField.DefaultRowHeight = v; }
int TRichColorBox::ColCount() const { return FField.ColCount; }
void TRichColorBox::SetColCount(int v) { FField.ColCount = v; }
int TRichColorBox::RowCount() const { return FField.RowCount; }
void TRichColorBox::SetRowCount(int v) { FField.RowCount = v; }
TColor TRichColorBox::Selected() const { return FSelected; }
TPalette& TRichColorBox::Palette() const { return *FField.Palette; }
TColorBase TRichColorBox::ColorBase() const { return FField.ColorBase; }
void TRichColorBox::SetColorBase(TColorBase v) { FField.ColorBase = v; }
TColorMode TRichColorBox::Mode() const { return FField.Mode; }
void TRichColorBox::SetMode(TColorMode v) { FField.Mode = v; }
bool TRichColorBox::GridLine() const { return FField.GridLine; }
void TRichColorBox::SetGridLine(bool v) { FField.GridLine = v; }
int TRichColorBox::GridLineWidth() const { return FField.GridLineWidth; }
void TRichColorBox::SetGridLineWidth(int v) { FField.GridLineWidth = v; }
TColor TRichColorBox::GridLineColor() const { return FGridLineColor; }
void TRichColorBox::SetGridLineColor(TColor v) { FGridLineColor = v; }

QWidget* TRichColorBox::PaintSurface() const { return FPaintSurface; }
const TGIMPColor& TRichColorBox::BaseColor() const { return FBaseColor; }
TColorField& TRichColorBox::Field() { return FField; }

// The palette is rebuilt around c with the field's current base and mode, and the rebuild lays the
// field out again.
void TRichColorBox::SetSelected(TColor c) {
  FSelected = c;
  Regenerate(c);
  FPaintSurface->update();
}

void TRichColorBox::Regenerate(TColor c) {
  FField.CheckGridLineWidth();
  FBaseColor.AssignColor(c);
  FField.GenerateColors(c, FField.ColorBase, FField.Mode);
}

// The layout depends on the palette and cell sizes, not on the box's size, so the resize that
// LayoutChanged makes under AutoSize asks for the same size again.
void TRichColorBox::BoxResize() {
  FField.CheckGridLineWidth();
  FField.UpdateLayout();
  FPaintSurface->update();
}

void TRichColorBox::LayoutChanged() {
  const int w = FField.SurfaceWidth();
  const int h = FField.SurfaceHeight();
  FPaintSurface->resize(w, h);
  // Under AutoSize the box takes the surface's size, so the whole field fits without scrolling.
  if (FField.AutoSize) resize(w, h);
  FPaintSurface->update();
  NotifyCellsReset(this);  // new colors, perhaps new dimensions
}

void TRichColorBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  BoxResize();
}

void TRichColorBox::PaintBoxClick() {
  const QPoint p = FPaintSurface->mapFromGlobal(QCursor::pos());
  const int i = FField.CellIndexAt(p.x(), p.y());
  // A point left of or above the surface would give a negative index.
  if (i < 0 || i >= Palette().Count()) return;
  // A click moves the focus to the cell but hides the ring; only keyboard focus shows it.
  FFocusIndex = i;
  FRingShown = false;
  SelectIndex(i);
}

void TRichColorBox::SelectIndex(int i) {
  // The selection is stored as a color, not as an index.
  FSelected = Palette().ColorAt(i);
  FPaintSurface->update();
  NotifyCellSelected(this, i);
}

void TRichColorBox::MoveFocusTo(int col, int row) {
  const int cols = std::max(1, FField.ColCount);
  col = std::clamp(col, 0, cols - 1);
  row = std::clamp(row, 0, std::max(0, FField.RowCount - 1));
  // A move past the last color stops at it: with 16 columns and 40 colors, index 10 + 2 * 16 = 42
  // becomes 39. An empty palette gives -1, which the next check rejects.
  const int i = std::min(col + row * cols, Palette().Count() - 1);
  if (i < 0 || i == FFocusIndex) return;
  FFocusIndex = i;
  FPaintSurface->update();
  NotifyCellFocused(this, i);
}

void TRichColorBox::keyPressEvent(QKeyEvent* event) {
  BoxKeyDown(event);
  if (!event->isAccepted()) QScrollArea::keyPressEvent(event);
}

void TRichColorBox::BoxKeyDown(QKeyEvent* event) {
  const int cols = std::max(1, FField.ColCount);
  const int col = FFocusIndex % cols;
  const int row = FFocusIndex / cols;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const int page = std::max(1, FField.RowCount / 8);  // the field shows whole: an eighth
  // Any key shows the ring, even one that is ignored below and passed back to the scroll area.
  event->accept();
  if (!FRingShown) {
    FRingShown = true;
    FPaintSurface->update();
  }
  switch (event->key()) {
    case Qt::Key_Left: MoveFocusTo(col - 1, row); break;
    case Qt::Key_Right: MoveFocusTo(col + 1, row); break;
    case Qt::Key_Up: MoveFocusTo(col, row - 1); break;
    case Qt::Key_Down: MoveFocusTo(col, row + 1); break;
    case Qt::Key_Home: MoveFocusTo(0, control ? 0 : row); break;
    // Control+End asks for the last row's last column; MoveFocusTo pulls this back to the last
    // color.
    case Qt::Key_End: MoveFocusTo(cols - 1, control ? FField.RowCount - 1 : row); break;
    case Qt::Key_PageUp: MoveFocusTo(col, row - page); break;
    case Qt::Key_PageDown: MoveFocusTo(col, row + page); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A focus index left over from a larger palette is not selected.
      if (FFocusIndex < Palette().Count()) SelectIndex(FFocusIndex);
      break;
    default: event->ignore(); break;
  }
}

void TRichColorBox::focusInEvent(QFocusEvent* event) {
  QScrollArea::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Only focus that comes from the keyboard shows the ring; a mouse click does not.
  FRingShown = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
               reason == Qt::ShortcutFocusReason;
  FPaintSurface->update();
  NotifyCellFocused(this, FFocusIndex);
}

void TRichColorBox::focusOutEvent(QFocusEvent* event) {
  QScrollArea::focusOutEvent(event);
  FRingShown = false;
  FPaintSurface->update();
}

void TRichColorBox::PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!(buttons & Qt::LeftButton)) return;
  FField.CheckGridLineWidth();
  // Points off the surface are dropped here, so CellIndexAt never sees negative coordinates.
  if (x < 0 || y < 0 || x >= FPaintSurface->width() || y >= FPaintSurface->height()) return;
  const int i = FField.CellIndexAt(x, y);
  if (i >= Palette().Count()) return;
  // While a drag stays on the selected color, nothing is selected or announced again.
  if (Palette().ColorAt(i) == FSelected) return;
  SelectIndex(i);
}

// When the field has no palette, this returns 0, and the cell queries below check it before
// touching Palette().
int TRichColorBox::CellCount() const { return FField.Palette ? FField.Palette->Count() : 0; }

QString TRichColorBox::CellName(int col, int row) const {
  const int i = col + row * FField.ColCount;
  // Cells past the last color and negative positions have no name.
  if (col < 0 || row < 0 || i >= CellCount()) return {};
  return HexQText(Palette().ColorAt(i));
}

QRect TRichColorBox::CellScreenRect(int col, int row) const {
  // CellRect only settles the grid line's width first; it changes nothing the box shows.
  const TRect r = const_cast<TColorField&>(FField).CellRect(row, col);
  return QRect(FPaintSurface->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
}

QRect TRichColorBox::ScreenViewRect() const {
  return QRect(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
}

// Returns {-1, -1} off the surface or on an empty cell; a position on the surface is never
// negative, so the index is not negative either.
QPoint TRichColorBox::CellAtScreen(QPoint global) const {
  const QPoint p = FPaintSurface->mapFromGlobal(global);
  if (!FPaintSurface->rect().contains(p)) return {-1, -1};
  const int i = const_cast<TColorField&>(FField).CellIndexAt(p.x(), p.y());
  if (i >= CellCount() || FField.ColCount <= 0) return {-1, -1};
  return {i % FField.ColCount, i / FField.ColCount};
}

bool TRichColorBox::CellSelected(int col, int row) const {
  const int i = col + row * FField.ColCount;
  return col >= 0 && row >= 0 && i < CellCount() && Palette().ColorAt(i) == FSelected;
}

void TRichColorBox::PressCell(int col, int row, bool focus) {
  const int i = col + row * FField.ColCount;
  if (col < 0 || row < 0 || i >= CellCount()) return;
  // OtherFocusReason does not show the ring.
  if (focus) setFocus(Qt::OtherFocusReason);
  // A focus change is announced only when the focus moves; the selection is always announced.
  if (i != FFocusIndex) {
    FFocusIndex = i;
    NotifyCellFocused(this, i);
  }
  SelectIndex(i);
}

void TRichColorBox::PaintBoxPaint() {
  FField.CheckGridLineWidth();
  QPainter painter(FPaintSurface);
  painter.setRenderHint(QPainter::Antialiasing, false);

  TPalette& colors = Palette();
  const int count = colors.Count();
  const int w = FField.GridLineWidth;
  const bool gridLine = FField.GridLine;
  const QColor frame = ToQColor(FrameColor(FSelected));
  const QColor gridColor = ToQColor(FGridLineColor);
  // The box's own face color, where no cell color is left to show.
  const QColor background = palette().color(QPalette::Button);
  // FPaintSurface is always the TPaintSurface made in the constructor.
  const QRect exposed = static_cast<TPaintSurface*>(FPaintSurface)->Exposed();

  for (int row = 0; row < FField.RowCount; ++row) {
    for (int col = 0; col < FField.ColCount; ++col) {
      const TRect rect = FField.CellRect(row, col);
      const int i = col + row * FField.ColCount;
      // The grid-line frame reaches GridLineWidth beyond the cell.
      if (!ToQRect(rect).adjusted(-w, -w, w, w).intersects(exposed)) continue;
      if (i < count) {
        const TColor color = colors.ColorAt(i);
        painter.fillRect(ToQRect(rect), ToQColor(color));
        if (color == FSelected) {
          if (gridLine) {
            // With grid lines the selection frame sits one pixel inside the cell, clear of the
            // grid frame drawn after it.
            FrameRect(painter, {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1},
                      frame);
          } else {
            FrameRect(painter, rect, frame);
          }
        }
        if (gridLine) {
          // The grid frame reaches GridLineWidth beyond the cell: a cell {27, 1, 39, 17} with
          // width 1 gets {26, 0, 40, 18}.
          FrameRect(painter, {rect.Left - w, rect.Top - w, rect.Right + w, rect.Bottom + w},
                    gridColor);
        }
      } else {
        // Cells past the last color get the face color and no grid frame.
        painter.fillRect(ToQRect(rect), background);
      }
    }
  }
  // The focus: a ring of two pixels around the cell, over its neighbours only.
  if (hasFocus() && FRingShown && FFocusIndex < count && FField.ColCount > 0) {
    const TRect cell =
        FField.CellRect(FFocusIndex / FField.ColCount, FFocusIndex % FField.ColCount);
    const QColor ring = palette().color(QPalette::Highlight);
    const int w = FPaintSurface->width(), h = FPaintSurface->height();
    for (int i = 1; i <= 2; ++i) {
      // At the left edge a cell at 0 gives frames at max(-1, 1) = 1 and max(-2, 0) = 0, so the
      // ring lies over the cell itself.
      const int inset = 2 - i;  // at the surface's edge the ring moves inside it
      FrameRect(painter,
                {std::max(cell.Left - i, inset), std::max(cell.Top - i, inset),
                 std::min(cell.Right + i, w - inset), std::min(cell.Bottom + i, h - inset)},
                ring);
    }
  }
}

}  // namespace hueglass
