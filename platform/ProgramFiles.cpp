#include "platform/ProgramFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/ExeDir.h"

namespace hueglass {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// `beside` under ExeDir when it is a folder (not a file: /usr/bin/locale is a program),
// else `installed` under ExeDir's parent when that is one; `beside` when neither is.
std::string FindProgramFolder(const std::string& beside, const std::string& installed) {
  const fs::path exeDir(ExeDir);
  if (IsFolder(exeDir / beside)) return (exeDir / beside).string();
  const fs::path share = (exeDir / ".." / installed).lexically_normal();
  if (IsFolder(share)) return share.string();
  return (exeDir / beside).string();
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string WithoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

std::string ProgramPalettesDir() {
  return WithSlash(FindProgramFolder("palettes", "share/hueglass/palettes"));
}

std::string ProgramLocaleDir() { return WithoutSlash(FindProgramFolder("locale", "share/locale")); }

}  // namespace hueglass
