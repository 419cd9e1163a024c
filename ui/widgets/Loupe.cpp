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

QRect TLoupe::Area(QPoint devicePos) {
  return {devicePos - QPoint(Radius, Radius), QSize(Span, Span)};
}

QRect TLoupe::CellRect(int col, int row) { return {1 + col * Zoom, 1 + row * Zoom, Zoom, Zoom}; }

void TLoupe::SetView(const QImage& pixels, QPoint devicePos) {
  if (devicePos == FPos && pixels == FPixels) return;  // the pointer rests: nothing to draw
  FPixels = pixels;
  FPos = devicePos;
  update();
}

void TLoupe::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Window);
  painter.fillRect(rect(), face);

  const bool valid = FPixels.width() == Span && FPixels.height() == Span;
  if (valid) {
    // Beyond the screen's edge a pixel is transparent: the face shows, struck through.
    painter.setPen(palette().color(QPalette::Mid));
    for (int row = 0; row < Span; ++row)
      for (int col = 0; col < Span; ++col)
        if (qAlpha(FPixels.pixel(col, row)) == 0) {
          const QRect cell = CellRect(col, row);
          painter.drawLine(cell.bottomLeft(), cell.topRight());
        }
    // One scaled image, without smoothing: each pixel a sharp cell.
    painter.drawImage(QRect(1, 1, Span * Zoom, Span * Zoom), FPixels);
  }

  // The centre pixel keeps its whole cell; the frame lies around it, black then white, so
  // it shows on any color.
  const QRect centre = CellRect(Radius, Radius);
  const int l = centre.left(), t = centre.top();
  const int r = l + centre.width(), b = t + centre.height();
  FrameRect(painter, l - 1, t - 1, r + 1, b + 1, Qt::black);
  FrameRect(painter, l - 2, t - 2, r + 2, b + 2, Qt::white);

  FrameRect(painter, 0, 0, width(), height(), Qt::black);

  if (!valid) return;
  const int textTop = 1 + Span * Zoom;
  const int lineHeight = TextHeight / 2;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(QRect(1, textTop, width() - 2, lineHeight), Qt::AlignCenter,
                   QStringLiteral("%1, %2").arg(FPos.x()).arg(FPos.y()));
  const QRgb centrePixel = FPixels.pixel(Radius, Radius);
  if (qAlpha(centrePixel) != 0)
    painter.drawText(QRect(1, textTop + lineHeight, width() - 2, lineHeight), Qt::AlignCenter,
                     HexQText(FromQColor(QColor::fromRgb(centrePixel))));
}

}  // namespace hueglass
