// Screen picking: while the timer runs, the color under the pointer is shown every tick;
// the pick button or F12 ends it.
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"
#include "ui/main/MainForm.h"

namespace hueglass {

void TMainForm::btnGetScreenColorClick() {
  if (FPicker == TPicker::pkPortal) return AskPortalForColor();  // MainFormPortal.cpp
  if (timer->isActive())
    StopPicking();
  else
    StartPicking();
}

void TMainForm::StartPicking() {
  timer->start();
  // Pointer movements and clicks outside the window keep reaching it.
  grabMouse(Qt::CrossCursor);
  grabKeyboard();  // so the F12 latch sees the key while another window is active
  setCursor(Qt::CrossCursor);
}

void TMainForm::StopPicking() {
  timer->stop();
  FPickPressed = false;
  unsetCursor();
  releaseMouse();
  releaseKeyboard();
}

void TMainForm::timerTimer() {
  TGIMPColor scratch;
  scratch.AssignColor(ReadScreenColor());
  ShowColor(scratch);
  // After showing: the color under the pointer at this tick stays current.
  if (KeyLatch().PollF12()) StopPicking();
}

TColor TMainForm::ReadScreenColor() {
  IScreenSampler& sampler = ScreenSampler();
  const QPoint pos = sampler.CursorPos();
  return sampler.PixelAt(pos) & 0xFFFFFF;
}

bool TMainForm::OverPickButton(QPoint windowPos) const {
  const QPoint local = btnGetScreenColor->mapFrom(this, windowPos);
  return btnGetScreenColor->isVisible() && btnGetScreenColor->rect().contains(local);
}

// The grab sends every click here, the pick button's included: a click on it must still
// end picking.
void TMainForm::mousePressEvent(QMouseEvent* event) {
  if (timer->isActive() && event->button() == Qt::LeftButton) {
    FPickPressed = OverPickButton(event->position().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TMainForm::mouseReleaseEvent(QMouseEvent* event) {
  if (timer->isActive() && event->button() == Qt::LeftButton) {
    const bool click = FPickPressed && OverPickButton(event->position().toPoint());
    FPickPressed = false;
    event->accept();
    if (click) btnGetScreenColorClick();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace hueglass
