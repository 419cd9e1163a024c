#include <libintl.h>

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

}  // namespace hueglass
