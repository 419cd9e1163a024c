// A desktop's own rules for where a user's files are: its base folders. Each platform has a
// file of its own that implements this (DesktopRulesXdg.cpp: the freedesktop base-directory
// rules); the palette folders under these bases are one table for all (FileLocations.cpp).
#pragma once

#include <string>
#include <vector>

#include "library/UserEnvironment.h"

namespace hueglass {

// Every folder ends with "/"; "" where the desktop has none (no home folder, say).
struct TBaseDirs {
  std::string DataHome;               // the user's data
  std::string ConfigHome;             // the user's settings
  std::vector<std::string> DataDirs;  // the system's data, most important first
  // Where the system's programs keep files of their own beside their code (LibreOffice's
  // share folder is under /usr/lib, or under %ProgramFiles%): lib/ beside each data folder
  // named share/.
  std::vector<std::string> ProgramDirs;
  std::string ProgramData;   // this program's folder in the user's data
  std::string ProgramCache;  // this program's folder for what it can make again
};

TBaseDirs DesktopBaseDirs(const TUserEnvironment& env);
// Whether an installer put the program in `exeDir` (ending with "/") with its files beside
// it, as on Windows: it never writes there then.
bool InstalledByItsInstaller(const std::string& exeDir, const TUserEnvironment& env);

}  // namespace hueglass
