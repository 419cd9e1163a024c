#include "ui/widgets/StatusBarEx.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>

namespace hueglass {

TStatusBarEx::TStatusBarEx(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setFixedHeight(DefaultHeight);
  WatchWindow();
  connect(this, &QStatusBar::messageChanged, this, &TStatusBarEx::MessageChanged);
}

// Where QStatusBar draws its message when it holds no widgets.
QRect TStatusBarEx::TextRect() const { return QRect(6, 0, width() - 12 - 6, height()); }

// A last sentence is what to do next ("Press Ctrl+Z to bring it back."): it stays whole and
// the sentence before it is cut, unless that would leave too little of it.
QString TStatusBarEx::ShownText() const {
  const QString text = currentMessage();
  const QFontMetrics metrics = fontMetrics();
  const int width = TextRect().width();
  if (metrics.horizontalAdvance(text) <= width) return text;
  const qsizetype end = text.lastIndexOf(QLatin1String(". "));
  if (end > 0) {
    const QString last = text.mid(end + 1);
    const int room = width - metrics.horizontalAdvance(last);
    if (room >= width / 3)
      return metrics.elidedText(text.left(end + 1), Qt::ElideRight, room) + last;
  }
  return metrics.elidedText(text, Qt::ElideRight, width);
}

void TStatusBarEx::MessageChanged(const QString& text) {
  setToolTip(ShownText() == text ? QString() : text);
  setAccessibleName(text);  // a name change is what a screen reader announces
}

void TStatusBarEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
  if (currentMessage().isEmpty()) return;
  painter.setPen(palette().windowText().color());
  painter.drawText(TextRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   ShownText());
}

// Status tips travel from the widget under the pointer up to its window; outside a
// QMainWindow nobody hands them to a status bar, so the bar listens at the window itself.
void TStatusBarEx::WatchWindow() {
  QWidget* w = parentWidget() ? window() : nullptr;
  if (w == FWatched) return;
  if (FWatched) FWatched->removeEventFilter(this);
  FWatched = w;
  if (FWatched) FWatched->installEventFilter(this);
}

void TStatusBarEx::SetPinned(const QString& text) {
  FPinned = text;
  if (text.isEmpty())
    clearMessage();
  else
    showMessage(text);
}

void TStatusBarEx::ShowHeld(const QString& text, std::chrono::milliseconds hold) {
  FHeldUntil.setRemainingTime(hold);
  showMessage(text);
}

bool TStatusBarEx::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) WatchWindow();
  // A new width or font may cut the text, or no longer.
  if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
    setToolTip(ShownText() == currentMessage() ? QString() : currentMessage());
  return QStatusBar::event(event);
}

bool TStatusBarEx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWatched && event->type() == QEvent::StatusTip) {
    if (!FPinned.isEmpty() || !FHeldUntil.hasExpired()) return true;
    showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace hueglass
