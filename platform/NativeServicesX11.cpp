// The native services on Linux: the X server for the screen; the keyboard grab while
// picking lets Qt's events serve F12, and Qt's palette the system colors.
#include <libintl.h>

#include <filesystem>
#include <system_error>

#include "platform/NativeServices.h"
#include "platform/X11ScreenSampler.h"

#include <QGuiApplication>

namespace hueglass {

std::unique_ptr<IScreenSampler> MakeNativeScreenSampler() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  return MakeX11ScreenSampler();
}

std::unique_ptr<IKeyLatch> MakeNativeKeyLatch() { return nullptr; }

std::function<TColor(int index)> NativeSystemColorSource() { return nullptr; }

// /proc/self/exe names the real file, so a symlink to the program finds the files beside
// the program, not beside the link.
std::string NativeExecutablePath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

void BindCatalogFolder(const std::string& domain, const std::string& dir) {
  bindtextdomain(domain.c_str(), dir.c_str());
}

}  // namespace hueglass
