// Reading the screen under the pointer, behind an interface so tests can stand a fake in.
// Positions are device pixels: at a scale factor of 2 an odd device pixel has no
// device-independent position of its own.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

#include "color/GIMPColor.h"

namespace hueglass {

class IScreenSampler {
 public:
  virtual ~IScreenSampler() = default;
  // The pointer's hot spot.
  virtual QPoint CursorPos() = 0;
  // The pixel at a position as $00BBGGRR; a failed read gives white.
  virtual TColor PixelAt(const QPoint& devicePos) = 0;
  // The pixels of `area` as an ARGB32 image of its size; pixels that are on no screen are
  // transparent. This default asks PixelAt for each pixel.
  virtual QImage GrabArea(const QRect& area);
  // Moves the pointer's hot spot to a position; false where the pointer cannot be moved.
  virtual bool MovePointer(const QPoint& devicePos);
  // The ICC profile of the monitor that shows `devicePos`, as the system has it now (read
  // again at each call, so that a change is followed); empty where it has none. This
  // default knows of none.
  virtual std::vector<unsigned char> ScreenProfile(const QPoint& devicePos);
};

IScreenSampler& ScreenSampler();
// Replaces the sampler (tests); nullptr restores the real one.
void SetScreenSampler(std::unique_ptr<IScreenSampler> sampler);

}  // namespace hueglass
