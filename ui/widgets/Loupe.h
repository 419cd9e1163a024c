// The loupe: a small frameless window beside the pointer while picking. It shows the device
// pixels around the pointer enlarged, the centre pixel framed, and below them the pointer's
// position and the centre pixel's hex form. It takes no focus, no click and no key.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace hueglass {

class TLoupe : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Radius = 5;             // pixels on each side of the centre
  static constexpr int Span = 2 * Radius + 1;  // 11 x 11 pixels
  static constexpr int Zoom = 9;               // each one a 9 x 9 cell
  static constexpr int TextHeight = 30;        // two lines: position, hex form
  static constexpr int Gap = 16;               // from the pointer, device-independent pixels
  static constexpr int ClientWidth = Span * Zoom + 2;
  static constexpr int ClientHeight = Span * Zoom + TextHeight + 2;

  // `owner` keeps the loupe (Qt parent) and its transient parent; it is a window of its own.
  explicit TLoupe(QWidget* owner = nullptr);

  // The device pixels a view centred on `devicePos` shows.
  static QRect Area(QPoint devicePos);
  // Where the cell of pixel (col, row) of the view is drawn.
  static QRect CellRect(int col, int row);

  // Shows `pixels`, the Span x Span device pixels of Area(devicePos); a transparent pixel is
  // one that lies on no screen. Repaints only when something changed.
  void SetView(const QImage& pixels, QPoint devicePos);
  QPoint ViewPos() const { return FPos; }
  const QImage& ViewPixels() const { return FPixels; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FPixels;
  QPoint FPos;
};

}  // namespace hueglass
