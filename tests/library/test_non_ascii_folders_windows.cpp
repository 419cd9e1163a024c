// Favourites and the palette library where the user's profile or the portable folder has a
// name beyond ASCII, set up as the window sets them up: the running system's environment and
// file locations, a load with the index and its cache, adds, a save and restarts. Built for
// Windows only: there a narrow path means the ANSI code page, and one such call loses the
// file.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FavouritesFixture.h"
#include "color/PathText.h"
#include "library/FileLocations.h"
#include "library/IndexCache.h"
#include "library/LibraryLoader.h"

namespace hueglass {
namespace {

using namespace test;

// An environment variable of the process, through the wide calls, put back at the end.
class TScopedVariable {
 public:
  TScopedVariable(const wchar_t* name, const std::string& utf8) : FName(name) {
    wchar_t old[32768];
    const DWORD n = ::GetEnvironmentVariableW(name, old, 32768);
    if (n > 0 && n < 32768) FOld = std::wstring(old, n);
    ::SetEnvironmentVariableW(name, PathOf(utf8).make_preferred().c_str());
  }
  ~TScopedVariable() { ::SetEnvironmentVariableW(FName, FOld ? FOld->c_str() : nullptr); }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const wchar_t* FName;
  std::optional<std::wstring> FOld;
};

// One start of the program in `exeDir`: the library loaded as the window loads it.
struct TStart {
  TPaletteLibrary Lib;
  TLibraryLoader Loader;
  std::vector<TLoadError> Problems;

  TStart(const std::string& exeDir, const TFileLocations& files)
      : Lib(exeDir, nullptr), Loader(Lib, files.IndexCachePath()) {
    const TFavouritesPlace place = files.Favourites();
    Lib.Favourites().SetPath(place.Path, place.Seed);
    Lib.SetPaletteFolders(files.PaletteFolders());
    Loader.SetWantIndex(true);
    Loader.Load();
    while (Loader.Next() != TLibraryLoader::TNext::nxIdle) {
      if (Loader.Next() == TLibraryLoader::TNext::nxSoon)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Loader.Step(std::chrono::milliseconds(5));
      for (TLoaderEvent& e : Loader.TakeEvents())
        for (TLoadError& problem : e.Problems) Problems.push_back(std::move(problem));
    }
  }
  TNames Favourites() const {
    TNames names;
    for (const TGIMPColor& e : Lib.Favourites().Palette()->Entries())
      names.emplace_back(e.Name.View());
    return names;
  }
};

std::string Messages(const std::vector<TLoadError>& problems) {
  std::string text;
  for (const TLoadError& p : problems) text += p.Message + "\n";
  return text;
}

struct TFolderCase {
  const char* Name;
  std::string User;     // the profile's folder name
  std::string Program;  // the folder the program is in
  bool Installed;       // by its installer (Favourites in %APPDATA%), else portable
};

TEST(NonAsciiFolders, FavouritesAreFoundAgainAfterEveryRestart) {
  const std::string juergen = "J\xC3\xBCrgen";
  const std::string farbwaehler = "Farbw\xC3\xA4hler";
  const std::string wangFang = "\xE7\x8E\x8B\xE8\x8A\xB3";              // a CJK user name
  const std::string swatches = "\xE8\x89\xB2\xE8\xA6\x8B\xE6\x9C\xAC";  // a CJK folder
  const std::string palette = "Farben \xF0\x9F\x8E\xA8";  // beyond the BMP: a surrogate pair
  const std::vector<TFolderCase> cases = {
      {"portable folder Farbwaehler", "ascii", farbwaehler + "/", false},
      {"portable CJK folder", "ascii", "Tools/" + swatches + "/", false},
      {"portable folder beyond the BMP", "ascii", palette + "/", false},
      {"installed, user Juergen", juergen, "Programs/Hueglass/", true},
      {"installed, CJK user", wangFang, "Programs/Hueglass/", true},
      {"installed into Farbwaehler, user Juergen", juergen, farbwaehler + "/", true},
  };
  for (const TFolderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir root;
    const std::string profile = root / ("Users/" + c.User);
    const TScopedVariable appData(L"APPDATA", profile + "/AppData/Roaming");
    const TScopedVariable localAppData(L"LOCALAPPDATA", profile + "/AppData/Local");
    const std::string exeDir = root / c.Program;
    WriteFile(exeDir + "palettes/" + palette + ".gpl",
              "GIMP Palette\nName: " + palette + "\n#\n255 128 0 Orange\n0 128 0 Gr\xC3\xBCn\n");
    TNames want;
    if (c.Installed) {
      WriteFile(exeDir + "Uninstall.exe", "MZ");
      // A copy beside the program, from a portable start, is where the first start begins.
      WriteFile(exeDir + "Favourites.gpl", FileOf({"009 009 009 Saat"}));
      want.push_back("Saat");
    }
    const TFileLocations files(exeDir, SystemEnvironment());
    const std::string expected = c.Installed ? profile + "/AppData/Roaming/Hueglass/Favourites.gpl"
                                             : exeDir + "Favourites.gpl";
    ASSERT_EQ(files.Favourites().Path, expected);
    ASSERT_EQ(files.IndexCachePath(),
              profile + "/AppData/Local/Hueglass/" + std::string(kIndexCacheName));

    const std::vector<std::pair<TColor, std::string>> adds = {
        {0x0080FF, "Orange"}, {0x008000, "Gr\xC3\xBCn"}, {0x3412AB, "\xE7\xB4\xAB"}};
    for (const auto& [color, name] : adds) {
      SCOPED_TRACE(name);
      TStart start(exeDir, files);
      EXPECT_EQ(Messages(start.Problems), "");
      EXPECT_FALSE(start.Lib.Favourites().Unreadable());
      EXPECT_EQ(start.Favourites(), want);
      EXPECT_GE(start.Lib.List().IndexOf(palette), 0);
      EXPECT_NE(start.Loader.Index(), nullptr);
      EXPECT_TRUE(start.Lib.Favourites().Add(color, name).Added);
      want.push_back(name);
      const TSaveResult saved = start.Lib.Favourites().Save();
      EXPECT_EQ(saved.Kind, TSaveKind::skSaved) << saved.ProblemMessage;
      EXPECT_EQ(saved.Path, expected);
    }
    EXPECT_EQ(NamesIn(expected), want);
    EXPECT_EQ(FilesIn(PathOf(expected).parent_path()).count("Favourites.gpl.new"), 0u);
    EXPECT_FALSE(ReadIndexCache(files.IndexCachePath()).Palettes.empty());

    // Two copies at once: the second takes in what the first saved.
    TStart first(exeDir, files), second(exeDir, files);
    first.Lib.Favourites().Add(0x010203, "Eins");
    EXPECT_EQ(first.Lib.Favourites().Save().Kind, TSaveKind::skSaved);
    EXPECT_TRUE(second.Lib.Favourites().Reload());
    want.push_back("Eins");
    EXPECT_EQ(second.Favourites(), want);
  }
}

}  // namespace
}  // namespace hueglass
