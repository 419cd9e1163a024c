// Where every file the program uses lives: its own palettes and catalogs, the palette
// folders of the desktop, and Favourites. All paths are the system's bytes, as given.
#pragma once

#include <string>
#include <vector>

#include "library/DesktopRules.h"
#include "library/PaletteLibrary.h"
#include "library/UserEnvironment.h"

namespace hueglass {

struct TFavouritesPlace {
  std::string Path;  // the file the favourites are read from and saved to
  std::string Seed;  // read while nothing is at Path yet; "" for none
};

class TFileLocations {
 public:
  // exeDir ends with "/".
  TFileLocations(std::string exeDir, TUserEnvironment env);

  // A portable folder (the build tree, an unpacked copy) keeps the program's files beside
  // the executable; an installed one, PREFIX/bin/hueglass, keeps them in PREFIX/share.
  // Beside the executable is looked at first, so both work unconfigured.
  // exeDir + "palettes/", else exeDir + "../share/hueglass/palettes/" (given without the
  // "..") where that is a folder.
  std::string PalettesDir() const;
  // exeDir + "locale", else exeDir + "../share/locale" where that is a folder: the folder
  // of the gettext catalogs, <dir>/<lang>/LC_MESSAGES/<domain>.mo. No trailing "/".
  std::string LocaleDir() const;
  // Where a library of the program's own may be, in the order to try: exeDir + fileName
  // (portable), then exeDir + "../lib/hueglass/" + fileName (given without the "..").
  std::vector<std::string> ProgramLibraryPaths(const std::string& fileName) const;
  // The program's palettes beside the executable are missing and those in share are there,
  // or the system's installer put the program where it is (InstalledByItsInstaller).
  bool Installed() const;

  // The folders whose palettes the chooser lists: the program's own first, then the
  // desktop's (one table for every system, under DesktopBaseDirs). Folders that do not
  // exist are listed too, so that they can be watched for.
  std::vector<TPaletteFolder> PaletteFolders() const;

  // Beside the executable while that folder is writable and the program is not installed
  // (an installed program never writes into its bin folder, not even as root); else in the
  // user's data folder, starting from the copy beside the executable. Beside the
  // executable, too, when the user has no data folder at all.
  TFavouritesPlace Favourites() const;

  // History.gpl beside Favourites.gpl, by the same rules; its seed beside the executable.
  TFavouritesPlace History() const;
  // The folder of the user's own palettes: the data folder's palettes/, "" without one.
  std::string OwnPalettesDir() const;

  // The index cache (IndexCache.h) in the user's cache folder; "" where there is none.
  std::string IndexCachePath() const;

  const TBaseDirs& BaseDirs() const { return FBase; }

 private:
  std::string FExeDir;
  TUserEnvironment FEnv;
  TBaseDirs FBase;

  std::string ProgramFolder(const std::string& beside, const std::string& installed) const;
};

}  // namespace hueglass
