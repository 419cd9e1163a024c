#include <fcntl.h>
#include <libintl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/ProcessNative.h"

namespace hueglass {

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

TProgramArguments::TProgramArguments(int argc, char** argv) : FTexts(argv, argv + argc) {
  for (std::string& text : FTexts) FValues.push_back(text.data());
  FValues.push_back(nullptr);
}

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0) continue;
    // The lowest free number is this one: the ones below are open by now.
    const int guard = ::open("/dev/null", O_RDONLY);
    if (guard >= 0 && guard != fd) ::close(guard);
  }
}

}  // namespace hueglass
