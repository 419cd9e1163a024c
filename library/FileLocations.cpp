#include "library/FileLocations.h"

#include "library/History.h"
#include "library/IndexCache.h"

#include <filesystem>
#include <span>
#include <utility>

#include "color/PathText.h"

namespace hueglass {

namespace {

constexpr const char* kOwnOrigin = "Hueglass";
constexpr const char* kFavouritesFile = "Favourites.gpl";

enum class TBaseDir { bdDataDirs, bdConfigHome, bdProgramData };

// A palette folder: `Sub` under each folder of `Base`, its files shown as `Origin`'s.
struct TPaletteFolderRule {
  TBaseDir Base;
  const char* Sub;
  const char* Origin;
};

// The desktop's palette folders on every system, in the order the chooser reads them after
// the program's own; only the bases differ (DesktopBaseDirs). GIMP and Inkscape keep the
// same folders under their share folder as under the system's data folders.
constexpr TPaletteFolderRule kPaletteFolders[] = {
    {TBaseDir::bdDataDirs, "gimp/2.0/palettes", "GIMP"},
    {TBaseDir::bdDataDirs, "gimp/3.0/palettes", "GIMP"},
    {TBaseDir::bdDataDirs, "inkscape/palettes", "Inkscape"},
    {TBaseDir::bdConfigHome, "GIMP/2.10/palettes", "GIMP"},
    {TBaseDir::bdConfigHome, "GIMP/3.0/palettes", "GIMP"},
    {TBaseDir::bdConfigHome, "inkscape/palettes", "Inkscape"},
    {TBaseDir::bdProgramData, "palettes", kOwnOrigin},
};

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string WithoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// "a/b/../c" as "a/c", byte for byte on every system (a path of char8_t is not converted).
std::string Clean(const std::string& path) { return TextOf(PathOf(path).lexically_normal()); }

}  // namespace

TFileLocations::TFileLocations(std::string exeDir, TUserEnvironment env)
    : FExeDir(std::move(exeDir)), FEnv(std::move(env)), FBase(DesktopBaseDirs(FEnv)) {}

// `beside` under the executable's folder when it is a folder (not a file: /usr/bin/locale
// is a program), else `installed` under its parent when that is one; `beside` when neither.
std::string TFileLocations::ProgramFolder(const std::string& beside,
                                          const std::string& installed) const {
  const std::string here = FExeDir + beside;
  if (FEnv.IsFolder(here)) return here;
  const std::string share = WithoutSlash(Clean(FExeDir + "../" + installed));
  if (FEnv.IsFolder(share)) return share;
  return here;
}

std::string TFileLocations::PalettesDir() const {
  return WithSlash(ProgramFolder("palettes", "share/hueglass/palettes"));
}

std::string TFileLocations::LocaleDir() const {
  return WithoutSlash(ProgramFolder("locale", "share/locale"));
}

std::vector<std::string> TFileLocations::ProgramLibraryPaths(const std::string& fileName) const {
  return {FExeDir + fileName, Clean(FExeDir + "../lib/hueglass/" + fileName)};
}

bool TFileLocations::Installed() const {
  return PalettesDir() != FExeDir + "palettes/" || InstalledByItsInstaller(FExeDir, FEnv);
}

std::vector<TPaletteFolder> TFileLocations::PaletteFolders() const {
  std::vector<TPaletteFolder> folders{TPaletteFolder{PalettesDir(), kOwnOrigin}};
  auto add = [&folders](const std::string& base, const TPaletteFolderRule& rule) {
    if (!base.empty()) folders.push_back(TPaletteFolder{base + rule.Sub + "/", rule.Origin});
  };
  // A run of rules under the system's folders is taken folder by folder: each folder's
  // palettes together, the most important folder first.
  const std::span<const TPaletteFolderRule> rules = kPaletteFolders;
  for (std::size_t i = 0; i < rules.size();) {
    std::size_t end = i + 1;
    if (rules[i].Base == TBaseDir::bdDataDirs) {
      while (end < rules.size() && rules[end].Base == TBaseDir::bdDataDirs) ++end;
      for (const std::string& dir : FBase.DataDirs)
        for (std::size_t r = i; r < end; ++r) add(dir, rules[r]);
    } else {
      add(rules[i].Base == TBaseDir::bdConfigHome ? FBase.ConfigHome : FBase.ProgramData, rules[i]);
    }
    i = end;
  }
  return folders;
}

TFavouritesPlace TFileLocations::Favourites() const {
  const std::string beside = FExeDir + kFavouritesFile;
  if ((!Installed() && FEnv.IsWritable(FExeDir)) || FBase.ProgramData.empty())
    return TFavouritesPlace{beside, {}};
  return TFavouritesPlace{FBase.ProgramData + kFavouritesFile, beside};
}

TFavouritesPlace TFileLocations::History() const {
  const TFavouritesPlace favourites = Favourites();
  return TFavouritesPlace{
      HistoryPathBeside(favourites.Path),
      favourites.Seed.empty() ? std::string() : HistoryPathBeside(favourites.Seed)};
}

std::string TFileLocations::OwnPalettesDir() const {
  return FBase.ProgramData.empty() ? std::string() : FBase.ProgramData + "palettes/";
}

std::string TFileLocations::IndexCachePath() const {
  return FBase.ProgramCache.empty() ? std::string() : FBase.ProgramCache + kIndexCacheName;
}

}  // namespace hueglass
