// Reading the screen under the pointer, behind an interface so tests can stand a fake in.
#pragma once

#include <QPoint>
#include <memory>

#include "color/GIMPColor.h"

namespace hueglass {

class IScreenSampler {
 public:
  virtual ~IScreenSampler() = default;
  virtual QPoint CursorPos() = 0;
  // The pixel at a global position as $00BBGGRR; a failed read gives white.
  virtual TColor PixelAt(const QPoint& globalPos) = 0;
};

IScreenSampler& ScreenSampler();
// Replaces the sampler (tests); nullptr restores the real one.
void SetScreenSampler(std::unique_ptr<IScreenSampler> sampler);

}  // namespace hueglass
