/*
 * Draws the picker's loupe. SetView stores the captured pixels, their centre, the area size and
 * the color read; paintEvent turns these into enlarged cells, a two-colour frame around the square
 * read, and two lines of text. The static helpers share one span and zoom, chosen by size, so a
 * caller can capture exactly the pixels the painting expects. A capture of any other size shows
 * only the face and the frames.
 */
#include "ui/widgets/Loupe.h"

#include <QPainter>

#include "platform/Canvas.h"
#include "platform/QtColor.h"

namespace hueglass {

TLoupe::TLoupe(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setFont(ClassicFont());
  setFixedSize(ClientWidth, ClientHeight);
}

QRect TLoupe::Area(QPoint devicePos, int size) {
  const int span = SpanFor(size);
  // For size 1 the span is 11, so the area starts 5 pixels left of and above the pointer, and the
  // pointer is its centre pixel.
  return {devicePos - QPoint(span / 2, span / 2), QSize(span, span)};
}

QRect TLoupe::CellRect(int col, int row, int size) {
  const int zoom = ZoomFor(size);
  // The 1-pixel offset leaves room for the black frame drawn at the widget's edge.
  return {1 + col * zoom, 1 + row * zoom, zoom, zoom};
}

QRect TLoupe::SquareRect(int size) {
  // For size 3: span 11, first = 5 - 1 = 4, so the square covers cells 4 to 6 around the centre
  // cell 5. For size 9: span 33, first = 16 - 4 = 12, at zoom 3.
  const int first = SpanFor(size) / 2 - size / 2;
  const QRect topLeft = CellRect(first, first, size);
  return {topLeft.topLeft(), topLeft.size() * size};
}

void TLoupe::SetView(const QImage& pixels, QPoint devicePos, int size, TColor color) {
  // The pointer rests: nothing to draw.
  if (devicePos == FPos && size == FSize && color == FColor && pixels == FPixels) return;
  FPixels = pixels;
  FPos = devicePos;
  FSize = size;
  FColor = color;
  update();
}

void TLoupe::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Window);
  painter.fillRect(rect(), face);

  const int span = SpanFor(FSize);
  // An image of the wrong size for the current span, such as an empty one, is not drawn at all.
  const bool valid = FPixels.width() == span && FPixels.height() == span;
  if (valid) {
    // Beyond the screen's edge a pixel is transparent: the face shows, struck through.
    painter.setPen(palette().color(QPalette::Mid));
    for (int row = 0; row < span; ++row)
      for (int col = 0; col < span; ++col)
        if (qAlpha(FPixels.pixel(col, row)) == 0) {
          const QRect cell = CellRect(col, row, FSize);
          painter.drawLine(cell.bottomLeft(), cell.topRight());
        }
    // One scaled image, without smoothing: each pixel a sharp cell.
    painter.drawImage(QRect(1, 1, Span * Zoom, Span * Zoom), FPixels);
  }

  // The square read keeps its whole cells; the frame lies around it, black then white, so
  // it shows on any color.
  const QRect square = SquareRect(FSize);
  const int l = square.left(), t = square.top();
  // r and b lie just past the square, so the frames sit one and two pixels outside it.
  const int r = l + square.width(), b = t + square.height();
  FrameRect(painter, l - 1, t - 1, r + 1, b + 1, Qt::black);
  FrameRect(painter, l - 2, t - 2, r + 2, b + 2, Qt::white);

  FrameRect(painter, 0, 0, width(), height(), Qt::black);

  if (!valid) return;
  // Both layouts end on the same pixel row, since 11 × 9 and 33 × 3 are both 99.
  const int textTop = 1 + Span * Zoom;
  const int lineHeight = TextHeight / 2;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(QRect(1, textTop, width() - 2, lineHeight), Qt::AlignCenter,
                   QStringLiteral("%1, %2").arg(FPos.x()).arg(FPos.y()));
  const QRgb centrePixel = FPixels.pixel(span / 2, span / 2);
  QString read;
  // A color from the reading is used first. Otherwise the centre pixel is used, unless it lies on
  // no screen; then the second line is left out.
  if (FColor != clNone)
    read = HexQText(FColor);
  else if (qAlpha(centrePixel) != 0)
    read = HexQText(FromQColor(QColor::fromRgb(centrePixel)));
  // The side of the area averaged; "×" needs no translation.
  if (!read.isEmpty() && FSize > 1) read += QStringLiteral("  %1×%1").arg(FSize);
  if (!read.isEmpty())
    painter.drawText(QRect(1, textTop + lineHeight, width() - 2, lineHeight), Qt::AlignCenter,
                     read);
}

}  // namespace hueglass
