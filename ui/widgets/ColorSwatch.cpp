/*
 * Paints the swatch and turns a left press, followed by a move past the platform's drag distance,
 * into a drag of the color. FPressPos carries the press between the two events and is set to (-1,
 * -1) whenever no drag may start.
 */
#include "ui/widgets/ColorSwatch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/Canvas.h"
#include "platform/QtColor.h"

namespace hueglass {

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  // The fill covers every pixel, so Qt skips erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorSwatch::setColor(TColor c) {
  if (c == FColor) return;  // picking sets the same color ten times a second
  FColor = c;
  update();
  // Sent only on a real change, never for the same color.
  emit ColorChanged(c);
}

QString TColorSwatch::HexForm() const { return HexQText(FColor); }

QString TColorSwatch::CSSForm() const { return CSSQText(FColor); }

QMimeData* TColorSwatch::MimeData() const {
  auto* data = new QMimeData;
  data->setColorData(ToQColor(FColor));
  data->setText(HexForm());
  return data;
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

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
  // Any other button clears the position, so a right press followed by a move never drags.
  FPressPos = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
  QWidget::mousePressEvent(event);  // the focus on click
}

void TColorSwatch::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || FPressPos.x() < 0) return;
  if ((event->position().toPoint() - FPressPos).manhattanLength() <
      QApplication::startDragDistance())
    return;
  // Cleared before the drag starts, so moves during it cannot start a second one.
  FPressPos = QPoint(-1, -1);
  auto* drag = new QDrag(this);
  drag->setMimeData(MimeData());
  QPixmap picture(24, 24);
  picture.fill(ToQColor(FColor));
  {
    QPainter painter(&picture);
    FrameRect(painter, 0, 0, picture.width(), picture.height(), Qt::black);
  }
  drag->setPixmap(picture);
  drag->exec(Qt::CopyAction);
}

void TColorSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
  // Other buttons' double clicks are left unhandled.
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  emit DoubleClicked();
}

}  // namespace hueglass
