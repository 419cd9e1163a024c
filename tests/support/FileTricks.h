// Files that provoke the system's refusals, the same test on every system: what stands for
// "cannot be read" and "may not be written" differs between POSIX and Windows.
#pragma once

#include <filesystem>
#include <string>

#include "color/PathText.h"
#include "support/TempDir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace hueglass::test {

// Something at `path` that the program cannot read (also as root): a FIFO on POSIX, which
// no palette reader may open; on Windows a palette held open without share flags, for as
// long as the test program runs.
inline bool MakeUnreadable(const std::string& path) {
  std::filesystem::create_directories(PathOf(path).parent_path());
#ifdef _WIN32
  WriteFile(path, "GIMP Palette\nName: Locked\n1 2 3 x\n");
  const HANDLE handle = ::CreateFileW(PathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle != INVALID_HANDLE_VALUE;  // closed when the program ends
#else
  return ::mkfifo(path.c_str(), 0644) == 0;
#endif
}

// Whether what MakeUnreadable made is still there as it was made.
inline bool IsUnreadable(const std::string& path) {
#ifdef _WIN32
  const HANDLE handle = ::CreateFileW(PathOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(handle);
  return false;
#else
  return std::filesystem::is_fifo(std::filesystem::symlink_status(path));
#endif
}

// A second name for the folder `dir` (ending in "/"): a symlink `alias` where the system
// has them for us, else a path that goes out of the folder and in again.
inline std::string SecondNameOf(const std::string& dir, const std::string& alias) {
#ifdef _WIN32
  (void)alias;
  const std::filesystem::path folder = PathOf(dir).parent_path();
  return TextOf(folder / ".." / folder.filename()) + "/";
#else
  std::filesystem::create_directory_symlink(dir, alias);
  return alias + "/";
#endif
}

}  // namespace hueglass::test
