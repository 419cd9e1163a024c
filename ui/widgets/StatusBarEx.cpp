#include "ui/widgets/StatusBarEx.h"

#include <QEvent>
#include <QStatusTipEvent>

namespace hueglass {

TStatusBarEx::TStatusBarEx(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setFixedHeight(DefaultHeight);
  WatchWindow();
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

bool TStatusBarEx::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) WatchWindow();
  return QStatusBar::event(event);
}

bool TStatusBarEx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWatched && event->type() == QEvent::StatusTip) {
    if (!FPinned.isEmpty()) return true;
    showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace hueglass
