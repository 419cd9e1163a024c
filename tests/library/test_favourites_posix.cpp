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
