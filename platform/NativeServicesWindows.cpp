// The native services on Windows that need no class of their own: the system colors, and
// no desktop portal (a program reads the screen itself there).
#include <windows.h>

#include "platform/NativeServices.h"
#include "platform/NoColorPortal.h"

namespace hueglass {

// GetSysColor answers $00BBGGRR, as TColor holds it.
std::function<TColor(int index)> NativeSystemColorSource() {
  return [](int index) { return static_cast<TColor>(::GetSysColor(index) & 0xFFFFFF); };
}

IColorPortal* MakeNativeColorPortal(QObject* parent) { return new TNoColorPortal(parent); }

}  // namespace hueglass
