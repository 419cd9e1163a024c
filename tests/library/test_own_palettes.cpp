// Palettes of one's own: names made into file names of their folder, and making, copying,
// renaming, deleting, undo, and following another copy's changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FavouritesFixture.h"
#include "library/OwnPalettes.h"
#include "library/PaletteLibrary.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace test;

TEST(OwnPaletteFileName, IsAlwaysOneFileOfTheFolder) {
  const struct {
    const char* Name;
    const char* Want;
  } rows[] = {
      {"Blues", "Blues.gpl"},
      {"  Sea & Sky  ", "Sea & Sky.gpl"},
      {"a/b\\c", "a_b_c.gpl"},
      {"../../etc/passwd", "___.._etc_passwd.gpl"},
      {"..", "__.gpl"},
      {".hidden", "_hidden.gpl"},
      {"", "Palette.gpl"},
      {"   ", "Palette.gpl"},
      {"tab\there\nnew\x7f", "tab_here_new_.gpl"},
      {"what?*:<>|\"", "what_______.gpl"},
      {"dots...", "dots.gpl"},
      {"CON", "_CON.gpl"},
      {"nul.txt", "_nul.txt.gpl"},
      {"Com1", "_Com1.gpl"},
      {"LPT9", "_LPT9.gpl"},
      {"COM10", "COM10.gpl"},
      {"Console", "Console.gpl"},
      {"Café", "Café.gpl"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(OwnPaletteFileName(row.Name), row.Want);
  }
  // A long name is cut at a character's end: "é" is two bytes.
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "é";
  const std::string cut = OwnPaletteFileName(longName);
  EXPECT_LE(cut.size(), 124u);
  EXPECT_EQ(cut.substr(cut.size() - 4), ".gpl");
  EXPECT_EQ((cut.size() - 4) % 2, 0u);
}

class OwnPalettesTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  std::string FFolder = FDir / "palettes/";
  TOwnPalettes FOwn;
  std::vector<std::unique_ptr<TGIMPPalette>> FPalettes;  // as the chooser list holds them

  void SetUp() override { FOwn.SetFolder(FFolder); }
  TGIMPPalette* Create(const std::string& name, const TGIMPPalette* from = nullptr) {
    std::unique_ptr<TGIMPPalette> p;
    EXPECT_EQ(FOwn.Create(name, from, p).Kind, TSaveKind::skSaved);
    FPalettes.push_back(std::move(p));
    return FPalettes.back().get();
  }
  std::set<std::string> Files() { return FilesIn(FFolder); }
};

TEST_F(OwnPalettesTest, CreateCopyRenameDeleteAndUndo) {
  TGIMPPalette* made = Create("Blues");
  EXPECT_EQ(Files(), (std::set<std::string>{"Blues.gpl", "Blues.gpl.lock"}));
  EXPECT_EQ(made->Name, "Blues");
  // A second of the same name gets a number; a name that is no file name is made one.
  EXPECT_EQ(Create("Blues")->Name, "Blues 2");
  TGIMPPalette source;
  source.Columns = 4;
  source.AddNamedColor(0x0000FF, "Red");
  source.AddNamedColor(0x00FF00, "Green");
  TGIMPPalette* copy = Create("../out/side", &source);
  EXPECT_TRUE(fs::exists(FFolder + "___out_side.gpl"));
  EXPECT_FALSE(fs::exists(FDir / "out"));
  EXPECT_EQ(NamesIn(FFolder + "___out_side.gpl"), (TNames{"Red", "Green"}));
  EXPECT_EQ(copy->Columns, 4);
  EXPECT_EQ(source.Count(), 2);  // the copy is its own

  // Item() is in the chooser's order.
  ASSERT_EQ(FOwn.Count(), 3);
  EXPECT_EQ(FOwn.Item(0).Palette()->Name, "../out/side");
  EXPECT_EQ(FOwn.Item(1).Palette(), made);

  // Entries: add, remove, rename, each undone, each saved.
  TFavourites& kept = *FOwn.Find(copy);
  kept.Add(0xFF0000, "Blue");
  kept.Remove(0);
  ASSERT_TRUE(kept.Rename(0, "Lime"));
  ASSERT_EQ(kept.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(NamesIn(kept.Path()), (TNames{"Lime", "Blue"}));
  EXPECT_EQ(kept.Undo().Kind, TRestoration::rkRenamed);
  EXPECT_EQ(kept.Undo().Kind, TRestoration::rkRestored);
  ASSERT_EQ(kept.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(NamesIn(kept.Path()), (TNames{"Red", "Green", "Blue"}));

  // Renaming writes the new file before the old one goes.
  ASSERT_EQ(FOwn.Rename(kept, "Greens").Kind, TSaveKind::skSaved);
  EXPECT_EQ(copy->Name, "Greens");
  EXPECT_FALSE(fs::exists(FFolder + "___out_side.gpl"));
  EXPECT_EQ(NamesIn(FFolder + "Greens.gpl"), (TNames{"Red", "Green", "Blue"}));
  EXPECT_EQ(FOwn.Item(2).Palette(), copy);  // "Blues", "Blues 2", "Greens"
  // To a name taken by another: numbered.
  ASSERT_EQ(FOwn.Rename(kept, "Blues").Kind, TSaveKind::skSaved);
  EXPECT_EQ(copy->Name, "Blues 3");

  // Deleting hands the file to the trash; a trash that refuses leaves everything as it is.
  std::string trashed;
  EXPECT_FALSE(FOwn.Delete(kept, [](const std::string&) { return false; }));
  EXPECT_EQ(FOwn.Count(), 3);
  EXPECT_TRUE(FOwn.Delete(kept, [&](const std::string& path) {
    trashed = path;
    return fs::remove(path);
  }));
  EXPECT_EQ(trashed, FFolder + "Blues 3.gpl");
  EXPECT_EQ(FOwn.Count(), 2);
  EXPECT_EQ(FOwn.Find(copy), nullptr);
  EXPECT_EQ(Files(), (std::set<std::string>{"Blues.gpl", "Blues.gpl.lock", "Blues 2.gpl",
                                            "Blues 2.gpl.lock"}));
}

// Another copy's new palette, its change and its deletion reach this one.
TEST_F(OwnPalettesTest, FollowsAnotherCopy) {
  TGIMPPalette* mine = Create("Mine");
  TOwnPalettes other;
  other.SetFolder(FFolder);
  std::vector<TLoadError> errors;
  auto theirs = other.Load(errors);
  ASSERT_EQ(theirs.size(), 1u);
  std::unique_ptr<TGIMPPalette> made;
  other.Create("Theirs", nullptr, made);
  other.Item(0).Add(0x123456, "Ink");  // "Mine"
  ASSERT_EQ(other.Item(0).Save().Kind, TSaveKind::skSaved);

  std::vector<std::unique_ptr<TGIMPPalette>> added;
  std::vector<const TGIMPPalette*> removed;
  EXPECT_TRUE(FOwn.Follow(added, removed, errors));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->Name, "Theirs");
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(mine->Count(), 1);

  fs::remove(FFolder + "Theirs.gpl");
  const auto held = std::move(added);  // the chooser list would own it
  added.clear();
  EXPECT_TRUE(FOwn.Follow(added, removed, errors));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(FOwn.Count(), 1);
  EXPECT_TRUE(errors.empty());
}

// In the library: Favourites, History, then the palettes of one's own, whose folder is
// not listed again among the palette folders.
TEST(OwnPalettesInLibrary, FollowFavouritesAndHistory) {
  TTempDir dir;
  const std::string own = dir / "data/palettes/";
  fs::create_directories(own);
  fs::create_directories(dir / "exe/palettes");
  WriteFile(own + "zed.gpl", "GIMP Palette\nName: Zed\n#\n1 2 3 x\n");
  WriteFile(dir / "exe/palettes/a.gpl", "GIMP Palette\nName: Alpha\n#\n1 2 3 x\n");
  TPaletteLibrary library(dir / "exe/", nullptr);
  library.Favourites().SetPath(dir / "data/Favourites.gpl");
  library.History().SetPath(dir / "data/History.gpl");
  library.OwnPalettes().SetFolder(own);
  library.SetPaletteFolders({{dir / "exe/palettes/", ""}, {own, "Hueglass"}});
  EXPECT_TRUE(library.LoadPalettes().empty());
  const auto texts = [&] {
    std::vector<std::string> t;
    for (int i = 0; i < library.List().Count(); ++i) t.push_back(library.List().Text(i));
    return t;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"Favourites", "History", "Zed", "Alpha"}));
  TGIMPPalette* made = nullptr;
  ASSERT_EQ(library.CreateOwnPalette("Ant", &library.List().Palette(3), made).Kind,
            TSaveKind::skSaved);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Favourites", "History", "Ant", "Zed", "Alpha"}));
  EXPECT_EQ(library.KeptOf(made), library.OwnPalettes().Find(made));
  EXPECT_EQ(library.PalettePath(made), own + "Ant.gpl");
  library.ReloadPaletteFiles();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Favourites", "History", "Ant", "Zed", "Alpha"}));
  ASSERT_EQ(library.RenameOwnPalette(*library.KeptOf(made), "Zulu").Kind, TSaveKind::skSaved);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Favourites", "History", "Zed", "Zulu", "Alpha"}));
  EXPECT_TRUE(library.DeleteOwnPalette(*library.KeptOf(made),
                                       [](const std::string& p) { return fs::remove(p); }));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Favourites", "History", "Zed", "Alpha"}));
}

}  // namespace
}  // namespace hueglass
