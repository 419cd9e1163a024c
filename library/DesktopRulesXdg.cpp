// The freedesktop base-directory rules: a variable that is unset or empty takes its default,
// a relative path in any of them is ignored, and every path is kept as the bytes it is.
#include <filesystem>

#include "library/DesktopRules.h"

namespace hueglass {

namespace {

constexpr const char* kDefaultDataDirs = "/usr/local/share/:/usr/share/";

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// "/a//b/../c" as "/a/c/".
std::string AsFolder(const std::string& path) {
  std::string dir = std::filesystem::path(path).lexically_normal().native();
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string Value(const TUserEnvironment& env, const char* name) {
  return env.Variable(name).value_or(std::string());
}

// $HOME, else the password entry's home (both only as an absolute path); "" when neither.
std::string Home(const TUserEnvironment& env) {
  const std::string home = Value(env, "HOME");
  if (IsAbsolute(home)) return AsFolder(home);
  const std::string entry = env.PasswordHome();
  return IsAbsolute(entry) ? AsFolder(entry) : std::string();
}

// The variable when it holds an absolute path, else `fallback` under the home folder.
std::string UserDir(const TUserEnvironment& env, const char* name, const std::string& home,
                    const char* fallback) {
  const std::string value = Value(env, name);
  if (IsAbsolute(value)) return AsFolder(value);
  return home.empty() ? std::string() : home + fallback;
}

std::vector<std::string> SystemDirs(const TUserEnvironment& env) {
  std::string list = Value(env, "XDG_DATA_DIRS");
  if (list.empty()) list = kDefaultDataDirs;
  std::vector<std::string> dirs;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    if (IsAbsolute(entry)) dirs.push_back(AsFolder(entry));
    start = end + 1;
  }
  return dirs;
}

}  // namespace

TBaseDirs DesktopBaseDirs(const TUserEnvironment& env) {
  TBaseDirs dirs;
  const std::string home = Home(env);
  dirs.DataHome = UserDir(env, "XDG_DATA_HOME", home, ".local/share/");
  dirs.ConfigHome = UserDir(env, "XDG_CONFIG_HOME", home, ".config/");
  dirs.DataDirs = SystemDirs(env);
  // A prefix keeps its programs' own files in lib/ beside share/ (/usr/lib/libreoffice).
  for (const std::string& data : dirs.DataDirs) {
    constexpr std::string_view share = "/share/";
    if (data.size() > share.size() && data.ends_with(share))
      dirs.ProgramDirs.push_back(data.substr(0, data.size() - share.size()) + "/lib/");
  }
  if (!dirs.DataHome.empty()) dirs.ProgramData = dirs.DataHome + "hueglass/";
  const std::string cache = UserDir(env, "XDG_CACHE_HOME", home, ".cache/");
  if (!cache.empty()) dirs.ProgramCache = cache + "hueglass/";
  return dirs;
}

// An installed program lives in PREFIX/bin with its files in PREFIX/share.
bool InstalledByItsInstaller(const std::string&, const TUserEnvironment&) { return false; }

}  // namespace hueglass
