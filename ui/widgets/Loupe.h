// The loupe: a small frameless window beside the pointer while picking. It shows the device
// pixels around the pointer enlarged, the square that is read framed (the centre pixel, or
// the area averaged), and below them the pointer's position and the color read. It takes
// no focus, no click and no key. Areas wider than 5 pixels are shown at a third of the
// zoom, three times as many pixels in the same place.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "color/ColorTypes.h"

namespace hueglass {

class TLoupe : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Radius = 5;             // pixels on each side of the centre
  static constexpr int Span = 2 * Radius + 1;  // 11 x 11 pixels
  static constexpr int Zoom = 9;               // each one a 9 x 9 cell
  static constexpr int WideSpan = 3 * Span;    // 33 x 33 pixels of 3 x 3, for areas above 5
  static constexpr int WideZoom = Zoom / 3;
  static constexpr int TextHeight = 30;  // two lines: position, hex form
  static constexpr int Gap = 16;         // from the pointer, device-independent pixels
  static constexpr int ClientWidth = Span * Zoom + 2;
  static constexpr int ClientHeight = Span * Zoom + TextHeight + 2;

  // `owner` keeps the loupe (Qt parent) and its transient parent; it is a window of its own.
  explicit TLoupe(QWidget* owner = nullptr);

  // The pixels on a side of the view for an area of `size` (1: one pixel), and their zoom.
  static int SpanFor(int size) { return size > 5 ? WideSpan : Span; }
  static int ZoomFor(int size) { return size > 5 ? WideZoom : Zoom; }
  // The device pixels a view centred on `devicePos` shows, for an area of `size`.
  static QRect Area(QPoint devicePos, int size = 1);
  // Where the cell of pixel (col, row) of the view is drawn.
  static QRect CellRect(int col, int row, int size = 1);
  // The cells of the square of `size` read at the centre.
  static QRect SquareRect(int size);

  // Shows `pixels`, the device pixels of Area(devicePos, size); a transparent pixel is one
  // that lies on no screen. `color` is what the reading gave (clNone: the centre pixel's
  // own). Repaints only when something changed.
  void SetView(const QImage& pixels, QPoint devicePos, int size = 1, TColor color = clNone);
  QPoint ViewPos() const { return FPos; }
  int ViewSize() const { return FSize; }
  const QImage& ViewPixels() const { return FPixels; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FPixels;
  QPoint FPos;
  int FSize = 1;
  TColor FColor = clNone;
};

}  // namespace hueglass
