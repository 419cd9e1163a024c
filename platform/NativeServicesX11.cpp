// The native services on Linux: the X server for the screen, the desktop portal for a
// color on Wayland; the keyboard grab while picking lets Qt's events serve F12, and Qt's
// palette the system colors.
#include "platform/NativeServices.h"
#include "platform/PortalColorPicker.h"
#include "platform/ScreenSamplerX11.h"

#include <QGuiApplication>

namespace hueglass {

std::unique_ptr<IScreenSampler> MakeNativeScreenSampler() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  return MakeX11ScreenSampler();
}

std::unique_ptr<IKeyLatch> MakeNativeKeyLatch() { return nullptr; }

std::function<TColor(int index)> NativeSystemColorSource() { return nullptr; }

// The session bus is touched only when a color is asked for.
IColorPortal* MakeNativeColorPortal(QObject* parent) { return new TPortalColorPicker(parent); }

}  // namespace hueglass
