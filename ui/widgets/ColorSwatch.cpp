#include "ui/widgets/ColorSwatch.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "platform/Canvas.h"
#include "platform/QtColor.h"

namespace hueglass {

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorSwatch::setColor(TColor c) {
  if (c == FColor) return;  // picking sets the same color ten times a second
  FColor = c;
  update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(FColor));
  FrameRect(painter, 0, 0, width(), height(), Qt::black);
}

void TColorSwatch::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  emit ContextPopup();
}

}  // namespace hueglass
