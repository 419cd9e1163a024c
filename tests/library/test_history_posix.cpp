// History against what POSIX systems stage: a copy killed right after a pick, a full disk,
// a file that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "FavouritesFixture.h"
#include "library/History.h"
#include "support/InChild.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace test;

std::string HistoryText(std::initializer_list<const char*> lines) {
  std::string text = "GIMP Palette\nName: History\n#\n";
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// The pick is on disk when the take returns: a copy killed then loses nothing.
TEST(HistoryOnDisk, ACopyKilledRightAfterAPickKeepsIt) {
  TTempDir dir;
  const std::string path = dir / "History.gpl";
  WriteFile(path, HistoryText({"001 002 003 2026-03-01 09:00"}));
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TFavourites history(path);
    MakeHistory(history);
    std::vector<TLoadError> errors;
    const auto palette = history.Load(errors);
    TakeIntoHistory(history, 0x332211, std::time(nullptr));
    history.Save();
    ::kill(::getpid(), SIGKILL);  // no exit save, no destructor
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  TGIMPPalette p;
  p.LoadFromFile(path);
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Item(0).ToColor(), 0x332211);
  EXPECT_EQ(p.Item(1).ToColor(), 0x030201);
}

// The same faults Favourites meets; the history is never torn, written over when it cannot
// be read, or lost: what cannot be written stays due and is saved once it can be.
TEST(HistoryOnDisk, FullDiskAndUnreadableFile) {
  const std::string original = HistoryText({"001 000 000 2026-03-01 09:00"});
  RunFileCases({
      {"full disk",
       [&](TTempDir&, const std::string& favourites) {
         const std::string path = HistoryPathBeside(favourites);
         WriteFile(path, original);
         RunInChild([&] {
           TFavourites history(path);
           MakeHistory(history);
           std::vector<TLoadError> errors;
           const auto palette = history.Load(errors);
           ::signal(SIGXFSZ, SIG_IGN);
           rlimit limit{};
           ::getrlimit(RLIMIT_FSIZE, &limit);
           const rlim_t was = limit.rlim_cur;
           limit.rlim_cur = original.size();
           ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
           TakeIntoHistory(history, 0x000002, std::time(nullptr));
           EXPECT_EQ(history.Save().Kind, TSaveKind::skFailed);
           EXPECT_EQ(ReadFile(path), original);
           EXPECT_TRUE(history.Unsaved());
           limit.rlim_cur = was;
           ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
           EXPECT_EQ(history.Save().Kind, TSaveKind::skSaved);
           TGIMPPalette p;
           p.LoadFromFile(path);
           ASSERT_EQ(p.Count(), 2);
           EXPECT_EQ(p.Item(0).ToColor(), 0x000002);
         });
       }},
      {"unreadable file",
       [&](TTempDir& dir, const std::string& favourites) {
         const std::string path = HistoryPathBeside(favourites);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         std::vector<TLoadError> errors;
         const TSaveResult result = KeepTakenColor(path, "", 0x000003, std::time(nullptr), errors);
         ASSERT_EQ(errors.size(), 1u);
         EXPECT_EQ(result.Kind, TSaveKind::skDiverted);
         EXPECT_EQ(result.Cause, TDivertCause::dcUnreadable);
         EXPECT_EQ(result.Path, path + ".new");
         EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo);  // left as it is
         TGIMPPalette p;
         p.LoadFromFile(path + ".new");
         ASSERT_EQ(p.Count(), 1);
         EXPECT_EQ(p.Item(0).ToColor(), 0x000003);
         EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"History.gpl", "History.gpl.new"}));
       }},
  });
}

}  // namespace
}  // namespace hueglass
