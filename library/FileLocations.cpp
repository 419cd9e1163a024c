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

enum class TBaseDir { bdDataDirs, bdProgramDirs, bdConfigHome, bdDataHome, bdProgramData };

// A palette folder: `Sub` under each folder of `Base`, its files shown as `Origin`'s, the
// files of `Extensions` listed ("" for every palette format's).
struct TPaletteFolderRule {
  TBaseDir Base;
  const char* Sub;
  const char* Origin;
  const char* Extensions;
};

// What each program lists in its folders: GIMP and Inkscape read .gpl only; LibreOffice's
// user folder holds its other settings too; Scribus and Krita read many formats (and ship
// README .txt files beside them).
constexpr const char* kGpl = ".gpl";
constexpr const char* kSoc = ".soc";
constexpr const char* kScribus = ".xml .sbz .gpl .soc .ase .aco";
constexpr const char* kKrita = ".kpl .gpl .sbz .xml .ase .aco .pal";

// The desktop's palette folders on every system, in the order the chooser reads them after
// the program's own; only the bases differ (DesktopBaseDirs). GIMP and Inkscape keep the
// same folders under their share folder as under the system's data folders.
constexpr TPaletteFolderRule kPaletteFolders[] = {
    {TBaseDir::bdDataDirs, "gimp/2.0/palettes", "GIMP", kGpl},
    {TBaseDir::bdDataDirs, "gimp/3.0/palettes", "GIMP", kGpl},
    {TBaseDir::bdDataDirs, "inkscape/palettes", "Inkscape", kGpl},
    {TBaseDir::bdDataDirs, "scribus/swatches", "Scribus", kScribus},
    {TBaseDir::bdDataDirs, "krita/palettes", "Krita", kKrita},
    {TBaseDir::bdProgramDirs, "libreoffice/share/palette", "LibreOffice", kSoc},
    {TBaseDir::bdConfigHome, "GIMP/2.10/palettes", "GIMP", kGpl},
    {TBaseDir::bdConfigHome, "GIMP/3.0/palettes", "GIMP", kGpl},
    {TBaseDir::bdConfigHome, "inkscape/palettes", "Inkscape", kGpl},
    {TBaseDir::bdConfigHome, "libreoffice/4/user/config", "LibreOffice", kSoc},
    {TBaseDir::bdDataHome, "scribus/swatches", "Scribus", kScribus},
    {TBaseDir::bdDataHome, "krita/palettes", "Krita", kKrita},
    {TBaseDir::bdProgramData, "palettes", kOwnOrigin, ""},
};

// The system's own folders: their files are other programs' and may be anything.
bool IsSystemBase(TBaseDir base) {
  return base == TBaseDir::bdDataDirs || base == TBaseDir::bdProgramDirs;
}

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
    if (!base.empty())
      folders.push_back(TPaletteFolder{base + rule.Sub + "/", rule.Origin, rule.Extensions,
                                       IsSystemBase(rule.Base)});
  };
  auto bases = [this](TBaseDir base) -> std::vector<std::string> {
    switch (base) {
      case TBaseDir::bdDataDirs: return FBase.DataDirs;
      case TBaseDir::bdProgramDirs: return FBase.ProgramDirs;
      case TBaseDir::bdConfigHome: return {FBase.ConfigHome};
      case TBaseDir::bdDataHome: return {FBase.DataHome};
      case TBaseDir::bdProgramData: return {FBase.ProgramData};
    }
    return {};
  };
  // A run of rules under one kind of base is taken base folder by base folder: each
  // folder's palettes together, the most important folder first.
  const std::span<const TPaletteFolderRule> rules = kPaletteFolders;
  for (std::size_t i = 0; i < rules.size();) {
    std::size_t end = i + 1;
    while (end < rules.size() && rules[end].Base == rules[i].Base) ++end;
    for (const std::string& dir : bases(rules[i].Base))
      for (std::size_t r = i; r < end; ++r) add(dir, rules[r]);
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
