// The swatch: a rectangle filled with the current color and outlined by a one-pixel black
// pen. It takes focus on click so the context-menu key reaches it; a context-menu request
// (right click or that key) is only signalled, no menu appears.
#pragma once

#include <QWidget>

#include "color/GIMPColor.h"

namespace hueglass {

class TColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit TColorSwatch(QWidget* parent = nullptr);

  TColor color() const { return FColor; }  // may be a system color; resolved when painted
  void setColor(TColor c);

 signals:
  void ContextPopup();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TColor FColor = clWhite;
};

}  // namespace hueglass
