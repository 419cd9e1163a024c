// The swatch: a rectangle filled with the current color and outlined by a one-pixel black
// pen. It takes focus on click so the context-menu key reaches it; a context-menu request
// (right click or that key) is only signalled, no menu appears. A double click is signalled
// too; a drag carries the color to other programs.
#pragma once

#include <QPoint>
#include <QWidget>

#include "color/GIMPColor.h"

class QMimeData;

namespace hueglass {

class TColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit TColorSwatch(QWidget* parent = nullptr);

  TColor color() const { return FColor; }  // may be a system color; resolved when painted
  void setColor(TColor c);

  // The color as "#RRGGBB" and as "rgb(r, g, b)", system colors resolved.
  QString HexForm() const;
  QString CSSForm() const;
  // What a drag carries: the color (Qt's color type) and its hex form as text.
  QMimeData* MimeData() const;

 signals:
  void ContextPopup();
  void ColorChanged(TColor c);  // a new fill, whoever set it
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TColor FColor = clWhite;
  QPoint FPressPos{-1, -1};  // where a left press began a possible drag
};

}  // namespace hueglass
