// The screen sampler of an X11 session: asks the X server itself for the pointer and the
// root window's pixels, so positions and pixels are device pixels at any Qt scale factor.
#pragma once

#include <QColor>
#include <cstdint>
#include <memory>

#include "platform/ScreenSampler.h"

namespace hueglass {

// nullptr where Qt does not run on X11 or the root window has no true-color visual.
std::unique_ptr<IScreenSampler> MakeX11ScreenSampler();

// How an X server lays out the pixels of a Z-format image.
struct TXPixelFormat {
  int BitsPerPixel = 32;  // 8, 16, 24 or 32
  bool MSBFirst = false;  // byte order of a pixel
  std::uint32_t RedMask = 0xFF0000, GreenMask = 0x00FF00, BlueMask = 0x0000FF;
  int ScanlinePad = 32;  // bits a row is padded to
};

// Bytes from one row to the next of an image `width` pixels wide.
int XRowBytes(const TXPixelFormat& format, int width);
// Pixel `x` of a row, opaque.
QRgb XPixel(const unsigned char* row, int x, const TXPixelFormat& format);

}  // namespace hueglass
