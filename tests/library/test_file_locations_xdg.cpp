// Where files live, from a given environment, password entry and set of folders: no window,
// no real HOME.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "library/FileLocations.h"

using namespace hueglass;

namespace {

struct TFakeSystem {
  std::map<std::string, std::string> Variables;  // set ones; "" is set and empty
  std::string PasswordHome = "/home/pw/";
  std::set<std::string> Folders;   // besides every folder a variable or home names
  std::set<std::string> Writable;  // folders the user may write

  TUserEnvironment Environment() const {
    TUserEnvironment env;
    env.Variable = [this](const char* name) -> std::optional<std::string> {
      const auto it = Variables.find(name);
      if (it == Variables.end()) return std::nullopt;
      return it->second;
    };
    env.PasswordHome = [this] { return PasswordHome; };
    env.IsFolder = [this](const std::string& path) { return Folders.count(path) > 0; };
    env.IsWritable = [this](const std::string& path) { return Writable.count(path) > 0; };
    return env;
  }
};

std::string Joined(const std::vector<std::string>& dirs) {
  std::string text;
  for (const std::string& dir : dirs) text += (text.empty() ? "" : ":") + dir;
  return text;
}

constexpr const char* kUnset = "\x01unset";

struct TBaseCase {
  const char* Name;
  const char* Home;  // kUnset: not set
  std::string Password;
  const char* DataHome;
  const char* ConfigHome;
  const char* DataDirs;
  // What comes out.
  std::string WantDataHome;
  std::string WantConfigHome;
  std::string WantDataDirs;
};

}  // namespace

TEST(FileLocations, BaseFoldersFollowTheFreedesktopRules) {
  const TBaseCase cases[] = {
      {"defaults", "/home/u", "/home/pw", kUnset, kUnset, kUnset, "/home/u/.local/share/",
       "/home/u/.config/", "/usr/local/share/:/usr/share/"},
      {"absolute values", "/home/u", "", "/d", "/c/", "/s1:/s2/", "/d/", "/c/", "/s1/:/s2/"},
      {"empty values take the defaults", "/home/u", "", "", "", "", "/home/u/.local/share/",
       "/home/u/.config/", "/usr/local/share/:/usr/share/"},
      {"relative values are ignored", "/home/u", "", "rel/data", "./config", "rel:/s::x",
       "/home/u/.local/share/", "/home/u/.config/", "/s/"},
      {"only relative system folders: none", "/home/u", "", kUnset, kUnset, "a:b",
       "/home/u/.local/share/", "/home/u/.config/", ""},
      {"paths are cleaned", "/home//u/", "", "/a//b/../c/", kUnset, "/s/./t", "/a/c/",
       "/home/u/.config/", "/s/t/"},
      {"HOME unset: the password entry", kUnset, "/var/lib/pw", kUnset, kUnset, kUnset,
       "/var/lib/pw/.local/share/", "/var/lib/pw/.config/", "/usr/local/share/:/usr/share/"},
      {"HOME empty: the password entry", "", "/var/lib/pw/", kUnset, "/c", kUnset,
       "/var/lib/pw/.local/share/", "/c/", "/usr/local/share/:/usr/share/"},
      {"HOME relative: the password entry", "home", "/var/lib/pw", kUnset, kUnset, kUnset,
       "/var/lib/pw/.local/share/", "/var/lib/pw/.config/", "/usr/local/share/:/usr/share/"},
      {"no home at all", kUnset, "", kUnset, kUnset, kUnset, "", "",
       "/usr/local/share/:/usr/share/"},
      {"no home, absolute variables still count", kUnset, "", "/d", kUnset, kUnset, "/d/", "",
       "/usr/local/share/:/usr/share/"},
      {"bytes that are not UTF-8 are kept", "/home/\xff\xfe", "", "/tmp/\xc3\x28-data/", kUnset,
       "/\x80:/usr/share", "/tmp/\xc3\x28-data/", "/home/\xff\xfe/.config/", "/\x80/:/usr/share/"},
  };
  for (const TBaseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFakeSystem system;
    system.PasswordHome = c.Password;
    auto set = [&](const char* name, const char* value) {
      if (value != kUnset) system.Variables[name] = value;
    };
    set("HOME", c.Home);
    set("XDG_DATA_HOME", c.DataHome);
    set("XDG_CONFIG_HOME", c.ConfigHome);
    set("XDG_DATA_DIRS", c.DataDirs);
    const TFileLocations where("/opt/hg/", system.Environment());
    EXPECT_EQ(where.BaseDirs().DataHome, c.WantDataHome);
    EXPECT_EQ(where.BaseDirs().ConfigHome, c.WantConfigHome);
    EXPECT_EQ(Joined(where.BaseDirs().DataDirs), c.WantDataDirs);
    EXPECT_EQ(where.BaseDirs().ProgramData,
              c.WantDataHome.empty() ? "" : c.WantDataHome + "hueglass/");
  }
}

TEST(FileLocations, PaletteFoldersInTheirOrderAndNoneWithoutABase) {
  TFakeSystem system;
  system.Variables = {{"XDG_DATA_DIRS", "/s1:/s2"}, {"XDG_CONFIG_HOME", "/c"}};
  system.PasswordHome = "";
  std::vector<std::string> dirs;
  for (const TPaletteFolder& f : TFileLocations("/p/", system.Environment()).PaletteFolders())
    dirs.push_back(f.Origin + " " + f.Dir + (f.System ? " system" : "") +
                   (f.Extensions.empty() ? "" : " " + f.Extensions));
  // No home and no XDG_DATA_HOME: no folder of the program's own in the user's data, and
  // none of Scribus's or Krita's there either.
  const std::string scribus = ".xml .sbz .gpl .soc .ase .aco";
  const std::string krita = ".kpl .gpl .sbz .xml .ase .aco .pal";
  EXPECT_EQ(
      dirs,
      (std::vector<std::string>{
          "Hueglass /p/palettes/", "GIMP /s1/gimp/2.0/palettes/ system .gpl",
          "GIMP /s1/gimp/3.0/palettes/ system .gpl", "Inkscape /s1/inkscape/palettes/ system .gpl",
          "Scribus /s1/scribus/swatches/ system " + scribus,
          "Krita /s1/krita/palettes/ system " + krita, "GIMP /s2/gimp/2.0/palettes/ system .gpl",
          "GIMP /s2/gimp/3.0/palettes/ system .gpl", "Inkscape /s2/inkscape/palettes/ system .gpl",
          "Scribus /s2/scribus/swatches/ system " + scribus,
          "Krita /s2/krita/palettes/ system " + krita, "GIMP /c/GIMP/2.10/palettes/ .gpl",
          "GIMP /c/GIMP/3.0/palettes/ .gpl", "Inkscape /c/inkscape/palettes/ .gpl",
          "LibreOffice /c/libreoffice/4/user/config/ .soc"}));
  // With a home: the user's Scribus and Krita folders in the data folder.
  system.Variables = {{"HOME", "/h"}};
  dirs.clear();
  for (const TPaletteFolder& f : TFileLocations("/p/", system.Environment()).PaletteFolders())
    if (!f.System) dirs.push_back(f.Origin + " " + f.Dir);
  EXPECT_EQ(
      dirs,
      (std::vector<std::string>{
          "Hueglass /p/palettes/", "GIMP /h/.config/GIMP/2.10/palettes/",
          "GIMP /h/.config/GIMP/3.0/palettes/", "Inkscape /h/.config/inkscape/palettes/",
          "LibreOffice /h/.config/libreoffice/4/user/config/",
          "Scribus /h/.local/share/scribus/swatches/", "Krita /h/.local/share/krita/palettes/",
          "Hueglass /h/.local/share/hueglass/palettes/"}));
}

namespace {

struct TPlaceCase {
  const char* Name;
  std::string ExeDir;
  std::set<std::string> Folders;
  std::set<std::string> Writable;
  std::map<std::string, std::string> Variables;
  bool WantInstalled;
  std::string WantPath;
  std::string WantSeed;
};

}  // namespace

TEST(FileLocations, FavouritesBesideAPortableProgramElseInTheDataFolderWithASeed) {
  const std::map<std::string, std::string> home = {{"HOME", "/home/u"}};
  const TPlaceCase cases[] = {
      {"portable, writable", "/p/", {"/p/palettes"}, {"/p/"}, home, false, "/p/Favourites.gpl", ""},
      {"portable without palettes, writable",
       "/p/",
       {},
       {"/p/"},
       home,
       false,
       "/p/Favourites.gpl",
       ""},
      {"portable, read-only folder",
       "/p/",
       {"/p/palettes"},
       {},
       home,
       false,
       "/home/u/.local/share/hueglass/Favourites.gpl",
       "/p/Favourites.gpl"},
      {"installed, bin writable as for root",
       "/usr/bin/",
       {"/usr/share/hueglass/palettes"},
       {"/usr/bin/"},
       home,
       true,
       "/home/u/.local/share/hueglass/Favourites.gpl",
       "/usr/bin/Favourites.gpl"},
      {"installed, data folder from the variable",
       "/usr/bin/",
       {"/usr/share/hueglass/palettes"},
       {},
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data"}},
       true,
       "/data/hueglass/Favourites.gpl",
       "/usr/bin/Favourites.gpl"},
      {"installed, relative data folder ignored",
       "/usr/bin/",
       {"/usr/share/hueglass/palettes"},
       {},
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "data"}},
       true,
       "/home/u/.local/share/hueglass/Favourites.gpl",
       "/usr/bin/Favourites.gpl"},
      {"installed, HOME unset",
       "/usr/bin/",
       {"/usr/share/hueglass/palettes"},
       {},
       {},
       true,
       "/home/pw/.local/share/hueglass/Favourites.gpl",
       "/usr/bin/Favourites.gpl"},
      {"installed, data folder of any bytes",
       "/usr/bin/",
       {"/usr/share/hueglass/palettes"},
       {},
       {{"XDG_DATA_HOME", "/tmp/\xff\xfe"}},
       true,
       "/tmp/\xff\xfe/hueglass/Favourites.gpl",
       "/usr/bin/Favourites.gpl"},
      {"palettes beside win over share",
       "/usr/bin/",
       {"/usr/bin/palettes", "/usr/share/hueglass/palettes"},
       {"/usr/bin/"},
       home,
       false,
       "/usr/bin/Favourites.gpl",
       ""},
  };
  for (const TPlaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFakeSystem system;
    system.Folders = c.Folders;
    system.Writable = c.Writable;
    system.Variables = c.Variables;
    const TFileLocations where(c.ExeDir, system.Environment());
    EXPECT_EQ(where.Installed(), c.WantInstalled);
    const TFavouritesPlace place = where.Favourites();
    EXPECT_EQ(place.Path, c.WantPath);
    EXPECT_EQ(place.Seed, c.WantSeed);
  }
}

// The program's own folders, of an executable in a folder of any bytes.
TEST(FileLocations, ProgramFoldersKeepTheBytesOfTheExecutableFolder) {
  TFakeSystem system;
  system.Folders = {"/opt/\xff/share/hueglass/palettes", "/opt/\xff/bin/locale"};
  const TFileLocations where("/opt/\xff/bin/", system.Environment());
  EXPECT_TRUE(where.Installed());
  EXPECT_EQ(where.PalettesDir(), "/opt/\xff/share/hueglass/palettes/");
  EXPECT_EQ(where.LocaleDir(), "/opt/\xff/bin/locale");
}

// The program's own libraries: beside the executable first (portable), then PREFIX/lib/hueglass.
TEST(FileLocations, ProgramLibrariesBesideTheExecutableThenInPrefixLib) {
  TFakeSystem system;
  const TFileLocations where("/opt/\xff/bin/", system.Environment());
  EXPECT_EQ(where.ProgramLibraryPaths("hueglass-gui.so"),
            (std::vector<std::string>{"/opt/\xff/bin/hueglass-gui.so",
                                      "/opt/\xff/lib/hueglass/hueglass-gui.so"}));
}

TEST(FileLocations, WithoutAnyHomeFavouritesStaysBesideTheExecutable) {
  TFakeSystem system;
  system.PasswordHome = "";
  system.Folders = {"/usr/share/hueglass/palettes"};
  const TFavouritesPlace place = TFileLocations("/usr/bin/", system.Environment()).Favourites();
  EXPECT_EQ(place.Path, "/usr/bin/Favourites.gpl");
  EXPECT_EQ(place.Seed, "");
}
