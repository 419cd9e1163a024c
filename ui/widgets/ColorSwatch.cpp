#include "ui/widgets/ColorSwatch.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/Canvas.h"
#include "platform/QtColor.h"
#include "platform/Translation.h"

namespace hueglass {

namespace {

constexpr const char* SwatchName = N_("Current color %1");

// An image named after the color it shows, in the language of the moment.
class TSwatchAccessible : public QAccessibleWidget {
 public:
  explicit TSwatchAccessible(TColorSwatch* swatch)
      : QAccessibleWidget(swatch, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
      return QAccessibleWidget::text(t);
    return Tr(SwatchName).arg(static_cast<const TColorSwatch*>(widget())->HexForm());
  }
};

QAccessibleInterface* SwatchFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(TColorSwatch::staticMetaObject.className())) return nullptr;
  auto* swatch = qobject_cast<TColorSwatch*>(object);
  return swatch ? new TSwatchAccessible(swatch) : nullptr;
}

}  // namespace

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {
  static const bool factory = [] {
    QAccessible::installFactory(SwatchFactory);
    return true;
  }();
  (void)factory;
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorSwatch::SetColor(TColor c) {
  if (c == FColor) return;  // picking sets the same color ten times a second
  FColor = c;
  update();
  emit ColorChanged(c);
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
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

void TColorSwatch::keyPressEvent(QKeyEvent* event) {
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (event->key() != Qt::Key_Menu && !shiftF10) return QWidget::keyPressEvent(event);
  event->accept();
  emit ContextPopup();
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
  FPressPos = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
  QWidget::mousePressEvent(event);  // the focus on click
}

void TColorSwatch::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || FPressPos.x() < 0) return;
  if ((event->position().toPoint() - FPressPos).manhattanLength() <
      QApplication::startDragDistance())
    return;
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
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  emit DoubleClicked();
}

}  // namespace hueglass
