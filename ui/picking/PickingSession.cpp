#include "ui/picking/PickingSession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/DevicePixels.h"
#include "platform/ScreenSampler.h"
#include "platform/TextDomain.h"
#include "ui/widgets/Loupe.h"
#include "ui/widgets/Placement.h"

namespace hueglass {

TPickingSession::TPickingSession(QWidget* window)
    : QObject(window), FWindow(window), FTimer(new QTimer(this)), FLoupe(new TLoupe(window)) {
  setObjectName(QStringLiteral("PickingSession"));
  FTimer->setObjectName(QStringLiteral("timer"));
  FTimer->setInterval(Interval);
  // Connected before the owner's tick: the owner's tick finds the grabs in place.
  connect(FTimer, &QTimer::timeout, this, [this] {
    if (!FGrabbed) Grab();
  });
  FLoupe->setObjectName(QStringLiteral("Loupe"));
  FLoupe->setWindowTitle(QString::fromUtf8(N_("Loupe")));  // for assistive tools only
}

bool TPickingSession::Active() const { return FTimer->isActive(); }

void TPickingSession::Start() {
  FTimer->start();
  Grab();
  FWindow->setCursor(Qt::CrossCursor);
  FPos = ScreenSampler().CursorPos();
  ShowLoupe();
}

void TPickingSession::Stop() {
  FTimer->stop();
  FWindow->unsetCursor();
  FWindow->releaseMouse();
  FWindow->releaseKeyboard();
  FGrabbed = false;
  FLoupe->hide();
}

// Pointer movements and clicks outside the window keep reaching it, and so do the keys
// while another window is active. X refuses a grab for a window not yet mapped.
void TPickingSession::Grab() {
  const QWindow* handle = FWindow->windowHandle();
  if (handle == nullptr || !handle->isExposed()) return;
  FWindow->grabMouse(Qt::CrossCursor);
  FWindow->grabKeyboard();
  FGrabbed = true;
}

TColor TPickingSession::ReadColor() {
  IScreenSampler& sampler = ScreenSampler();
  const QPoint pos = sampler.CursorPos();
  FPos = pos;
  KeepLoupeOff(pos);
  return sampler.PixelAt(pos) & 0xFFFFFF;
}

TColor TPickingSession::Sample() {
  const TColor color = ReadColor();
  ShowLoupe();
  return color;
}

void TPickingSession::MovePointerBy(QPoint delta) {
  IScreenSampler& sampler = ScreenSampler();
  sampler.MovePointer(sampler.CursorPos() + delta);
}

QRect TPickingSession::LookedAt(QPoint devicePos) { return TLoupe::Area(devicePos); }

// Beside the pointer, on the pointer's screen, clear of the pixels it shows.
void TPickingSession::PlaceLoupe() {
  const QPoint pointer = DeviceToLogical(FPos);
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QPoint topLeft = PlaceBeside(pointer, FLoupe->size(), screen->geometry(), TLoupe::Gap);
  if (FLoupe->pos() != topLeft) FLoupe->move(topLeft);
}

// Where the pointer has run under the loupe since the last tick, the loupe moves away
// before the pixels are read. The move and the read go to the X server in this order on
// one connection (ScreenSampler), so the read sees the screen without the loupe.
void TPickingSession::KeepLoupeOff(QPoint devicePos) {
  if (!FLoupe->isVisible()) return;
  if (!LogicalToDevice(FLoupe->geometry()).intersects(LookedAt(devicePos))) return;
  PlaceLoupe();
}

void TPickingSession::ShowLoupe() {
  if (!Active()) return;
  PlaceLoupe();
  FLoupe->SetView(ScreenSampler().GrabArea(TLoupe::Area(FPos)), FPos);
  if (!FLoupe->isVisible()) FLoupe->show();
}

}  // namespace hueglass
