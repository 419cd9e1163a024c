// Where files live on Windows, from a given environment and set of folders. Built for
// Windows only, in place of the freedesktop rules' test.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "color/PathText.h"
#include "library/FileLocations.h"
#include "support/TempDir.h"

using namespace hueglass;

namespace {

struct TFakeSystem {
  std::map<std::string, std::string> Variables;
  std::set<std::string> Folders;
  std::set<std::string> Writable;

  TUserEnvironment Environment() const {
    TUserEnvironment env;
    env.Variable = [this](const char* name) -> std::optional<std::string> {
      const auto it = Variables.find(name);
      if (it == Variables.end()) return std::nullopt;
      return it->second;
    };
    env.PasswordHome = [] { return std::string(); };
    env.IsFolder = [this](const std::string& path) { return Folders.count(path) > 0; };
    env.IsWritable = [this](const std::string& path) { return Writable.count(path) > 0; };
    return env;
  }
};

std::vector<std::string> Dirs(const TFileLocations& files) {
  std::vector<std::string> dirs;
  for (const TPaletteFolder& folder : files.PaletteFolders())
    dirs.push_back(folder.Dir + " (" + folder.Origin + ")");
  return dirs;
}

}  // namespace

TEST(FileLocationsWindows, AppDataAndTheInstalledProgramsGiveThePaletteFolders) {
  TFakeSystem system;
  system.Variables = {{"APPDATA", "C:\\Users\\M\xC3\xBCller\\AppData\\Roaming"},
                      {"ProgramFiles", "C:\\Program Files"}};
  const TFileLocations files("C:/Tools/Hueglass/", system.Environment());
  const std::string roaming = "C:/Users/M\xC3\xBCller/AppData/Roaming/";
  EXPECT_EQ(files.BaseDirs().ProgramData, roaming + "Hueglass/");
  const std::vector<std::string> want = {
      "C:/Tools/Hueglass/palettes/ (Hueglass)",
      "C:/Program Files/GIMP 3/share/gimp/2.0/palettes/ (GIMP)",
      "C:/Program Files/GIMP 3/share/gimp/3.0/palettes/ (GIMP)",
      "C:/Program Files/GIMP 3/share/inkscape/palettes/ (Inkscape)",
      "C:/Program Files/GIMP 3/share/scribus/swatches/ (Scribus)",
      "C:/Program Files/GIMP 3/share/krita/palettes/ (Krita)",
      "C:/Program Files/GIMP 2/share/gimp/2.0/palettes/ (GIMP)",
      "C:/Program Files/GIMP 2/share/gimp/3.0/palettes/ (GIMP)",
      "C:/Program Files/GIMP 2/share/inkscape/palettes/ (Inkscape)",
      "C:/Program Files/GIMP 2/share/scribus/swatches/ (Scribus)",
      "C:/Program Files/GIMP 2/share/krita/palettes/ (Krita)",
      "C:/Program Files/Inkscape/share/gimp/2.0/palettes/ (GIMP)",
      "C:/Program Files/Inkscape/share/gimp/3.0/palettes/ (GIMP)",
      "C:/Program Files/Inkscape/share/inkscape/palettes/ (Inkscape)",
      "C:/Program Files/Inkscape/share/scribus/swatches/ (Scribus)",
      "C:/Program Files/Inkscape/share/krita/palettes/ (Krita)",
      "C:/Program Files/Krita (x64)/share/gimp/2.0/palettes/ (GIMP)",
      "C:/Program Files/Krita (x64)/share/gimp/3.0/palettes/ (GIMP)",
      "C:/Program Files/Krita (x64)/share/inkscape/palettes/ (Inkscape)",
      "C:/Program Files/Krita (x64)/share/scribus/swatches/ (Scribus)",
      "C:/Program Files/Krita (x64)/share/krita/palettes/ (Krita)",
      "C:/Program Files/libreoffice/share/palette/ (LibreOffice)",
      roaming + "GIMP/2.10/palettes/ (GIMP)",
      roaming + "GIMP/3.0/palettes/ (GIMP)",
      roaming + "inkscape/palettes/ (Inkscape)",
      roaming + "libreoffice/4/user/config/ (LibreOffice)",
      roaming + "scribus/swatches/ (Scribus)",
      roaming + "krita/palettes/ (Krita)",
      roaming + "Hueglass/palettes/ (Hueglass)",
  };
  EXPECT_EQ(Dirs(files), want);

  // Without the variables: the program's own palettes only, Favourites beside it.
  const TFileLocations bare("C:/Tools/Hueglass/", TFakeSystem{}.Environment());
  EXPECT_EQ(Dirs(bare), std::vector<std::string>{"C:/Tools/Hueglass/palettes/ (Hueglass)"});
  EXPECT_EQ(bare.Favourites().Path, "C:/Tools/Hueglass/Favourites.gpl");
}

// The installer's uninstaller beside the program marks it installed: Favourites go to
// %APPDATA%\Hueglass, starting from the copy beside the program; a portable folder keeps
// them beside Hueglass.exe while it may write there.
TEST(FileLocationsWindows, FavouritesBesideAPortableCopyAndInAppDataWhenInstalled) {
  test::TTempDir dir;
  const std::string exeDir = dir.Dir();
  test::WriteFile(exeDir + "palettes/a.gpl", "GIMP Palette\n");
  TFakeSystem system;
  system.Variables = {{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}};
  system.Folders = {exeDir + "palettes"};
  system.Writable = {exeDir};

  const TFileLocations portable(exeDir, system.Environment());
  EXPECT_FALSE(portable.Installed());
  EXPECT_EQ(portable.PalettesDir(), exeDir + "palettes/");
  EXPECT_EQ(portable.Favourites().Path, exeDir + "Favourites.gpl");

  test::WriteFile(exeDir + "Uninstall.exe", "MZ");
  const TFileLocations installed(exeDir, system.Environment());
  EXPECT_TRUE(installed.Installed());
  EXPECT_EQ(installed.PalettesDir(), exeDir + "palettes/");
  EXPECT_EQ(installed.Favourites().Path, "C:/Users/u/AppData/Roaming/Hueglass/Favourites.gpl");
  EXPECT_EQ(installed.Favourites().Seed, exeDir + "Favourites.gpl");
}
