// Favourites on both systems: adding, removing, renaming and undo, saving beside other
// copies, and the disk states every system has.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "FavouritesFixture.h"
#include "color/PathText.h"
#include "library/FileLock.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace test;

TEST_F(FavouritesTest, AddRemoveAndUndoKeepPlacesAndSayWhatHappened) {
  WriteFile(FPath, FileOf({"1 0 0 One", "2 0 0 Two", "3 0 0 Three"}));
  TCopy copy(FPath);
  EXPECT_EQ(copy.Fav.Palette(), copy.Owned.get());
  EXPECT_FALSE(copy.Fav.Unsaved());

  const TAddition added = copy.Fav.Add(0x000004, "Four");
  EXPECT_TRUE(added.Added);
  EXPECT_EQ(added.Index, 3);
  const TAddition again = copy.Fav.Add(0x000002, "Other name");  // Two's color
  EXPECT_FALSE(again.Added);
  EXPECT_EQ(again.Index, 1);
  EXPECT_EQ(copy.Fav.Add(0x000005, "  ").Added, true);
  EXPECT_EQ(copy.Names(), (TNames{"One", "Two", "Three", "Four", ""}));

  copy.Fav.Remove(1);
  copy.Fav.Remove(2);  // Four, now third
  EXPECT_THROW(copy.Fav.Remove(9), std::out_of_range);
  EXPECT_EQ(copy.Names(), (TNames{"One", "Three", ""}));
  TRestoration back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkRestored);
  EXPECT_EQ(std::string(back.Entry.Name), "Four");
  EXPECT_EQ(back.Index, 2);
  back = copy.Fav.Undo();
  EXPECT_EQ(back.Index, 1);
  EXPECT_EQ(copy.Names(), (TNames{"One", "Two", "Three", "Four", ""}));
  EXPECT_EQ(copy.Fav.Undo().Kind, TRestoration::rkNothing);

  // Removed, then added anew: Undo makes no twin.
  copy.Fav.Remove(0);
  copy.Fav.Add(0x000001, "One again");
  back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkPresent);
  EXPECT_EQ(back.Index, 4);
  EXPECT_FALSE(copy.Fav.CanUndo());
}

// A rename is undone like a removal, in turn with them; the favourite is found by its color.
TEST_F(FavouritesTest, RenameIsUndoneInTurnAndFindsItsFavouriteByColor) {
  WriteFile(FPath, FileOf({"1 0 0 One", "2 0 0 Two"}));
  TCopy copy(FPath);
  EXPECT_FALSE(copy.Fav.Rename(1, "Two"));  // the name it has: nothing to undo
  EXPECT_FALSE(copy.Fav.CanUndo());
  EXPECT_TRUE(copy.Fav.Rename(1, "Deux"));
  EXPECT_TRUE(copy.Fav.Unsaved());
  EXPECT_TRUE(copy.Fav.Rename(1, "   "));  // blank: no name
  EXPECT_EQ(copy.Names(), (TNames{"One", ""}));
  EXPECT_THROW(copy.Fav.Rename(7, "x"), std::out_of_range);

  copy.Fav.Remove(0);  // Deux moves to 0
  TRestoration back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkRestored);
  back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkRenamed);
  EXPECT_EQ(back.Index, 1);
  EXPECT_EQ(copy.Names(), (TNames{"One", "Deux"}));

  back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkRenamed);
  EXPECT_EQ(copy.Names(), (TNames{"One", "Two"}));
  EXPECT_FALSE(copy.Fav.CanUndo());
}

TEST_F(FavouritesTest, SaveWritesWhatIsNewAndReloadTakesInAnotherCopysSave) {
  WriteFile(FPath, FileOf({"1 0 0 One"}));
  TCopy one(FPath), two(FPath);
  EXPECT_EQ(one.Fav.Save().Kind, TSaveKind::skNotModified);
  one.Fav.Add(0x000002, "Two");
  EXPECT_TRUE(one.Fav.Unsaved());
  const TSaveResult saved = one.Fav.Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_EQ(saved.Path, FPath);
  EXPECT_FALSE(one.Fav.Unsaved());
  EXPECT_EQ(ReadFile(FPath), FileOf({"001 000 000 One", "002 000 000 Two"}));
  // Nothing but the file and its lock is left in the folder.
  EXPECT_EQ(FilesIn(FDir.Path()), (std::set<std::string>{"Favourites.gpl", "Favourites.gpl.lock"}));

  two.Fav.Remove(0);  // unsaved while the other copy's save comes in
  EXPECT_TRUE(two.Fav.Reload());
  EXPECT_EQ(two.Names(), TNames{"Two"});
  EXPECT_TRUE(two.Fav.Unsaved());
  EXPECT_FALSE(two.Fav.Reload());  // nothing new
  EXPECT_EQ(two.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_TRUE(one.Fav.Reload());
  EXPECT_EQ(one.Names(), TNames{"Two"});
  EXPECT_FALSE(one.Fav.Unsaved());
}

// Another copy between reading the file and renaming its new one over it holds the lock:
// this copy writes nothing meanwhile (the change waits in memory, however often it tries),
// and once the lock is free merges what that copy wrote. The lock belongs to its open file
// on both systems, so a lock of the test's own stands for the other copy.
TEST_F(FavouritesTest, ASaveWaitsForAnotherCopysSaveUnderTheLockAndKeepsItsChange) {
  WriteFile(FPath, FileOf({"1 0 0 One"}));
  TCopy mine(FPath);
  mine.Fav.Add(0x000002, "Mine");
  {
    const TFileLock other(FPath + ".lock", std::chrono::milliseconds(0));
    ASSERT_TRUE(other.Held());
    const std::string read = ReadFile(FPath);  // what the other copy merges with
    for (int attempt = 0; attempt < 3; ++attempt) {
      const TSaveResult waiting = mine.Fav.Save();
      EXPECT_EQ(waiting.Kind, TSaveKind::skWaiting);
      EXPECT_EQ(waiting.Path, FPath);
    }
    EXPECT_TRUE(mine.Fav.Unsaved());
    EXPECT_EQ(ReadFile(FPath), read);
    WriteFile(FPath + ".tmp", FileOf({"1 0 0 One", "3 0 0 Theirs"}));
    fs::rename(PathOf(FPath + ".tmp"), PathOf(FPath));
  }
  const TSaveResult saved = mine.Fav.Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_TRUE(saved.Merged);
  EXPECT_EQ(NamesIn(FPath), (TNames{"One", "Theirs", "Mine"}));
  EXPECT_EQ(mine.Fav.TakeLockNotice(), "");  // a held lock is no lock problem
}

// The last save waits a bounded time for the lock, then goes beside the file, which the
// next start takes in. Palettes taken in from beside the file stay due while a save waits.
TEST_F(FavouritesTest, TheLastSaveGoesBesideALockedFileAndComesBackLater) {
  WriteFile(FPath, FileOf({"1 0 0 One"}));
  const std::string original = ReadFile(FPath);
  {
    TCopy mine(FPath);
    mine.Fav.Add(0x000002, "Mine");
    const TFileLock other(FPath + ".lock", std::chrono::milliseconds(0));
    const TSaveResult last = mine.Fav.SaveLast(std::chrono::milliseconds(50));
    EXPECT_EQ(last.Kind, TSaveKind::skDiverted);
    EXPECT_EQ(last.Cause, TDivertCause::dcLocked);
    EXPECT_EQ(last.Problem, std::errc::timed_out);
    EXPECT_EQ(last.Path, FPath + ".new");
    EXPECT_NE(last.ProblemMessage.find(FPath), std::string::npos);
    EXPECT_EQ(ReadFile(FPath), original);
    EXPECT_EQ(NamesIn(FPath + ".new"), (TNames{"One", "Mine"}));
  }
  TCopy next(FPath);
  EXPECT_TRUE(next.Fav.Returning());
  {
    const TFileLock other(FPath + ".lock", std::chrono::milliseconds(0));
    EXPECT_EQ(next.Fav.Save().Kind, TSaveKind::skWaiting);
  }
  EXPECT_TRUE(next.Fav.Returning());
  const TSaveResult saved = next.Fav.Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_EQ(saved.Returned, TNames{FPath + ".new"});
  EXPECT_EQ(NamesIn(FPath), (TNames{"One", "Mine"}));
  EXPECT_EQ(FilesIn(FDir.Path()), (std::set<std::string>{"Favourites.gpl", "Favourites.gpl.lock"}));
}

TEST_F(FavouritesTest, ManyCopiesSavingInTurnKeepEveryColorOnce) {
  constexpr int kCopies = 5;
  constexpr int kEach = 10;
  std::vector<std::unique_ptr<TCopy>> copies;
  for (int c = 0; c < kCopies; ++c) copies.push_back(std::make_unique<TCopy>(FPath));
  for (int round = 0; round < kEach; ++round)
    for (int c = 0; c < kCopies; ++c) {
      copies[c]->Fav.Add(RGBColor(c + 1, round + 1, 7), "c" + std::to_string(c));
      ASSERT_EQ(copies[c]->Fav.Save().Kind, TSaveKind::skSaved);
    }
  TGIMPPalette saved;
  saved.LoadFromFile(FPath);
  EXPECT_EQ(saved.Count(), kCopies * kEach);
  std::set<TColor> colors;
  for (const TGIMPColor& e : saved.Entries()) colors.insert(e.ToColor());
  EXPECT_EQ(colors.size(), static_cast<std::size_t>(kCopies * kEach));
}

// Where no lock can be had, saving goes on without it, said once.
TEST_F(FavouritesTest, NoLockAtAllIsSaidOnceAndTheSaveGoesOn) {
  TCopy copy(FPath);
  copy.Fav.Add(0x000001, "One");
  EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(copy.Fav.TakeLockNotice(), "");
  fs::remove(FPath + ".lock");
  fs::create_directory(FPath + ".lock");
  copy.Fav.Add(0x000002, "Two");
  EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  const std::string notice = copy.Fav.TakeLockNotice();
  EXPECT_NE(notice.find("Favourites.gpl.lock"), std::string::npos);
  copy.Fav.Add(0x000003, "Three");
  EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(copy.Fav.TakeLockNotice(), "");
  EXPECT_EQ(NamesIn(FPath), (TNames{"One", "Two", "Three"}));
}

// A folder named beyond ASCII (a user's name, a translated folder) is that very folder, for
// the file, its lock and what is saved beside it.
TEST(Favourites, AFolderNamedBeyondAsciiHoldsTheFileAndItsLock) {
  TTempDir dir;
  const std::string folder = dir / "Gr\xC3\xBCn \xE2\x82\xAC";
  fs::create_directory(PathOf(folder));
  const std::string path = folder + "/Favourites.gpl";
  TCopy one(path), two(path);
  one.Fav.Add(0x000001, "Eins");
  EXPECT_EQ(one.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(one.Fav.TakeLockNotice(), "");
  EXPECT_EQ(FilesIn(PathOf(folder)),
            (std::set<std::string>{"Favourites.gpl", "Favourites.gpl.lock"}));
  EXPECT_TRUE(two.Fav.Reload());
  EXPECT_EQ(two.Names(), TNames{"Eins"});
}

// The file changes under the save; whatever it holds, the file is never torn or written over
// in place, nothing the user did not add becomes a favourite, and nothing throws.
TEST(Favourites, FileStatesOnEverySystem) {
  const std::string original = ThreeFavourites();
  RunFileCases({
      {"torn last line",
       [&](TTempDir&, const std::string& path) {
         WriteFile(path, original);
         TCopy copy(path);
         WriteFile(path, original + "254 220 1");  // cut short while another writes it
         EXPECT_FALSE(copy.Fav.Reload());
         EXPECT_EQ(copy.Names(), (TNames{"One", "Two", "Three"}));
         copy.Fav.Add(0x000004, "Four");
         EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
         EXPECT_EQ(NamesIn(path), (TNames{"One", "Two", "Three", "Four"}));
         // Once a line ends, it is taken in.
         WriteFile(path, ReadFile(path) + "254 220 10 Finished\n");
         EXPECT_TRUE(copy.Fav.Reload());
         EXPECT_EQ(copy.Names(), (TNames{"One", "Two", "Three", "Four", "Finished"}));
       }},
      {"emptied file",
       [&](TTempDir& dir, const std::string& path) {
         WriteFile(path, original);
         TCopy copy(path);
         WriteFile(path, "");
         EXPECT_FALSE(copy.Fav.Reload());
         EXPECT_TRUE(copy.Fav.Unsaved());
         const TSaveResult saved = copy.Fav.Save();
         EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
         EXPECT_TRUE(saved.Refilled);
         EXPECT_EQ(ReadFile(path), original);
         // An empty file at start holds nothing either: no diverting.
         WriteFile(path, "");
         TCopy next(path);
         EXPECT_FALSE(next.Fav.Unreadable());
         next.Fav.Add(0x000009, "Nine");
         EXPECT_EQ(next.Fav.Save().Kind, TSaveKind::skSaved);
         EXPECT_EQ(NamesIn(path), TNames{"Nine"});
         EXPECT_EQ(FilesIn(dir.Path()),
                   (std::set<std::string>{"Favourites.gpl", "Favourites.gpl.lock"}));
       }},
      {".new files present",
       [&](TTempDir& dir, const std::string& path) {
         WriteFile(path, original);
         WriteFile(path + ".new", FileOf({"1 0 0 One", "4 0 0 Four"}));
         WriteFile(path + ".new.2", FileOf({"5 0 0 Five", "2 0 0 Two"}));
         WriteFile(path + ".new.old", FileOf({"6 0 0 Not ours"}));
         TCopy copy(path);
         EXPECT_TRUE(copy.Errors.empty());
         EXPECT_EQ(copy.Names(), (TNames{"One", "Five", "Two", "Three", "Four"}));
         EXPECT_TRUE(copy.Fav.Returning());
         EXPECT_TRUE(fs::exists(path + ".new"));  // until they are in the file
         const TSaveResult saved = copy.Fav.Save();
         EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
         EXPECT_EQ(saved.Returned, (TNames{path + ".new", path + ".new.2"}));
         EXPECT_EQ(NamesIn(path), copy.Names());
         EXPECT_EQ(FilesIn(dir.Path()),
                   (std::set<std::string>{"Favourites.gpl", "Favourites.gpl.lock",
                                          "Favourites.gpl.new.old"}));
         // One saved beside it while this copy runs comes back on reload.
         WriteFile(path + ".new", FileOf({"7 0 0 Seven"}));
         EXPECT_TRUE(copy.Fav.Reload());
         EXPECT_EQ(copy.Fav.Save().Returned, TNames{path + ".new"});
         EXPECT_EQ(NamesIn(path).back(), "Seven");
       }},
  });
}

}  // namespace
}  // namespace hueglass
