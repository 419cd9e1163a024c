// The native services on Windows that need no class of their own: the system colors.
#include <windows.h>

#include "platform/NativeServices.h"

namespace hueglass {

// GetSysColor answers $00BBGGRR, as TColor holds it.
std::function<TColor(int index)> NativeSystemColorSource() {
  return [](int index) { return static_cast<TColor>(::GetSysColor(index) & 0xFFFFFF); };
}

}  // namespace hueglass
