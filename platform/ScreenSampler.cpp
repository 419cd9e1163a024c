#include "platform/ScreenSampler.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/QtColor.h"

namespace hueglass {
namespace {

class TQtScreenSampler : public IScreenSampler {
 public:
  QPoint CursorPos() override { return QCursor::pos(); }

  TColor PixelAt(const QPoint& globalPos) override {
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (screen == nullptr) return clWhite;
    // With window 0 the offset is relative to the screen's own geometry.
    const QRect geometry = screen->geometry();
    const QPixmap pixmap =
        screen->grabWindow(0, globalPos.x() - geometry.x(), globalPos.y() - geometry.y(), 1, 1);
    if (pixmap.isNull()) return clWhite;
    const QImage image = pixmap.toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1) return clWhite;
    return FromQColor(image.pixelColor(0, 0));
  }
};

std::unique_ptr<IScreenSampler>& Slot() {
  static std::unique_ptr<IScreenSampler> sampler;
  return sampler;
}

}  // namespace

IScreenSampler& ScreenSampler() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<TQtScreenSampler>();
  return *slot;
}

void SetScreenSampler(std::unique_ptr<IScreenSampler> sampler) { Slot() = std::move(sampler); }

}  // namespace hueglass
