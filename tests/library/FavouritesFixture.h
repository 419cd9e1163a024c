// What the Favourites tests of both systems share: a file's text, a copy of the program's
// Favourites, and what a file or a folder holds.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "color/PathText.h"
#include "library/Favourites.h"
#include "support/TempDir.h"

namespace hueglass::test {

using TNames = std::vector<std::string>;

inline std::string FileOf(const TNames& lines) {
  std::string text = "GIMP Palette\nName: Favourites\n#\n# Create By Hueglass\n#\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One copy of the program's Favourites: the palette it hands to the chooser stays here.
struct TCopy {
  TFavourites Fav;
  std::unique_ptr<TGIMPPalette> Owned;
  std::vector<TLoadError> Errors;
  explicit TCopy(const std::string& path) : Fav(path) { Owned = Fav.Load(Errors); }
  TNames Names() const {
    TNames names;
    for (const TGIMPColor& e : Owned->Entries()) names.emplace_back(e.Name.View());
    return names;
  }
};

inline TNames NamesIn(const std::string& path) {
  TGIMPPalette p;
  p.LoadFromFile(path);
  TNames names;
  for (const TGIMPColor& e : p.Entries()) names.emplace_back(e.Name.View());
  return names;
}

inline std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(TextOf(e.path().filename()));
  return names;
}

// The file most cases start from.
inline std::string ThreeFavourites() {
  return FileOf({"001 000 000 One", "002 000 000 Two", "003 000 000 Three"});
}

// One state of the disk or the file the save meets, run against Favourites.gpl in a folder
// of its own.
struct TFileCase {
  const char* Name;
  std::function<void(TTempDir& dir, const std::string& path)> Run;
};

inline void RunFileCases(std::initializer_list<TFileCase> cases) {
  for (const TFileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    c.Run(dir, dir / "Favourites.gpl");
  }
}

// A favourites file in a temporary folder of its own.
class FavouritesTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  std::string FPath = FDir / "Favourites.gpl";
};

}  // namespace hueglass::test
