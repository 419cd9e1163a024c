// Favourites against Windows' own refusals: a file another program holds open without share
// flags, and the read-only attribute. Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FavouritesFixture.h"
#include "color/PathText.h"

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

}  // namespace
}  // namespace hueglass
