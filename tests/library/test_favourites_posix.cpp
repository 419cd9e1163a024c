// Favourites against what only POSIX systems stage: a copy killed while it holds the lock,
// a folder without write permission, a file size limit, a FIFO.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "FavouritesFixture.h"
#include "library/FileLock.h"
#include "support/InChild.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace test;

TEST_F(FavouritesTest, ADeadCopysLockDoesNotBlock) {
  std::fflush(nullptr);
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) {
    const TFileLock lock(FPath + ".lock", std::chrono::milliseconds(0));
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(dead, &status, 0);
  ASSERT_TRUE(fs::exists(FPath + ".lock"));
  TCopy copy(FPath);
  copy.Fav.Add(0x000001, "One");
  EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(copy.Fav.TakeLockNotice(), "");  // taken, not timed out
}

// A process id that no process has (one that has just ended; reused only after the
// kernel's pid range comes round).
pid_t GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Temporary files of saves killed between writing and renaming go at the next start:
// only names of Favourites' own saves (and of those beside it), only beside it, only when
// their writer is gone, and only while no other copy holds the lock.
TEST_F(FavouritesTest, LeftoversOfDeadSavesGoAtTheNextStart) {
  const std::string dead = std::to_string(GonePid());
  const std::string live = std::to_string(::getppid());
  WriteFile(FPath, FileOf({"1 0 0 One"}));
  const std::set<std::string> gone = {
      ".Favourites.gpl.tmp" + dead + "-123456",
      ".Favourites.gpl.new.tmp" + dead + "-1",
      ".Favourites.gpl.new.12.tmp" + dead + "-99",
  };
  const std::set<std::string> kept = {
      "Favourites.gpl",
      ".Favourites.gpl.tmp" + live + "-1",            // its writer runs
      ".Favourites.gpl.tmp" + dead,                   // not our name
      ".Favourites.gpl.tmpx" + dead + "-1",           //
      ".Favourites.gpl.new.x.tmp" + dead + "-1",      //
      "Favourites.gpl.tmp" + dead + "-1",             //
      ".Other.gpl.tmp" + dead + "-1",                 // another palette's
      ".Favourites.gpl.tmp99999999999999999999999-1"  // no process id
  };
  for (const std::string& name : gone) WriteFile(FDir / name, "GIMP Palette\n");
  for (const std::string& name : kept)
    if (name != "Favourites.gpl") WriteFile(FDir / name, "GIMP Palette\n");
  fs::create_directory(FDir.Path() / ("sub"));
  WriteFile(FDir / ("sub/.Favourites.gpl.tmp" + dead + "-1"), "x");           // not beside it
  fs::create_directory(FDir.Path() / (".Favourites.gpl.tmp" + dead + "-7"));  // a folder
  std::set<std::string> all = kept;
  all.insert(gone.begin(), gone.end());
  all.insert("sub");
  all.insert(".Favourites.gpl.tmp" + dead + "-7");

  {
    // Another copy is saving: its temporary file may be one of them (from another machine
    // sharing the folder, whose process ids mean nothing here). They wait for the lock.
    const TFileLock other(FPath + ".lock", std::chrono::milliseconds(0));
    TCopy copy(FPath);
    all.insert("Favourites.gpl.lock");
    EXPECT_EQ(FilesIn(FDir.Path()), all);
    copy.Fav.Add(0x000002, "Two");
    EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skWaiting);
    EXPECT_EQ(FilesIn(FDir.Path()), all);
  }
  std::set<std::string> left = all;
  for (const std::string& name : gone) left.erase(name);
  {
    TCopy copy(FPath);  // the lock is free now
    EXPECT_EQ(FilesIn(FDir.Path()), left);
    EXPECT_EQ(copy.Names(), TNames{"One"});
  }
  // A start that found the lock held removes them at its first save.
  for (const std::string& name : gone) WriteFile(FDir / name, "GIMP Palette\n");
  std::optional<TCopy> copy;
  {
    const TFileLock other(FPath + ".lock", std::chrono::milliseconds(0));
    copy.emplace(FPath);
  }
  EXPECT_EQ(FilesIn(FDir.Path()), all);
  copy->Fav.Add(0x000002, "Two");
  EXPECT_EQ(copy->Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(FilesIn(FDir.Path()), left);
}

// A link to the file: the save writes beside the real file, so its leftovers are there.
TEST_F(FavouritesTest, LeftoversBesideTheLinkedFileGoToo) {
  const std::string dead = std::to_string(GonePid());
  fs::create_directory(FDir.Path() / "real");
  WriteFile(FDir / "real/Mine.gpl", FileOf({"1 0 0 One"}));
  fs::create_symlink("real/Mine.gpl", PathOf(FPath));
  WriteFile(FDir / ("real/.Mine.gpl.tmp" + dead + "-1"), "x");
  WriteFile(FDir / ("real/.Favourites.gpl.tmp" + dead + "-1"), "x");  // not the link's name there
  TCopy copy(FPath);
  EXPECT_EQ(FilesIn(FDir.Path() / "real"),
            (std::set<std::string>{"Mine.gpl", ".Favourites.gpl.tmp" + dead + "-1"}));
}

// A lock file another user made without write permission for us is still the lock (as
// root the child runs as the other user; otherwise the owner's write bit is gone).
TEST_F(FavouritesTest, ALockFileWeMayOnlyReadStillLocks) {
  WriteFile(FPath + ".lock", "");
  ::chmod((FPath + ".lock").c_str(), 0444);
  ::chmod(FDir.Path().c_str(), 0755);
  const TFileLock holder(FPath + ".lock", std::chrono::milliseconds(0));
  ASSERT_TRUE(holder.Held()) << holder.Problem().message();
  RunInChild(
      [&] {
        const TFileLock mine(FPath + ".lock", std::chrono::milliseconds(0));
        EXPECT_TRUE(mine.HeldElsewhere()) << mine.Problem().message();
      },
      true);
}

// The disk works against the save; whatever it does, the file is never torn or written
// over in place, nothing the user did not add becomes a favourite, and nothing throws.
TEST(Favourites, HostileDiskStates) {
  const std::string original = ThreeFavourites();
  RunFileCases({
      {"no temporary file possible beside it",
       [&](TTempDir& dir, const std::string& path) {
         WriteFile(path, original);
         // As root the folder belongs to the other user, who may not write to it.
         ::chmod(dir.Path().c_str(), 0755);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(dir.Path().c_str(), test::kOtherUser, test::kOtherUser), 0);
           ASSERT_EQ(::chown(path.c_str(), test::kOtherUser, test::kOtherUser), 0);
         }
         RunInChild(
             [&] {
               TCopy copy(path);
               ::chmod(dir.Path().c_str(), 0555);
               copy.Fav.Add(0x000004, "Four");
               const TSaveResult failed = copy.Fav.Save();
               EXPECT_EQ(failed.Kind, TSaveKind::skFailed);
               EXPECT_EQ(failed.Problem, std::errc::permission_denied);
               EXPECT_NE(failed.ProblemMessage.find(path), std::string::npos);
               EXPECT_EQ(failed.Path, path + ".new");
               EXPECT_EQ(ReadFile(path), original);
               EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"Favourites.gpl"});
               EXPECT_TRUE(copy.Fav.Unsaved());  // kept, and tried again
               ::chmod(dir.Path().c_str(), 0755);
               EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
               EXPECT_EQ(NamesIn(path), (TNames{"One", "Two", "Three", "Four"}));
             },
             true);
       }},
      {"full disk",
       [&](TTempDir&, const std::string& path) {
         WriteFile(path, original);
         RunInChild([&] {
           TCopy copy(path);
           // Writing stops where the file would grow past its old size.
           ::signal(SIGXFSZ, SIG_IGN);
           rlimit limit{};
           ::getrlimit(RLIMIT_FSIZE, &limit);
           const rlim_t was = limit.rlim_cur;
           limit.rlim_cur = original.size();
           ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
           copy.Fav.Add(0x000004, "Four");
           const TSaveResult failed = copy.Fav.Save();
           EXPECT_EQ(failed.Kind, TSaveKind::skFailed);
           EXPECT_EQ(failed.Problem, std::errc::file_too_large);
           EXPECT_EQ(ReadFile(path), original);
           EXPECT_FALSE(fs::exists(path + ".new"));  // no torn file beside it either
           limit.rlim_cur = was;
           ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
           EXPECT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
           EXPECT_EQ(NamesIn(path), (TNames{"One", "Two", "Three", "Four"}));
         });
       }},
      {"every diverted name taken",
       [&](TTempDir&, const std::string& path) {
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);  // unreadable: saved beside it
         WriteFile(path + ".new", FileOf({"1 0 0 Kept"}));
         for (int n = 2; n <= 1000; ++n) WriteFile(path + ".new." + std::to_string(n), "x");
         TCopy copy(path);
         EXPECT_TRUE(copy.Fav.Unreadable());
         EXPECT_FALSE(copy.Fav.Returning());  // nothing is safely in an unreadable file
         copy.Fav.Add(0x000004, "Four");
         TSaveResult failed;
         EXPECT_NO_THROW(failed = copy.Fav.Save());
         EXPECT_EQ(failed.Kind, TSaveKind::skFailed);
         EXPECT_EQ(failed.Cause, TDivertCause::dcUnreadable);
         EXPECT_NE(failed.WriteMessage.find("no free name"), std::string::npos);
         EXPECT_EQ(ReadFile(path + ".new"), FileOf({"1 0 0 Kept"}));
         EXPECT_TRUE(copy.Fav.Unsaved());
       }},
  });
}

}  // namespace
}  // namespace hueglass
