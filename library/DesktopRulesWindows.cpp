// Where a Windows user's files are: %APPDATA% for settings and this program's data, and the
// share folders of GIMP's, Inkscape's and Krita's installed copies under %ProgramFiles% as the
// system's data. Paths are kept with "/" between their parts.
#include <filesystem>
#include <optional>
#include <system_error>

#include "color/PathText.h"
#include "library/DesktopRules.h"

namespace hueglass {

namespace {

// The installed programs' own folders, their palettes below share\.
constexpr const char* kProgramShares[] = {"GIMP 3/share/", "GIMP 2/share/", "Inkscape/share/",
                                          "Krita (x64)/share/"};

// "C:\Users\Me\AppData\Roaming" as "C:/Users/Me/AppData/Roaming/"; "" for a relative path.
std::string AsFolder(const std::optional<std::string>& value) {
  if (!value || value->empty()) return {};
  const std::filesystem::path path = PathOf(*value);
  if (!path.is_absolute()) return {};
  std::string dir = TextOf(path.lexically_normal());
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

TBaseDirs DesktopBaseDirs(const TUserEnvironment& env) {
  TBaseDirs dirs;
  dirs.DataHome = AsFolder(env.Variable("APPDATA"));
  dirs.ConfigHome = dirs.DataHome;
  if (const std::string programs = AsFolder(env.Variable("ProgramFiles")); !programs.empty()) {
    for (const char* share : kProgramShares) dirs.DataDirs.push_back(programs + share);
    dirs.ProgramDirs.push_back(programs);
  }
  if (!dirs.DataHome.empty()) dirs.ProgramData = dirs.DataHome + "Hueglass/";
  if (const std::string local = AsFolder(env.Variable("LOCALAPPDATA")); !local.empty())
    dirs.ProgramCache = local + "Hueglass/";
  return dirs;
}

// The installer leaves its uninstaller beside the program; an unpacked portable copy has
// none.
bool InstalledByItsInstaller(const std::string& exeDir, const TUserEnvironment&) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(exeDir + "Uninstall.exe"), ec);
}

}  // namespace hueglass
