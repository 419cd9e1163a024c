// Loading the palette library from an executable directory, and saving Favourites.
#include "library/PaletteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/FileTricks.h"
#ifndef _WIN32
#include "support/OrdinaryUser.h"
#endif
#include "support/TempDir.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

using TTexts = std::vector<std::string>;

// Collects the chooser text of every row in list order, so a whole list can be checked with one
// EXPECT_EQ. An empty list gives an empty vector.
TTexts Texts(const TPaletteList& list) {
  TTexts texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

// Translation callback for the tests: only the id "Favourites" becomes "Favoriten" and every other
// id comes back unchanged. That is why the expected lists show "History" in English while row 0
// reads "Favoriten".
std::string Translate(const std::string& id) { return id == "Favourites" ? "Favoriten" : id; }

// Builds GIMP palette text from the header line, the caller's name line, the "#" separator and
// then the color lines. The name line must carry its own newline, or be empty for a file with no
// Name: line. For example, PaletteFile("Name: X\n") gives "GIMP Palette\nName: X\n#\n".
std::string PaletteFile(const std::string& nameLine, const std::string& colors = "") {
  return "GIMP Palette\n" + nameLine + "#\n" + colors;
}

// Turns a failure of the support helper into a fatal assertion that names the path. A test then
// never goes on believing a file is unreadable when it is not.
void MakeUnreadable(const std::string& path) { ASSERT_TRUE(test::MakeUnreadable(path)) << path; }

using test::IsUnreadable;

// Each test gets a fresh temporary directory, used as the executable directory, and a library
// built on it with the Translate callback.
class PaletteLibraryTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  // FLib is declared after FDir, and members are initialised in declaration order, so the
  // directory already exists when the library is constructed from it.
  TPaletteLibrary FLib{FDir.Dir(), Translate};

  // Builds paths under "palettes/" in the executable directory, the folder the library reads by
  // default (see the PalettesDir check further down).
  std::string Palettes(const std::string& name) const { return FDir / ("palettes/" + name); }
  // The const overload lets read-only helpers such as ExpectFavouritesFirst reach the list. The
  // non-const one gives tests a palette they can change.
  const TPaletteList& List() const { return FLib.List(); }
  TPaletteList& List() { return FLib.List(); }
  // Every listed file must have loaded: no error is expected.
  void LoadCleanly() {
    // Every returned error becomes a separate non-fatal failure carrying its message, so all of
    // them show at once rather than only the first.
    const std::vector<TLoadError> errors = FLib.LoadPalettes();
    for (const TLoadError& e : errors) ADD_FAILURE() << e.Message;
    ExpectFavouritesFirst();
  }
  void ExpectFavouritesFirst() const {
    // These two are ASSERTs so that the pointer comparison and Text(0) below never run on an empty
    // list or a null Favourites palette.
    ASSERT_GT(List().Count(), 0);
    ASSERT_NE(FLib.Favourites().Palette(), nullptr);
    // Compares addresses: row 0 must be the very object Favourites holds, not an equal copy.
    EXPECT_EQ(&List().Palette(0), FLib.Favourites().Palette());
    EXPECT_EQ(List().Text(0), "Favoriten");
  }
};

TEST_F(PaletteLibraryTest, OnePaletteShowsUnderItsNameAfterFavourites) {
  // One palette with a Columns line and one color. It lands at index 2 because Favourites and
  // History always take rows 0 and 1.
  WriteFile(Palettes("ocean.gpl"), PaletteFile("Name: Deep sea\nColumns: 4\n", "0 0 128 Navy\n"));
  LoadCleanly();
  EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "Deep sea"}));
  const TGIMPPalette& ocean = List().Palette(2);
  EXPECT_EQ(ocean.Name, "Deep sea");
  EXPECT_EQ(ocean.Columns, 4);
  EXPECT_EQ(ocean.Count(), 1);
  EXPECT_FALSE(ocean.Modified);
}

// A copy that changed nothing writes nothing: no empty file, no lock file.
TEST_F(PaletteLibraryTest, MissingFavouritesIsAnEmptyPaletteMadeAtTheFirstChange) {
  std::vector<std::string> asked;
  // Records every id the library passes to the callback, so the test can show that exactly the two
  // fixed rows are translated, in this order.
  TPaletteLibrary lib(FDir.Dir(), [&](const std::string& id) {
    asked.push_back(id);
    return Translate(id);
  });
  // A Favourites file that does not exist is not a load error, so the error list stays empty.
  EXPECT_TRUE(lib.LoadPalettes().empty());
  EXPECT_EQ(asked, (std::vector<std::string>{"Favourites", "History"}));
  ASSERT_EQ(Texts(lib.List()), (TTexts{"Favoriten", "History"}));
  const TGIMPPalette& fav = *lib.Favourites().Palette();
  EXPECT_EQ(fav.Name, "Favourites");  // the file's name is not translated
  EXPECT_EQ(fav.Columns, 0);
  EXPECT_EQ(fav.Count(), 0);
  EXPECT_FALSE(fav.Modified);
  // A missing file is not marked Unreadable, unlike the unreadable and non-palette cases in later
  // tests, whose saves are diverted.
  EXPECT_FALSE(lib.Favourites().Unreadable());
  // Nothing changed, so Save writes nothing at all; the next two lines check that neither the file
  // nor its lock file appeared.
  EXPECT_EQ(lib.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_FALSE(fs::exists(FDir / "Favourites.gpl"));
  EXPECT_FALSE(fs::exists(FDir / "Favourites.gpl.lock"));

  // Adding through Favourites, not through the palette itself, is enough to make the later Save
  // due.
  lib.Favourites().Add(0x000001, "One");
  lib.Favourites().Remove(0);  // changed and changed back: the file is made, empty
  const TSaveResult saved = lib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_EQ(saved.Path, FDir / "Favourites.gpl");
  // The written form is the header, the kept Name line, "#", the "# Create By Hueglass" line and
  // "#". There are no color lines because the palette ended empty.
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"),
            "GIMP Palette\nName: Favourites\n#\n# Create By Hueglass\n#\n");
}

TEST_F(PaletteLibraryTest, FavouritesFileKeepsItsNameAndIsSavedOnlyWhenModified) {
  // Colors are written unpadded here ("255 0 0"), so an untouched file shows that an unmodified
  // save left the bytes alone. A real save rewrites them padded to three digits.
  const std::string original = PaletteFile("Name: My colors\n", "255 0 0 Red\n");
  WriteFile(FDir / "Favourites.gpl", original);
  LoadCleanly();
  ASSERT_EQ(Texts(List()), (TTexts{"Favoriten", "History"}));
  TGIMPPalette& fav = *FLib.Favourites().Palette();
  EXPECT_EQ(fav.Name, "My colors");
  EXPECT_EQ(fav.Count(), 1);
  EXPECT_FALSE(fav.Modified);

  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"), original);

  // Changing the palette directly also makes it modified. The value 0xFF0000 is written "000 000
  // 255": the low byte is red and the high byte is blue.
  fav.AddNamedColor(0xFF0000, "Blue");
  const TSaveResult saved = FLib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_EQ(saved.Path, FDir / "Favourites.gpl");
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"),
            "GIMP Palette\nName: My colors\n#\n# Create By Hueglass\n#\n"
            "255 000 000 Red\n000 000 255 Blue\n");
}

TEST_F(PaletteLibraryTest, FileWithoutNameLineIsListedUnderItsFileName) {
  // With no Name: line, the chooser shows the file name without ".gpl".
  WriteFile(Palettes("plain.gpl"), PaletteFile("Columns: 2\n", "1 2 3 One\n"));
  LoadCleanly();
  ASSERT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "plain"}));
  EXPECT_EQ(List().Palette(2).Count(), 1);
  EXPECT_EQ(List().Palette(2).Name, "");  // only the chooser text is the file's name
}

TEST_F(PaletteLibraryTest, DirectoryNamedLikeAPaletteIsListedEmpty) {
  // A directory whose name matches the wildcard is listed as an empty palette and raises no load
  // error.
  fs::create_directories(Palettes("x.gpl"));
  LoadCleanly();
  ASSERT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "x"}));
  EXPECT_EQ(List().Palette(2).Count(), 0);
}

TEST(PaletteLibrary, NoPalettesDirectoryLeavesOnlyFavourites) {
  // Each row prepares a fresh directory in its own way, and none of them may yield a palette. The
  // lambdas capture nothing, so they convert to the plain function pointer.
  struct Row {
    const char* name;
    void (*make)(const TTempDir&);
  } rows[] = {
      {"missing", [](const TTempDir&) {}},
      {"empty", [](const TTempDir& d) { fs::create_directory(d / "palettes"); }},
      {"a file, not a directory", [](const TTempDir& d) { WriteFile(d / "palettes", "x"); }},
      {"no matching names",
       [](const TTempDir& d) {
         // None of these names ends in ".gpl": they only contain it, or carry more after it. Only
         // the whole suffix counts.
         WriteFile(d / "palettes/notes.doc", PaletteFile("Name: Notes\n"));
         WriteFile(d / "palettes/old.gpl.bak", PaletteFile("Name: Old\n"));
         WriteFile(d / "palettes/a.gplx", PaletteFile("Name: X\n"));
         WriteFile(d / "palettes/gpl", PaletteFile("Name: G\n"));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new temporary directory for every row, so no row sees another's files.
    TTempDir dir;
    row.make(dir);
    TPaletteLibrary lib(dir.Dir(), Translate);
    EXPECT_TRUE(lib.LoadPalettes().empty());
    EXPECT_EQ(Texts(lib.List()), (TTexts{"Favoriten", "History"}));
  }
}

TEST_F(PaletteLibraryTest, NamesMatchTheWildcardIgnoringCase) {
  // Each palette is named like its file, so the list stays sorted whatever order the
  // directory lists the files in.
  for (const char* name : {"c.Gpl", "a.gpl", "B.GPL", ".gpl", "zeta.gpl"})
    WriteFile(Palettes(name), PaletteFile(std::string("Name: ") + name + "\n"));
  // Given a Name line equal to its file name, so it would show up in the expected list if ".doc"
  // were matched.
  WriteFile(Palettes("skip.doc"), PaletteFile("Name: skip.doc\n"));
  LoadCleanly();
  // A file named just ".gpl" is listed, and the order a, B, c shows that the sort ignores case.
  EXPECT_EQ(Texts(List()),
            (TTexts{"Favoriten", "History", ".gpl", "a.gpl", "B.GPL", "c.Gpl", "zeta.gpl"}));
}

TEST_F(PaletteLibraryTest, AnUnreadablePaletteFileIsLeftOutAndReported) {
  WriteFile(FDir / "Favourites.gpl", PaletteFile("Name: Mine\n", "9 9 9 Nine\n"));
  MakeUnreadable(Palettes("a-fifo.gpl"));  // sorts before Favoriten
  WriteFile(Palettes("good.gpl"), PaletteFile("Name: Good\n", "1 2 3 One\n"));
  MakeUnreadable(Palettes("z-fifo.gpl"));

  // Errors are expected here, so the list is checked by hand instead of through LoadCleanly.
  const std::vector<TLoadError> errors = FLib.LoadPalettes();
  ExpectFavouritesFirst();
  EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "Good"}));
  EXPECT_EQ(FLib.Favourites().Palette()->Name, "Mine");
  EXPECT_EQ(List().Palette(2).Count(), 1);

  // The test does not fix the order of the errors, so the paths are sorted before they are
  // compared.
  ASSERT_EQ(errors.size(), 2u);
  std::vector<std::string> paths{errors[0].Path, errors[1].Path};
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{Palettes("a-fifo.gpl"), Palettes("z-fifo.gpl")}));
  for (const TLoadError& e : errors) {
    SCOPED_TRACE(e.Message);
    EXPECT_NE(e.Message.find(e.Path), std::string::npos);  // names the path
    EXPECT_GT(e.Message.size(), e.Path.size());            // and a reason
  }
  // Errors among the palette files never mark Favourites as unreadable.
  EXPECT_FALSE(FLib.Favourites().Unreadable());
}

TEST_F(PaletteLibraryTest, APaletteNamedLikeFavouritesKeepsItsPlaceAndIsNeverSavedAsFavourites) {
  const std::string favourites = PaletteFile("Name: Mine\n", "009 009 009 Nine\n");
  WriteFile(FDir / "Favourites.gpl", favourites);
  // This display name differs from the translated Favourites text only in case. Favourites is
  // still found by object, not by name.
  WriteFile(Palettes("a.gpl"), PaletteFile("Name: FAVORITEN\n", "1 2 3 Impostor\n"));
  LoadCleanly();

  ASSERT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "FAVORITEN"}));
  EXPECT_EQ(FLib.Favourites().Palette()->Name, "Mine");
  TGIMPPalette& other = List().Palette(2);
  EXPECT_EQ(other.Name, "FAVORITEN");
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other.Item(0).Name, "Impostor");

  other.AddNamedColor(0x00FF00, "Green");  // a change to the other palette is not saved
  // Save looks only at the Favourites palette, so this change to another palette leaves it not
  // modified.
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"), favourites);

  FLib.Favourites().Palette()->AddNamedColor(0xFF0000, "Blue");
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"),
            "GIMP Palette\nName: Mine\n#\n# Create By Hueglass\n#\n"
            "009 009 009 Nine\n000 000 255 Blue\n");
}

TEST_F(PaletteLibraryTest, EachFileLoadsIntoItsOwnPaletteWhateverEarlierRenames) {
  // a.gpl is shown as "B.GPL", the name of a file that may come after it.
  WriteFile(Palettes("a.gpl"), PaletteFile("Name: B.GPL\n", "1 1 1 FromA\n"));
  WriteFile(Palettes("b.gpl"), PaletteFile("Name: Bee\n", "2 2 2 FromB\n"));
  // c.gpl takes the name of an earlier file, and a.gpl takes a name like b's file. Each file's
  // colors must still land in its own palette.
  WriteFile(Palettes("c.gpl"), PaletteFile("Name: a.gpl\n", "3 3 3 FromC\n"));
  LoadCleanly();
  ASSERT_EQ(List().Count(), 5);
  struct Row {
    const char* text;
    const char* color;
  } rows[] = {{"B.GPL", "FromA"}, {"Bee", "FromB"}, {"a.gpl", "FromC"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Looks a row up by its chooser text. Requiring an index above 0 rules out both "not found"
    // and the Favourites row.
    const int i = List().IndexOf(row.text);
    ASSERT_GT(i, 0);
    const TGIMPPalette& p = List().Palette(i);
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p.Item(0).Name, row.color);
  }
}

TEST_F(PaletteLibraryTest, AnUnreadableFavouritesFileIsNeverWrittenOver) {
  // Favourites exists but cannot be read, while a palette file beside it loads normally.
  MakeUnreadable(FDir / "Favourites.gpl");
  WriteFile(Palettes("ocean.gpl"), PaletteFile("Name: Deep sea\n"));

  const std::vector<TLoadError> errors = FLib.LoadPalettes();
  ExpectFavouritesFirst();
  EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "Deep sea"}));  // the rest still loads
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, FDir / "Favourites.gpl");
  EXPECT_NE(errors[0].Message.find("Favourites.gpl"), std::string::npos);
  // Unlike a missing file, this marks Favourites Unreadable, which decides where the later saves
  // go.
  EXPECT_TRUE(FLib.Favourites().Unreadable());
  TGIMPPalette& fav = *FLib.Favourites().Palette();
  EXPECT_EQ(fav.Count(), 0);
  EXPECT_FALSE(fav.Modified);  // nothing to save until the user adds a color

  // Not modified, so nothing is written: neither over the unreadable file nor a ".new" beside it.
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_TRUE(IsUnreadable(FDir / "Favourites.gpl"));
  EXPECT_FALSE(fs::exists(FDir / "Favourites.gpl.new"));

  fav.AddNamedColor(0x00FFFF, "Kept");
  const TSaveResult saved = FLib.Favourites().Save();
  // A modified save is diverted to "Favourites.gpl.new" and the unreadable original is left as it
  // was.
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Path, FDir / "Favourites.gpl.new");
  // The Name line is "Favourites" because the original's name could not be read. 0x00FFFF is
  // written as "255 255 000".
  EXPECT_EQ(ReadFile(saved.Path),
            "GIMP Palette\nName: Favourites\n#\n# Create By Hueglass\n#\n255 255 000 Kept\n");
  EXPECT_TRUE(IsUnreadable(FDir / "Favourites.gpl"));

  // Saved again in the same run (the session ends, then the program): the same file.
  fav.AddNamedColor(0x0000FF, "Later");
  // A second save in the same run reuses the diverted path instead of picking a new number.
  const TSaveResult again = FLib.Favourites().Save();
  EXPECT_EQ(again.Path, saved.Path);
  EXPECT_NE(ReadFile(again.Path).find("Later\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(FDir / "Favourites.gpl.new.2"));
}

TEST_F(PaletteLibraryTest, LaterRunsDoNotWriteOverFavouritesDivertedEarlier) {
  MakeUnreadable(FDir / "Favourites.gpl");
  std::vector<std::string> written;
  // Each pass builds a new library, as a fresh start of the program would. The ".new" files of
  // earlier passes are then taken, so the next free name gets a higher number: ".new.2", then
  // ".new.3".
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    TPaletteLibrary lib(FDir.Dir(), Translate);
    EXPECT_EQ(lib.LoadPalettes().size(), 1u);
    lib.Favourites().Palette()->AddNamedColor(run, "Run " + std::to_string(run));
    const TSaveResult saved = lib.Favourites().Save();
    EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
    written.push_back(saved.Path);
  }
  EXPECT_EQ(written,
            (std::vector<std::string>{FDir / "Favourites.gpl.new", FDir / "Favourites.gpl.new.2",
                                      FDir / "Favourites.gpl.new.3"}));
  // Each diverted file still holds its own pass's color, so no pass wrote over an earlier one.
  for (int run = 1; run <= 3; ++run)
    EXPECT_NE(ReadFile(written[run - 1]).find("Run " + std::to_string(run) + "\n"),
              std::string::npos);
  EXPECT_TRUE(IsUnreadable(FDir / "Favourites.gpl"));
}

TEST_F(PaletteLibraryTest, FavouritesDirectoryCountsAsMissingAndTheSaveGoesBesideIt) {
  // A directory sits where the Favourites file should be.
  fs::create_directory(FDir / "Favourites.gpl");
  LoadCleanly();
  // The directory counts as missing, not unreadable, so loading reports nothing.
  EXPECT_FALSE(FLib.Favourites().Unreadable());
  FLib.Favourites().Add(0x000001, "One");
  const TSaveResult saved = FLib.Favourites().Save();
  // This time the write itself fails, with is_a_directory, so the cause is dcWriteFailed and not
  // dcUnreadable.
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Cause, TDivertCause::dcWriteFailed);
  EXPECT_EQ(saved.Problem, std::errc::is_a_directory);
  EXPECT_NE(saved.ProblemMessage.find(FDir / "Favourites.gpl"), std::string::npos);
  EXPECT_EQ(saved.Path, FDir / "Favourites.gpl.new");
  // 0x000001 is written as "001 000 000", because the low byte is red.
  EXPECT_EQ(ReadFile(saved.Path),
            "GIMP Palette\nName: Favourites\n#\n# Create By Hueglass\n#\n001 000 000 One\n");
  EXPECT_TRUE(fs::is_directory(FDir / "Favourites.gpl"));

  // Once the way is clear, saving goes to Favourites.gpl again.
  fs::remove(FDir / "Favourites.gpl");
  // With the directory gone, the same library object saves to the main path again: the diversion
  // does not stick. 0x0000FF is written as "255 000 000".
  FLib.Favourites().Palette()->AddNamedColor(0x0000FF, "Red");
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skSaved);
  EXPECT_NE(ReadFile(FDir / "Favourites.gpl").find("255 000 000 Red\n"), std::string::npos);
}

// Root included: the missing write bit is the user's word, whatever a rename could do.
TEST_F(PaletteLibraryTest, AFavouritesFileWithoutTheWriteBitIsNeverReplaced) {
  const std::string original = PaletteFile("Name: Mine\n", "1 2 3 One\n");
  WriteFile(FDir / "Favourites.gpl", original);
  // Leaves only read bits for owner and group, so the file is write-protected.
  fs::permissions(FDir / "Favourites.gpl", fs::perms::owner_read | fs::perms::group_read);
  LoadCleanly();
  FLib.Favourites().Palette()->AddNamedColor(0x00FF00, "Green");
  const TSaveResult saved = FLib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Cause, TDivertCause::dcWriteFailed);
  // The refusal comes from the missing write bit itself (peWriteProtected), and the file is not
  // replaced, as the next line checks.
  EXPECT_EQ(saved.Problem, TPaletteErrc::peWriteProtected);
  EXPECT_EQ(saved.Path, FDir / "Favourites.gpl.new");
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"), original);
  EXPECT_EQ(ReadFile(saved.Path),
            "GIMP Palette\nName: Mine\n#\n# Create By Hueglass\n#\n001 002 003 One\n"
            "000 255 000 Green\n");
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skNotModified);  // nothing new since
}

// A folder's permission bits: nothing of the kind stops a save on Windows.
#ifndef _WIN32
TEST_F(PaletteLibraryTest, AFolderWithoutWritePermissionFailsTheSaveLoudly) {
  LoadCleanly();
  test::TOrdinaryUser user({FDir.Path()});
  // Takes the write bit off the folder, so no new file can be made in it, the ".new" fallback
  // included.
  fs::permissions(FDir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  FLib.Favourites().Palette()->AddNamedColor(0x00FF00, "Green");
  const TSaveResult failed = FLib.Favourites().Save();
  // Both the main write and the fallback fail with permission_denied, so the kind is skFailed, and
  // Path names the ".new" that was tried.
  EXPECT_EQ(failed.Kind, TSaveKind::skFailed);
  EXPECT_EQ(failed.Problem, std::errc::permission_denied);
  EXPECT_EQ(failed.WriteProblem, std::errc::permission_denied);
  EXPECT_EQ(failed.Path, FDir / "Favourites.gpl.new");
  fs::permissions(FDir.Path(), fs::perms::owner_all);
  EXPECT_EQ(FLib.Favourites().Save().Kind, TSaveKind::skSaved);  // still due, and now it works
}
#endif

TEST_F(PaletteLibraryTest, FilesThatAreNotPalettesAreReportedAndFavouritesKept) {
  // The same non-palette bytes go both to Favourites and to a file in the palette folder.
  const std::string noise = ReadFile(HUEGLASS_TEST_DATA "/random-bytes.gpl");
  WriteFile(FDir / "Favourites.gpl", noise);
  WriteFile(Palettes("noise.gpl"), noise);
  WriteFile(Palettes("good.gpl"), PaletteFile("Name: Good\n", "1 2 3 One\n"));

  const std::vector<TLoadError> errors = FLib.LoadPalettes();
  ExpectFavouritesFirst();
  EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "Good"}));
  ASSERT_EQ(errors.size(), 2u);
  for (const TLoadError& e : errors) {
    SCOPED_TRACE(e.Path);
    // Each of the two errors carries peNotAPalette and names its path.
    EXPECT_EQ(e.Code, TPaletteErrc::peNotAPalette);
    EXPECT_NE(e.Message.find(e.Path), std::string::npos);
  }
  // Content that is not a palette marks Favourites Unreadable, so the save below is diverted with
  // cause dcUnreadable.
  EXPECT_TRUE(FLib.Favourites().Unreadable());
  EXPECT_EQ(FLib.Favourites().Palette()->Count(), 0);

  FLib.Favourites().Palette()->AddNamedColor(0x00FF00, "Green");
  const TSaveResult saved = FLib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Cause, TDivertCause::dcUnreadable);
  EXPECT_EQ(saved.Problem, TPaletteErrc::peNotAPalette);
  // The unreadable original keeps its bytes.
  EXPECT_EQ(ReadFile(FDir / "Favourites.gpl"), noise);
}

TEST(PaletteLibrary, FavouritesElsewhereStartFromTheSeedAndAreMadeWhenFirstNeeded) {
  TTempDir exe, home;
  // The seed lies in the executable directory. The data path below sits in folders that do not
  // exist yet.
  const std::string seed = exe / "Favourites.gpl";
  const std::string original = PaletteFile("Name: Shipped\n", "1 2 3 One\n");
  WriteFile(seed, original);
  const std::string path = home / "data/hueglass/Favourites.gpl";

  TPaletteLibrary lib(exe.Dir(), Translate);
  // With a seed given, loading reads the seed while the data file is missing. Path() still reports
  // the data file.
  lib.Favourites().SetPath(path, seed);
  EXPECT_EQ(lib.Favourites().Path(), path);
  EXPECT_TRUE(lib.LoadPalettes().empty());
  ASSERT_EQ(lib.Favourites().Palette()->Count(), 1);
  EXPECT_EQ(lib.Favourites().Palette()->Name, "Shipped");
  EXPECT_EQ(lib.Favourites().Save().Kind, TSaveKind::skNotModified);  // nothing to make yet
  // Not even the data folders are made before the first change.
  EXPECT_FALSE(fs::exists(home / "data"));

  lib.Favourites().Palette()->AddNamedColor(0x00FF00, "Green");
  const TSaveResult saved = lib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_EQ(saved.Path, path);
  EXPECT_EQ(ReadFile(path),
            "GIMP Palette\nName: Shipped\n#\n# Create By Hueglass\n#\n"
            "001 002 003 One\n000 255 000 Green\n");
  // Saving goes to the data file only; the seed keeps its bytes.
  EXPECT_EQ(ReadFile(seed), original);

  // The next start reads the file in the data folder, not the seed.
  TPaletteLibrary next(exe.Dir(), Translate);
  next.Favourites().SetPath(path, seed);
  EXPECT_TRUE(next.LoadPalettes().empty());
  // Two colors: the seed's one plus the saved Green, read from the data file.
  EXPECT_EQ(next.Favourites().Palette()->Count(), 2);

  // Without a seed, Favourites starts empty and is made at the first change.
  TPaletteLibrary bare(exe.Dir(), Translate);
  // No seed is given, so Favourites starts empty.
  bare.Favourites().SetPath(home / "other/Favourites.gpl");
  EXPECT_TRUE(bare.LoadPalettes().empty());
  EXPECT_EQ(bare.Favourites().Palette()->Count(), 0);
  EXPECT_EQ(bare.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_FALSE(fs::exists(home / "other"));
  bare.Favourites().Add(0x000001, "One");
  EXPECT_EQ(bare.Favourites().Save().Kind, TSaveKind::skSaved);
  // The first real save creates the missing "other" folder and writes the file in it.
  EXPECT_TRUE(fs::is_regular_file(home / "other/Favourites.gpl"));
}

TEST_F(PaletteLibraryTest, LoadingAgainStartsOver) {
  WriteFile(Palettes("ocean.gpl"), PaletteFile("Name: Deep sea\n"));
  LoadCleanly();
  WriteFile(Palettes("lake.gpl"), PaletteFile("Name: Lake\n"));
  LoadCleanly();
  TTexts texts = Texts(List());
  // Favourites and History keep rows 0 and 1, so only the rows after them are sorted before the
  // comparison.
  std::sort(texts.begin() + 2, texts.end());
  // "Deep sea" appears once: the second load replaced the list rather than adding to it.
  EXPECT_EQ(texts, (TTexts{"Favoriten", "History", "Deep sea", "Lake"}));
}

TEST(PaletteLibrary, SeveralFoldersAreListedTogetherInTheChoosersOrder) {
  TTempDir dir;
  const std::string own = dir / "own/";
  const std::string gimp = dir / "gimp/";
  WriteFile(own + "blues.gpl", PaletteFile("Name: Blues\n", "0 0 255 Blue\n"));
  WriteFile(own + "small-10.gpl", PaletteFile("Name: Small 10\n"));
  WriteFile(gimp + "Blues.gpl", PaletteFile("Name: Blues\n", "0 0 128 Navy\n"));
  WriteFile(gimp + "Small 9.gpl", PaletteFile(""));  // no Name: line
  // A second path to the same folder; the folder must be read only once.
  const std::string ownAgain = test::SecondNameOf(own, dir / "own-again");
  TPaletteLibrary lib(dir.Dir(), Translate);
  // Each folder gets a label. The missing folder adds no error, as the empty result below shows.
  lib.SetPaletteFolders({{own, "Hueglass"},
                         {dir / "missing/", "Inkscape"},
                         {gimp, "GIMP"},
                         {ownAgain, "Elsewhere"}});  // read once, as "own"
  EXPECT_TRUE(lib.LoadPalettes().empty());
  // The two "Blues" palettes get their folder labels appended to tell them apart. "Small 9" takes
  // its file name because its file has no Name: line, and it sorts before "Small 10".
  EXPECT_EQ(Texts(lib.List()), (TTexts{"Favoriten", "History", "Blues (GIMP)", "Blues (Hueglass)",
                                       "Small 9", "Small 10"}));
  // Favourites has no palette-folder path, so an empty string comes back.
  EXPECT_EQ(lib.PalettePath(lib.Favourites().Palette()), "");
  EXPECT_EQ(lib.PalettePath(&lib.List().Palette(2)), gimp + "Blues.gpl");
  EXPECT_EQ(lib.List().Palette(2).Item(0).Name, "Navy");
  EXPECT_EQ(lib.PalettePath(&lib.List().Palette(3)), own + "blues.gpl");
  // Four files: two from each folder, since the second path to the same folder adds none.
  EXPECT_EQ(lib.PaletteFiles().size(), 4u);
  EXPECT_EQ(lib.PalettesDir(), own);

  // Saving writes Favourites only; the palette folders are never written.
  lib.List().Palette(2).AddNamedColor(0x00FF00, "Green");
  // A change to a listed palette does not make Favourites due.
  EXPECT_EQ(lib.Favourites().Save().Kind, TSaveKind::skNotModified);
  lib.Favourites().Add(0x00FF00, "Green");
  EXPECT_EQ(lib.Favourites().Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ReadFile(gimp + "Blues.gpl"), PaletteFile("Name: Blues\n", "0 0 128 Navy\n"));
  // The GIMP folder still holds just its two files: nothing new was written there.
  EXPECT_EQ(std::distance(fs::directory_iterator(gimp), fs::directory_iterator()), 2);
}

TEST_F(PaletteLibraryTest, ReloadingReplacesThePalettesAndKeepsFavouritesAsItIs) {
  WriteFile(Palettes("ocean.gpl"), PaletteFile("Name: Deep sea\n"));
  WriteFile(Palettes("lake.gpl"), PaletteFile("Name: Lake\n"));
  LoadCleanly();
  TGIMPPalette* favourites = FLib.Favourites().Palette();
  // The change is kept in memory only, to show that a reload leaves it alone.
  favourites->AddNamedColor(0x123456, "Unsaved");

  fs::remove(Palettes("lake.gpl"));
  WriteFile(Palettes("ocean.gpl"), PaletteFile("Name: Ocean\n", "0 0 128 Navy\n"));
  WriteFile(Palettes("bay.gpl"), PaletteFile("Name: Bay\n"));
  MakeUnreadable(Palettes("stuck.gpl"));
  // The folder changed underneath: lake is gone, ocean has a new name, bay is new and stuck is
  // unreadable.
  const std::vector<TLoadError> errors = FLib.ReloadPaletteFiles();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, Palettes("stuck.gpl"));
  // Only stuck's error is reported; the other files show their current state.
  EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "Bay", "Ocean"}));
  // The same Favourites object survives the reload, still at row 0, with its unsaved color and the
  // Modified flag.
  EXPECT_EQ(FLib.Favourites().Palette(), favourites);
  EXPECT_EQ(&List().Palette(0), favourites);
  ASSERT_EQ(favourites->Count(), 1);
  EXPECT_TRUE(favourites->Modified);
  // A reload reads headers only; the colors come when asked for.
  std::vector<TLoadError> colorErrors;
  // After a reload only the headers are read, so the colors must still be read on request.
  EXPECT_FALSE(FLib.ColorsRead(List().Palette(3)));
  EXPECT_TRUE(FLib.ReadColors(List().Palette(3), colorErrors));
  EXPECT_TRUE(colorErrors.empty());
  EXPECT_EQ(List().Palette(3).Count(), 1);
  EXPECT_EQ(FLib.PalettePath(&List().Palette(3)), Palettes("ocean.gpl"));
  EXPECT_EQ(FLib.PaletteFiles().size(), 3u);  // the unreadable one too, to watch it
}

TEST(PaletteLibrary, WithoutTranslationFavouritesKeepsItsEnglishText) {
  TTempDir dir;
  // No translation callback is given, so the fixed rows keep their English texts.
  TPaletteLibrary lib(dir.Dir(), nullptr);
  EXPECT_TRUE(lib.LoadPalettes().empty());
  EXPECT_EQ(Texts(lib.List()), (TTexts{"Favourites", "History"}));
  EXPECT_EQ(lib.FavouritesText(), "Favourites");
  // By default Favourites lives in the executable directory and the palettes in its "palettes/"
  // folder.
  EXPECT_EQ(lib.Favourites().Path(), dir / "Favourites.gpl");
  EXPECT_EQ(lib.PalettesDir(), dir / "palettes/");
}

TEST(PaletteLibrary, SavingBeforeLoadingWritesNothing) {
  TTempDir dir;
  TPaletteLibrary lib(dir.Dir(), Translate);
  // Save before any load writes nothing and leaves no file.
  EXPECT_EQ(lib.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_FALSE(fs::exists(dir / "Favourites.gpl"));
}

}  // namespace
}  // namespace hueglass

namespace hueglass {
namespace {

// Every format reaches the chooser alike, whole or in steps; a file of a palette's name that
// is none is a problem in the user's own folder and passed over in the system's.
TEST_F(PaletteLibraryTest, OtherFormatsAreListedAndLookAlikesOnlyReportedInTheUsersFolders) {
  // An office color table with one color and no name of its own, so it is listed under its file
  // name, "office".
  const std::string soc =
      R"(<ooo:color-table xmlns:ooo="http://openoffice.org/2004/office" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"><draw:color draw:name="Blue" draw:color="#0000ff"/></ooo:color-table>)";
  // A Scribus set named "Print" with two colors. Reg carries Register="1", and Ink has K 0x80 =
  // 128 in its CMYK value.
  const std::string scribus =
      R"(<SCRIBUSCOLORS Name="Print"><COLOR NAME="Ink" CMYK="#00000080"/><COLOR NAME="Reg" CMYK="#ffffffff" Register="1"/></SCRIBUSCOLORS>)";
  // Text that is not a palette, saved under a palette's extension in both folders.
  const std::string catalog = "PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" \"docbookx.dtd\"\n";
  WriteFile(FDir / "user/office.soc", soc);
  WriteFile(FDir / "user/catalog.soc", catalog);
  WriteFile(FDir / "system/print.xml", scribus);
  WriteFile(FDir / "system/catalog.soc", catalog);
  WriteFile(FDir / "system/README.txt", "not listed\n");
  // The user folder matches ".soc" only; the system folder matches ".xml" and ".soc" and has true
  // as its fourth field. README.txt matches neither folder.
  FLib.SetPaletteFolders({TPaletteFolder{FDir / "user/", "LibreOffice", ".soc"},
                          TPaletteFolder{FDir / "system/", "Scribus", ".xml .soc", true}});
  // Both the whole load and the stepped load must give the same result.
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "in steps");
    std::vector<TLoadError> errors;
    if (whole) {
      errors = FLib.LoadPalettes();
    } else {
      // A time budget of one nanosecond forces many tiny steps. LoadSome returns true only once
      // the load is done, and TakeLoadErrors then hands back what it found.
      FLib.BeginLoad();
      while (!FLib.LoadSome(std::chrono::nanoseconds(1))) {
      }
      errors = FLib.TakeLoadErrors();
    }
    // Only the user folder's look-alike is reported. The system folder's copy and its README are
    // passed over without an error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Path, FDir / "user/catalog.soc");
    EXPECT_EQ(errors[0].Code, make_error_code(TPaletteErrc::peNotAPalette));
    EXPECT_EQ(Texts(List()), (TTexts{"Favoriten", "History", "office", "Print"}));
    TGIMPPalette& print = List().Palette(3);
    std::vector<TLoadError> none;
    ASSERT_TRUE(FLib.ReadColors(print, none));
    // Only one color is kept: Reg, the registration color, is dropped.
    ASSERT_EQ(print.Count(), 1);
    EXPECT_EQ(print.Item(0).R, 127);  // 255 * (1 - 128 / 255)
    const TPaletteNotes* notes = FLib.PaletteNotes(&print);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Format, TPaletteFormat::pfScribus);
    // Ink, at index 0, was approximated from CMYK, and one color was skipped.
    EXPECT_EQ(notes->Approximated, 1);
    EXPECT_EQ(notes->Skipped, 1);
    EXPECT_EQ(notes->Approximate, std::vector<int>{0});
    // Favourites comes from no foreign format, so it has no notes.
    EXPECT_EQ(FLib.PaletteNotes(FLib.Favourites().Palette()), nullptr);
  }
}

}  // namespace
}  // namespace hueglass
