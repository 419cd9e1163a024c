#include "platform/ExeDir.h"

#include <filesystem>

#include "color/PathText.h"
#include "platform/ProcessNative.h"

namespace hueglass {

std::string ExeDir;
std::string ExeFileName;
std::string ExeBaseName;

void InitExeDir() {
  namespace fs = std::filesystem;
  // The system's own answer, not argv[0]: under wine /proc/self/exe is wine's loader.
  const fs::path exe = PathOf(NativeExecutablePath());
  ExeDir = TextOf(exe.parent_path());
  if (ExeDir.empty() || ExeDir.back() != '/') ExeDir += '/';
  ExeFileName = TextOf(exe.filename());
  ExeBaseName = TextOf(exe.stem());
}

}  // namespace hueglass
