// A screen and an F12 latch the test controls: where the pointer is, what each pixel is and
// whether F12 was pressed. Installed for one scope.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

#include "color/ColorTypes.h"
#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"

namespace hueglass::test {

struct TFakeScreen : IScreenSampler {
  QPoint Pos{500, 400};
  TColor Pixel = 0;                    // every pixel, unless Pattern is set
  bool Pattern = false;                // each pixel its own color, see PatternAt
  QPoint AskedAt{-1, -1};              // where PixelAt read last
  std::function<void(QPoint)> OnRead;  // runs at each PixelAt, before it answers

  // Red is x and green is y (modulo 256), blue 77.
  static TColor PatternAt(QPoint p) { return RGBColor(p.x() & 255, p.y() & 255, 77); }
  TColor ColorAt(QPoint p) const { return Pattern ? PatternAt(p) : Pixel; }

  QPoint CursorPos() override { return Pos; }
  TColor PixelAt(const QPoint& p) override {
    AskedAt = p;
    if (OnRead) OnRead(p);
    return ColorAt(p);
  }
  QImage GrabArea(const QRect& area) override {
    QImage image(area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) {
        const TColor c = ColorAt(area.topLeft() + QPoint(x, y));
        image.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
      }
    return image;
  }
  bool MovePointer(const QPoint& p) override {
    Pos = p;
    return true;
  }
};

struct TFakeLatch : IKeyLatch {
  bool Pressed = false;
  int Polls = 0;
  int Resets = 0;
  bool PollF12() override {
    ++Polls;
    const bool pressed = Pressed;
    Pressed = false;
    return pressed;
  }
  void Reset() override {
    ++Resets;
    Pressed = false;
  }
};

class TScopedFakeScreen {
 public:
  TScopedFakeScreen() {
    auto screen = std::make_unique<TFakeScreen>();
    auto latch = std::make_unique<TFakeLatch>();
    Screen = screen.get();
    Latch = latch.get();
    SetScreenSampler(std::move(screen));
    SetKeyLatch(std::move(latch));
  }
  ~TScopedFakeScreen() {
    SetScreenSampler(nullptr);
    SetKeyLatch(nullptr);
  }
  TScopedFakeScreen(const TScopedFakeScreen&) = delete;
  TScopedFakeScreen& operator=(const TScopedFakeScreen&) = delete;

  TFakeScreen* Screen = nullptr;
  TFakeLatch* Latch = nullptr;
};

}  // namespace hueglass::test
