// The library read in steps: headers first, each palette at its final place at once, the
// colors when asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "library/PaletteLibrary.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

using test::TTempDir;
using test::WriteFile;
using TTexts = std::vector<std::string>;

TTexts Texts(const TPaletteList& list) {
  TTexts texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

std::string PaletteFile(const std::string& name, const std::string& colors = "") {
  return "GIMP Palette\nName: " + name + "\n#\n" + colors;
}

constexpr auto kAll = std::chrono::steady_clock::duration::max();
constexpr auto kOne = std::chrono::steady_clock::duration::zero();  // one file a step

class PaletteLibraryStepsTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  TPaletteLibrary FLib{FDir.Dir(), nullptr};

  std::string Own(const std::string& name) const { return FDir / ("palettes/" + name); }
  std::string Other(const std::string& name) const { return FDir / ("other/" + name); }
  void UseTwoFolders() {
    FLib.SetPaletteFolders({{FDir / "palettes/", "Own"}, {FDir / "other/", "Other"}});
  }
};

// Names that sort naturally, equal shown names in two folders and in one (told apart by
// origin, then by path), and a name first seen alone that gains a twin later on.
TEST_F(PaletteLibraryStepsTest, TheChooserOrderIsTheSameBeforeTheLoadEnds) {
  UseTwoFolders();
  WriteFile(Own("a.gpl"), PaletteFile("Small 10"));
  WriteFile(Own("b.gpl"), PaletteFile("small 9"));
  WriteFile(Own("c.gpl"), PaletteFile("Blues"));
  WriteFile(Own("d.gpl"), PaletteFile("Zebra"));
  WriteFile(Own("e.gpl"), PaletteFile("Blues !"));
  WriteFile(Own("f.gpl"), PaletteFile("", "1 2 3 x\n"));  // shown by its file name
  WriteFile(Other("c.gpl"), PaletteFile("BLUES"));
  WriteFile(Other("g.gpl"), PaletteFile("Zebra"));
  WriteFile(Other("h.gpl"), PaletteFile("Zebra"));
  WriteFile(Other("i.gpl"), PaletteFile("Small 1"));

  TPaletteLibrary whole(FDir.Dir(), nullptr);
  whole.SetPaletteFolders(FLib.PaletteFolders());
  ASSERT_TRUE(whole.LoadPalettes().empty());
  const TTexts final = Texts(whole.List());
  ASSERT_EQ(final.size(), 12u);

  FLib.BeginLoad();
  TTexts chooser = Texts(FLib.List());  // a chooser that follows the changes
  ASSERT_EQ(chooser, (TTexts{"Favourites", "History"}));
  std::size_t steps = 0;
  std::size_t moves = 0;
  bool done = false;
  while (!done) {
    done = FLib.LoadSome(kOne);
    ++steps;
    EXPECT_EQ(FLib.FilesRead(), steps);
    EXPECT_EQ(FLib.FilesFound(), 10u);
    for (const TChooserChange& change : FLib.TakeChooserChanges()) {
      if (change.Kind == TChooserChange::ccRemove) {
        chooser.erase(chooser.begin() + change.Index);
        ++moves;
      } else
        chooser.insert(chooser.begin() + change.Index, change.Text);
    }
    const TTexts now = Texts(FLib.List());
    EXPECT_EQ(chooser, now) << "after step " << steps;
    // The entries present stand in the order they will have at the end.
    std::vector<std::size_t> places;
    for (const std::string& text : now) {
      const auto at = std::find(final.begin(), final.end(), text);
      if (at == final.end()) continue;  // a text that changes once its twin arrives
      places.push_back(static_cast<std::size_t>(at - final.begin()));
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "after step " << steps;
  }
  EXPECT_EQ(steps, 10u);
  EXPECT_GE(moves, 3u);  // each twin's arrival moved the ones there
  EXPECT_EQ(Texts(FLib.List()), final);
  EXPECT_FALSE(FLib.Loading());
  EXPECT_TRUE(FLib.TakeLoadErrors().empty());
}

TEST_F(PaletteLibraryStepsTest, ColorsAreReadWhenAskedForAsTheFileIsThenAndKept) {
  WriteFile(Own("sea.gpl"), PaletteFile("Sea", "0 0 128 Navy\n"));
  FLib.BeginLoad();
  ASSERT_TRUE(FLib.LoadSome(kAll));
  TGIMPPalette& sea = FLib.List().Palette(2);
  EXPECT_EQ(FLib.List().Text(2), "Sea");
  EXPECT_FALSE(FLib.ColorsRead(sea));
  EXPECT_EQ(sea.Count(), 0);
  EXPECT_TRUE(FLib.ColorsRead(*FLib.Favourites().Palette()));

  // Changed (replaced) between the header read and the first show: read afresh.
  const std::string temp = Own("sea.gpl.tmp");
  WriteFile(temp, PaletteFile("Sea", "0 0 128 Navy\n0 128 0 Green\nColumns: 2\n"));
  std::filesystem::rename(PathOf(temp), PathOf(Own("sea.gpl")));
  std::vector<TLoadError> errors;
  ASSERT_TRUE(FLib.ReadColors(sea, errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(sea.Count(), 2);
  EXPECT_EQ(sea.Item(1).Name, "Green");
  EXPECT_TRUE(FLib.ColorsRead(sea));
  EXPECT_EQ(&FLib.List().Palette(2), &sea);  // the same entry, filled in

  // Kept: a later change is the folder watch's to take in, not the next show's.
  WriteFile(Own("sea.gpl"), PaletteFile("Sea"));
  ASSERT_TRUE(FLib.ReadColors(sea, errors));
  EXPECT_EQ(sea.Count(), 2);
}

TEST_F(PaletteLibraryStepsTest, AFileUnreadableAtItsFirstShowIsReportedOnceAndShowsEmpty) {
  WriteFile(Own("sea.gpl"), PaletteFile("Sea", "0 0 128 Navy\n"));
  FLib.BeginLoad();
  ASSERT_TRUE(FLib.LoadSome(kAll));
  WriteFile(Own("sea.gpl"), "not a palette any more\n");
  TGIMPPalette& sea = FLib.List().Palette(2);
  std::vector<TLoadError> errors;
  EXPECT_FALSE(FLib.ReadColors(sea, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, Own("sea.gpl"));
  EXPECT_EQ(sea.Count(), 0);
  EXPECT_EQ(FLib.List().Text(2), "Sea");
  errors.clear();
  EXPECT_TRUE(FLib.ReadColors(sea, errors));  // once
  EXPECT_TRUE(errors.empty());
}

TEST_F(PaletteLibraryStepsTest, AReloadKeepsTheColorsOfUnchangedFilesOnly) {
  WriteFile(Own("sea.gpl"), PaletteFile("Sea", "0 0 128 Navy\n"));
  WriteFile(Own("sky.gpl"), PaletteFile("Sky", "0 0 255 Blue\n"));
  FLib.BeginLoad();
  ASSERT_TRUE(FLib.LoadSome(kAll));
  std::vector<TLoadError> errors;
  ASSERT_TRUE(FLib.ReadColors(FLib.List().Palette(2), errors));
  ASSERT_TRUE(FLib.ReadColors(FLib.List().Palette(3), errors));
  const TGIMPPalette* sea = &FLib.List().Palette(2);
  const std::string temp = Own("sky.gpl.tmp");
  WriteFile(temp, PaletteFile("Sky", "1 1 255 Blue\n2 2 255 Bluer\n"));
  std::filesystem::rename(PathOf(temp), PathOf(Own("sky.gpl")));

  EXPECT_TRUE(FLib.ReloadPaletteFiles().empty());
  ASSERT_EQ(Texts(FLib.List()), (TTexts{"Favourites", "History", "Sea", "Sky"}));
  EXPECT_EQ(&FLib.List().Palette(2), sea);
  EXPECT_TRUE(FLib.ColorsRead(*sea));
  EXPECT_EQ(sea->Count(), 1);
  TGIMPPalette& sky = FLib.List().Palette(3);
  EXPECT_FALSE(FLib.ColorsRead(sky));
  ASSERT_TRUE(FLib.ReadColors(sky, errors));
  EXPECT_EQ(sky.Count(), 2);
}

// A reload in steps leaves the entries as they are until every header is read, and a
// palette's colors can be read meanwhile; the step that completes it replaces them all.
TEST_F(PaletteLibraryStepsTest, AReloadInStepsReplacesTheEntriesOnlyOnceComplete) {
  WriteFile(Own("a.gpl"), PaletteFile("Ant", "1 2 3 x\n"));
  WriteFile(Own("b.gpl"), PaletteFile("Bee"));
  FLib.BeginLoad();
  ASSERT_TRUE(FLib.LoadSome(kAll));
  EXPECT_TRUE(FLib.TakeLoadErrors().empty());
  TGIMPPalette* ant = &FLib.List().Palette(2);
  WriteFile(Own("c.gpl"), PaletteFile("Cat"));
  WriteFile(Own("d.gpl"), "noise\n");
  std::filesystem::remove(PathOf(Own("b.gpl")));

  FLib.BeginReload();
  int steps = 0;
  std::vector<TLoadError> errors;
  while (!FLib.LoadSome(kOne)) {
    ASSERT_TRUE(FLib.Reloading());
    EXPECT_EQ(Texts(FLib.List()), (TTexts{"Favourites", "History", "Ant", "Bee"}));
    if (++steps == 1) {
      EXPECT_TRUE(FLib.ReadColors(*ant, errors));
    }
  }
  EXPECT_GE(steps, 2);
  EXPECT_FALSE(FLib.Reloading());
  EXPECT_EQ(Texts(FLib.List()), (TTexts{"Favourites", "History", "Ant", "Cat"}));
  EXPECT_EQ(&FLib.List().Palette(2), ant);  // read meanwhile and unchanged: kept
  EXPECT_EQ(ant->Count(), 1);
  EXPECT_TRUE(FLib.TakeChooserChanges().empty());
  errors = FLib.TakeLoadErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, Own("d.gpl"));

  // Begun again before it completes, a reload starts over; a load under way simply stops.
  FLib.BeginLoad();
  ASSERT_FALSE(FLib.LoadSome(kOne));
  FLib.BeginReload();
  ASSERT_FALSE(FLib.LoadSome(kOne));
  std::filesystem::remove(PathOf(Own("d.gpl")));
  FLib.BeginReload();
  while (!FLib.LoadSome(kOne)) {
  }
  EXPECT_EQ(Texts(FLib.List()), (TTexts{"Favourites", "History", "Ant", "Cat"}));
  EXPECT_TRUE(FLib.TakeLoadErrors().empty());
}

// The load's problems are handed over once, with the steps, and not again.
TEST_F(PaletteLibraryStepsTest, LoadErrorsComeOnceWithTheFileThatHasThem) {
  WriteFile(Own("a.gpl"), PaletteFile("A"));
  WriteFile(Own("b.gpl"), "noise\n");
  WriteFile(Own("c.gpl"), PaletteFile("C"));
  FLib.BeginLoad();
  std::vector<TLoadError> errors;
  while (!FLib.LoadSome(kOne)) {
    for (TLoadError& e : FLib.TakeLoadErrors()) errors.push_back(e);
  }
  for (TLoadError& e : FLib.TakeLoadErrors()) errors.push_back(e);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, Own("b.gpl"));
  EXPECT_EQ(Texts(FLib.List()), (TTexts{"Favourites", "History", "A", "C"}));
  EXPECT_TRUE(FLib.TakeLoadErrors().empty());
}

}  // namespace
}  // namespace hueglass
