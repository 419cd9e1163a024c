// A screen and an F12 latch the test controls: where the pointer is, what each pixel is and
// whether F12 was pressed. Installed for one scope.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "color/ColorTypes.h"
#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"

namespace hueglass::test {

struct TFakeScreen : IScreenSampler {
  QPoint Pos{500, 400};
  TColor Pixel = 0;                     // every pixel, unless Pattern is set
  bool Pattern = false;                 // each pixel its own color, see PatternAt
  QPoint AskedAt{-1, -1};               // where PixelAt read last
  std::function<void(QPoint)> OnRead;   // runs at each PixelAt, before it answers
  std::function<TColor(QPoint)> Paint;  // each pixel's color, before Pattern and Pixel
  QRect Bounds;                         // where set: pixels outside lie on no screen
  std::vector<unsigned char> Profile;   // the screen's ICC profile; empty: none
  int ProfileAsks = 0;

  // Red is x and green is y (modulo 256), blue 77.
  static TColor PatternAt(QPoint p) { return RGBColor(p.x() & 255, p.y() & 255, 77); }
  // White where x + y is even, black elsewhere.
  static TColor CheckerAt(QPoint p) { return (p.x() + p.y()) % 2 == 0 ? clWhite : clBlack; }
  TColor ColorAt(QPoint p) const { return Paint ? Paint(p) : Pattern ? PatternAt(p) : Pixel; }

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
        const QPoint p = area.topLeft() + QPoint(x, y);
        const TColor c = ColorAt(p);
        const bool on = Bounds.isNull() || Bounds.contains(p);
        image.setPixel(x, y, on ? qRgb(RedOf(c), GreenOf(c), BlueOf(c)) : qRgba(0, 0, 0, 0));
      }
    return image;
  }
  bool MovePointer(const QPoint& p) override {
    Pos = p;
    return true;
  }
  std::vector<unsigned char> ScreenProfile(const QPoint&) override {
    ++ProfileAsks;
    return Profile;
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
