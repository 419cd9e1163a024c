#include "platform/ExeDir.h"

#include <QCoreApplication>
#include <filesystem>

#include "color/PathText.h"
#include "platform/NativeServices.h"

namespace hueglass {

std::string ExeDir;
std::string ExeFileName;
std::string ExeBaseName;

void InitExeDir() {
  namespace fs = std::filesystem;
  // The system's own answer, not argv[0]: under wine /proc/self/exe is wine's loader.
  std::string exeText = NativeExecutablePath();
  if (exeText.empty() && QCoreApplication::instance() != nullptr)
    exeText = QCoreApplication::applicationFilePath().toStdString();
  const fs::path exe = PathOf(exeText);
  ExeDir = TextOf(exe.parent_path());
  if (ExeDir.empty() || ExeDir.back() != '/') ExeDir += '/';
  ExeFileName = TextOf(exe.filename());
  ExeBaseName = TextOf(exe.stem());
}

}  // namespace hueglass
