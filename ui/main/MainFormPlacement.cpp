// Where the main window opens: at its designed place where the whole window fits on the
// screen's available area there, else moved the least to fit (at a scale factor of 2 a
// 1600 x 1000 screen is 800 x 500 device-independent pixels).
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "ui/main/MainForm.h"
#include "ui/widgets/Placement.h"

namespace hueglass {

void TMainForm::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::screenAt(QPoint(DesignLeft, DesignTop));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Before the first show the frame is not known yet; then the client area must fit.
  const QRect frame = frameGeometry();
  const QPoint fitted = FitInside(frame, screen->availableGeometry());
  if (fitted != frame.topLeft()) move(fitted);
}

void TMainForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    PlaceOnScreen();
    HoldLoadForFirstPaint();
  }
  QWidget::showEvent(event);
}

}  // namespace hueglass
