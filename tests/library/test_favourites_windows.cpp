// Favourites against Windows' own refusals: a file another program holds open without share
// flags, and the read-only attribute; the leftovers of saves whose process ended. Built for
// Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "FavouritesFixture.h"
#include "color/PathText.h"
#include "library/FileLock.h"

namespace hueglass {
namespace {

using namespace test;

TEST(Favourites, WindowsRefusals) {
  const std::string original = ThreeFavourites();
  RunFileCases({
      {"held open without share flags",
       [&](TTempDir&, const std::string& path) {
         WriteFile(path, original);
         HANDLE held = ::CreateFileW(PathOf(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
         {
           TCopy copy(path);
           EXPECT_TRUE(copy.Fav.Unreadable());
           copy.Fav.Add(0x000004, "Four");
           const TSaveResult saved = copy.Fav.Save();
           EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
           EXPECT_EQ(saved.Cause, TDivertCause::dcUnreadable);
           EXPECT_EQ(saved.Path, path + ".new");
         }
         ::CloseHandle(held);
         EXPECT_EQ(ReadFile(path), original);
         // Once the other program lets go, the next start takes the favourite back in.
         TCopy next(path);
         EXPECT_TRUE(next.Fav.Returning());
         EXPECT_EQ(next.Names(), (TNames{"One", "Two", "Three", "Four"}));
         EXPECT_EQ(next.Fav.Save().Returned, TNames{path + ".new"});
         EXPECT_EQ(NamesIn(path), (TNames{"One", "Two", "Three", "Four"}));
       }},
      {"read-only attribute",
       [&](TTempDir&, const std::string& path) {
         WriteFile(path, original);
         ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
         TCopy copy(path);
         EXPECT_FALSE(copy.Fav.Unreadable());
         copy.Fav.Add(0x000004, "Four");
         const TSaveResult saved = copy.Fav.Save();
         EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
         EXPECT_EQ(saved.Cause, TDivertCause::dcWriteFailed);
         EXPECT_NE(saved.ProblemMessage.find(path), std::string::npos);
         EXPECT_EQ(ReadFile(path), original);
         ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL));
         TCopy next(path);
         EXPECT_EQ(next.Fav.Save().Kind, TSaveKind::skSaved);
         EXPECT_EQ(NamesIn(path), (TNames{"One", "Two", "Three", "Four"}));
       }},
  });
}

// A process id whose process has ended and been let go of.
DWORD GoneProcessId() {
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  std::wstring command = L"cmd.exe /c exit 0";
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &start, &process))
    return 0;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return process.dwProcessId;
}

// Temporary files of saves whose process is gone go at the next start, on Windows as well;
// this process's own stay.
TEST_F(FavouritesTest, LeftoversOfDeadSavesGoAtTheNextStart) {
  const DWORD gone = GoneProcessId();
  ASSERT_NE(gone, 0u);
  EXPECT_TRUE(ProcessGone(gone));
  EXPECT_FALSE(ProcessGone(::GetCurrentProcessId()));
  const std::string dead = ".Favourites.gpl.tmp" + std::to_string(gone) + "-1";
  const std::string mine = ".Favourites.gpl.tmp" + std::to_string(::GetCurrentProcessId()) + "-1";
  WriteFile(FPath, FileOf({"1 0 0 One"}));
  WriteFile(FDir / dead, "x");
  WriteFile(FDir / mine, "x");
  TCopy copy(FPath);
  EXPECT_EQ(FilesIn(FDir.Path()), (std::set<std::string>{"Favourites.gpl", mine}));
}

}  // namespace
}  // namespace hueglass
