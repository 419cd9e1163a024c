#include "richcolorbox/RichColorBox.h"

#include <QColor>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QResizeEvent>

#include "color/FrameColor.h"
#include "platform/Canvas.h"
#include "platform/QtColor.h"

namespace hueglass {

namespace {

void FrameRect(QPainter& painter, const TRect& r, const QColor& color) {
  hueglass::FrameRect(painter, r.Left, r.Top, r.Right, r.Bottom, color);
}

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
    if (rect().contains(event->position().toPoint())) FBox->PaintBoxClick();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    FBox->PaintBoxMouseMove(event->buttons(), p.x(), p.y());
  }

 private:
  TRichColorBox* FBox;
  bool FPressed = false;
  QRect FExposed;
};

}  // namespace

TRichColorBox::TRichColorBox(QWidget* owner) : QScrollArea(owner) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  resize(width(), 64);

  FPaintSurface = new TPaintSurface(this);
  FPaintSurface->resize(0, 0);
  setWidget(FPaintSurface);

  FField.AutoSize = true;
  FField.GridLine = false;
  FField.GridLineWidth = 1;
  FField.OnLayoutChanged = [this] { LayoutChanged(); };

  // A control without a parent would become a window of its own; it shows with its parent.
  if (owner) show();
}

TRichColorBox::~TRichColorBox() {
  FField.OnLayoutChanged = nullptr;
}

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

void TRichColorBox::BoxResize() {
  FField.CheckGridLineWidth();
  FField.UpdateLayout();
  FPaintSurface->update();
}

void TRichColorBox::LayoutChanged() {
  const int w = FField.SurfaceWidth();
  const int h = FField.SurfaceHeight();
  FPaintSurface->resize(w, h);
  if (FField.AutoSize) resize(w, h);
  FPaintSurface->update();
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
  FSelected = Palette().ColorAt(i);
  FPaintSurface->update();
}

void TRichColorBox::PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!(buttons & Qt::LeftButton)) return;
  FField.CheckGridLineWidth();
  if (x < 0 || y < 0 || x >= FPaintSurface->width() || y >= FPaintSurface->height()) return;
  const int i = FField.CellIndexAt(x, y);
  if (i >= Palette().Count()) return;
  FSelected = Palette().ColorAt(i);
  FPaintSurface->update();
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
            FrameRect(painter, {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1},
                      frame);
          } else {
            FrameRect(painter, rect, frame);
          }
        }
        if (gridLine) {
          FrameRect(painter, {rect.Left - w, rect.Top - w, rect.Right + w, rect.Bottom + w},
                    gridColor);
        }
      } else {
        painter.fillRect(ToQRect(rect), background);
      }
    }
  }
}

}  // namespace hueglass
