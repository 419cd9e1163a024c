/*
 * Converts screen positions between device pixels and Qt's device-independent pixels. Each
 * screen's top-left corner is kept the same in both systems, and offsets from it are scaled by
 * that screen's device pixel ratio. The three-argument functions do this for one given screen. The
 * one-argument overloads first pick a screen and fall back to the primary one, and they return
 * their input unchanged when there is no screen at all.
 */
#include "platform/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace hueglass {

QRect DeviceGeometry(const QRect& logicalGeometry, qreal ratio) {
  // Rounds to the nearest pixel: a width of 1001 at ratio 1.5 gives 1501.5, which becomes 1502.
  const QSize size(static_cast<int>(std::lround(logicalGeometry.width() * ratio)),
                   static_cast<int>(std::lround(logicalGeometry.height() * ratio)));
  return {logicalGeometry.topLeft(), size};
}

// Example: origin (1920,0), ratio 2, device (1925,3) gives offset (5,3), floored to (2,1), so the
// result is (1922,1).
QPoint DeviceToLogical(QPoint device, const QRect& logicalGeometry, qreal ratio) {
  const QPoint origin = logicalGeometry.topLeft();
  const QPoint offset = device - origin;
  // Floor, so every device pixel of a logical pixel maps to it (also left of the origin).
  return origin + QPoint(static_cast<int>(std::floor(offset.x() / ratio)),
                         static_cast<int>(std::floor(offset.y() / ratio)));
}

QPoint LogicalToDevice(QPoint logical, const QRect& logicalGeometry, qreal ratio) {
  const QPoint origin = logicalGeometry.topLeft();
  const QPoint offset = logical - origin;
  // Also floors. At ratio 1.5 a logical offset of 3 becomes 4.5 and then 4.
  return origin + QPoint(static_cast<int>(std::floor(offset.x() * ratio)),
                         static_cast<int>(std::floor(offset.y() * ratio)));
}

namespace {

QScreen* ScreenOfDevicePoint(QPoint device) {
  // Takes the first screen, in Qt's order, whose device-pixel rectangle holds the point.
  for (QScreen* screen : QGuiApplication::screens())
    if (DeviceGeometry(screen->geometry(), screen->devicePixelRatio()).contains(device))
      return screen;
  return QGuiApplication::primaryScreen();
}

QScreen* ScreenOfLogicalPoint(QPoint logical) {
  // screenAt works in logical coordinates, so no conversion is needed first.
  QScreen* screen = QGuiApplication::screenAt(logical);
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

QPoint DeviceToLogical(QPoint device) {
  const QScreen* screen = ScreenOfDevicePoint(device);
  if (screen == nullptr) return device;
  return DeviceToLogical(device, screen->geometry(), screen->devicePixelRatio());
}

QPoint LogicalToDevice(QPoint logical) {
  const QScreen* screen = ScreenOfLogicalPoint(logical);
  if (screen == nullptr) return logical;
  return LogicalToDevice(logical, screen->geometry(), screen->devicePixelRatio());
}

QRect LogicalToDevice(const QRect& logical) {
  // Only the top-left corner picks the screen, so a rectangle that spans screens is scaled by that
  // one screen's ratio.
  const QScreen* screen = ScreenOfLogicalPoint(logical.topLeft());
  if (screen == nullptr) return logical;
  const qreal ratio = screen->devicePixelRatio();
  const QPoint topLeft = LogicalToDevice(logical.topLeft(), screen->geometry(), ratio);
  // Converts the exclusive far corner instead of scaling the size. Rectangles that touch then
  // share the same floored edge. Example: (0,0,3,3) at ratio 1.5 has its end at 4.5, which becomes
  // 4, so the size is 4x4.
  const QPoint end = LogicalToDevice(logical.topLeft() + QPoint(logical.width(), logical.height()),
                                     screen->geometry(), ratio);
  return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

}  // namespace hueglass
