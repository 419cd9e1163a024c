#include "platform/ExeDir.h"

#include <QCoreApplication>
#include <filesystem>
#include <system_error>

namespace hueglass {

std::string ExeDir;
std::string ExeFileName;
std::string ExeBaseName;

void InitExeDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // /proc/self/exe names the real file, so a symlink to the program finds the files
  // beside the program, not beside the link.
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && QCoreApplication::instance() != nullptr)
    exe = fs::path(QCoreApplication::applicationFilePath().toStdString());
  ExeDir = exe.parent_path().string();
  if (ExeDir.empty() || ExeDir.back() != '/') ExeDir += '/';
  ExeFileName = exe.filename().string();
  ExeBaseName = exe.stem().string();
}

}  // namespace hueglass
