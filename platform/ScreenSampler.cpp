/*
 * Gives the process one screen sampler, kept in a static service slot built by MakeSampler. A
 * native sampler is used when MakeNativeScreenSampler gives one; otherwise Qt's screen grab is
 * used. The base class builds GrabArea from PixelAt one pixel at a time, and its MovePointer and
 * ScreenProfile report no support. The Qt fallback grabs each screen's overlap with the area
 * separately: it converts device pixels to logical ones for the grab, then back again to place the
 * pixels.
 */
#include "platform/ScreenSampler.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "platform/DevicePixels.h"
#include "platform/NativeServices.h"
#include "platform/QtColor.h"
#include "platform/ServiceSlot.h"

namespace hueglass {

// Makes one PixelAt call per pixel, so a 10 by 10 area costs 100 reads; qRgb makes every pixel
// opaque.
QImage IScreenSampler::GrabArea(const QRect& area) {
  QImage image(area.size(), QImage::Format_ARGB32);
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const TColor c = PixelAt(area.topLeft() + QPoint(x, y));
      image.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
    }
  return image;
}

bool IScreenSampler::MovePointer(const QPoint&) { return false; }

std::vector<unsigned char> IScreenSampler::ScreenProfile(const QPoint&) { return {}; }

namespace {

// Through Qt's screen grab, where no X server can be asked (offscreen, Wayland). Qt grabs in
// device-independent pixels, so at a scale factor above 1 it cannot reach every pixel.
class TQtScreenSampler : public IScreenSampler {
 public:
  QPoint CursorPos() override { return LogicalToDevice(QCursor::pos()); }

  TColor PixelAt(const QPoint& devicePos) override {
    const QImage image = GrabArea(QRect(devicePos, QSize(1, 1)));
    // GrabArea leaves a pixel that no screen grabbed transparent, and that is the failed read
    // which gives white.
    if (qAlpha(image.pixel(0, 0)) == 0) return clWhite;
    return FromQColor(image.pixelColor(0, 0));
  }

  QImage GrabArea(const QRect& area) override {
    QImage result(area.size(), QImage::Format_ARGB32);
    // Starts transparent, so that pixels outside every screen, or outside a failed grab, stay
    // transparent.
    result.fill(Qt::transparent);
    for (QScreen* screen : QGuiApplication::screens()) {
      const QRect logicalScreen = screen->geometry();
      const qreal ratio = screen->devicePixelRatio();
      // The overlap is taken in device pixels, the unit of `area`.
      const QRect part = area & DeviceGeometry(logicalScreen, ratio);
      if (part.isEmpty()) continue;
      // With window 0 the offset is relative to the screen's own geometry.
      const QPoint from = DeviceToLogical(part.topLeft(), logicalScreen, ratio);
      const QPoint to = DeviceToLogical(part.bottomRight(), logicalScreen, ratio);
      // Width and height count both corners: a grab from (10,10) to (19,19) is 10 by 10 logical
      // pixels.
      const QPixmap pixmap =
          screen->grabWindow(0, from.x() - logicalScreen.x(), from.y() - logicalScreen.y(),
                             to.x() - from.x() + 1, to.y() - from.y() + 1);
      const QImage grabbed = pixmap.toImage();
      if (grabbed.isNull()) continue;
      // Device pixels that map outside the grabbed image are skipped by the contains check below,
      // and keep their transparency.
      const QPoint grabOrigin = LogicalToDevice(from, logicalScreen, ratio);
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
          const QPoint in(x - grabOrigin.x(), y - grabOrigin.y());
          if (!grabbed.rect().contains(in)) continue;
          // ORing with 0xFF000000 makes the copied pixel opaque, whatever alpha the grab had.
          result.setPixel(x - area.x(), y - area.y(), grabbed.pixel(in) | 0xFF000000u);
        }
    }
    return result;
  }

  bool MovePointer(const QPoint& devicePos) override {
    // Always reports success; QCursor::setPos returns nothing to check.
    QCursor::setPos(DeviceToLogical(devicePos));
    return true;
  }
};

std::unique_ptr<IScreenSampler> MakeSampler() {
  // A native sampler is preferred; the Qt grab is used only when none can be made.
  if (auto native = MakeNativeScreenSampler()) return native;
  return std::make_unique<TQtScreenSampler>();
}

// As a function-local static, the slot is constructed on the first call, and C++ makes that
// construction happen once even across threads.
TServiceSlot<IScreenSampler>& Slot() {
  static TServiceSlot<IScreenSampler> slot(MakeSampler);
  return slot;
}

}  // namespace

IScreenSampler& ScreenSampler() { return Slot().Get(); }

// Passing nullptr hands control back to the slot's factory, MakeSampler.
void SetScreenSampler(std::unique_ptr<IScreenSampler> sampler) { Slot().Set(std::move(sampler)); }

}  // namespace hueglass
