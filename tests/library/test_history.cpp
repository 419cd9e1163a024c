// The history of taken colors: the order, repeats, the limit, two copies taking colors in
// turn, a hand-made file, and the merge that keeps both copies' picks in the order taken.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "FavouritesFixture.h"
#include "library/History.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace test;

// 2026-03-01 10:00 local time plus `minutes`.
std::time_t At(int minutes) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 10;
  t.tm_min = minutes;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

std::vector<TColor> ColorsOf(const TGIMPPalette& p) {
  std::vector<TColor> colors;
  for (const TGIMPColor& e : p.Entries()) colors.push_back(e.ToColor());
  return colors;
}

std::vector<TColor> ColorsIn(const std::string& path) {
  TGIMPPalette p;
  p.LoadFromFile(path);
  return ColorsOf(p);
}

// One copy of the program's History.
struct THistoryCopy : TCopy {
  explicit THistoryCopy(const std::string& path) : TCopy(path) {
    MakeHistory(Fav);
    Owned = Fav.Load(Errors);
  }
  TSaveResult Take(TColor c, std::time_t when) {
    TakeIntoHistory(Fav, c, when);
    return Fav.Save();
  }
};

class HistoryTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  std::string FPath = FDir / "History.gpl";
};

TEST(HistoryName, IsTheLocalMinute) {
  EXPECT_EQ(HistoryEntryName(At(0)), "2026-03-01 10:00");
  EXPECT_EQ(HistoryEntryName(At(75)), "2026-03-01 11:15");
  EXPECT_EQ(HistoryPathBeside("/data/hueglass/Favourites.gpl"), "/data/hueglass/History.gpl");
}

TEST_F(HistoryTest, TakenColorsGoToTheFrontOnceAndTheOldestLeaveAtTheLimit) {
  THistoryCopy copy(FPath);
  EXPECT_EQ(copy.Owned->Name, "History");
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(copy.Take(i, At(i)).Kind, TSaveKind::skSaved);
  EXPECT_EQ(ColorsIn(FPath), (std::vector<TColor>{3, 2, 1}));
  EXPECT_EQ(NamesIn(FPath), (TNames{"2026-03-01 10:03", "2026-03-01 10:02", "2026-03-01 10:01"}));

  // A repeat moves to the front under its new time.
  const TAddition again = TakeIntoHistory(copy.Fav, 1, At(9));
  EXPECT_FALSE(again.Added);
  EXPECT_EQ(again.Index, 0);
  EXPECT_EQ(ColorsOf(*copy.Owned), (std::vector<TColor>{1, 3, 2}));
  EXPECT_EQ(copy.Owned->Item(0).Name.View(), "2026-03-01 10:09");

  for (int i = 4; i <= HistoryLimit + 10; ++i) TakeIntoHistory(copy.Fav, i, At(10));
  ASSERT_EQ(copy.Owned->Count(), HistoryLimit);
  EXPECT_EQ(copy.Owned->Item(0).ToColor(), HistoryLimit + 10);
  EXPECT_EQ(copy.Owned->Item(HistoryLimit - 1).ToColor(), 11);  // 1, 3, 2 and 4 ... 10 are out
  ASSERT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ColorsIn(FPath).size(), std::size_t(HistoryLimit));
}

// Two copies that never read each other's file between picks (each saves at once) still
// end with every pick, latest first, also within one minute.
TEST_F(HistoryTest, TwoCopiesTakingInTurnKeepEveryPickInOrder) {
  for (const bool sameMinute : {false, true}) {
    SCOPED_TRACE(sameMinute ? "all in one minute" : "a minute apart");
    fs::remove(FPath);
    THistoryCopy a(FPath);
    THistoryCopy b(FPath);
    int minute = 0;
    const auto when = [&] { return At(sameMinute ? 0 : ++minute); };
    ASSERT_EQ(a.Take(0x10, when()).Kind, TSaveKind::skSaved);
    ASSERT_EQ(b.Take(0x20, when()).Kind, TSaveKind::skSaved);
    ASSERT_EQ(a.Take(0x30, when()).Kind, TSaveKind::skSaved);
    ASSERT_EQ(b.Take(0x40, when()).Kind, TSaveKind::skSaved);
    // The same color taken again by the other copy moves to the front, once.
    ASSERT_EQ(a.Take(0x20, when()).Kind, TSaveKind::skSaved);
    EXPECT_EQ(ColorsIn(FPath), (std::vector<TColor>{0x20, 0x40, 0x30, 0x10}));
    EXPECT_EQ(ColorsOf(*a.Owned), (std::vector<TColor>{0x20, 0x40, 0x30, 0x10}));
    EXPECT_TRUE(b.Fav.Reload());
    EXPECT_EQ(ColorsOf(*b.Owned), (std::vector<TColor>{0x20, 0x40, 0x30, 0x10}));
  }
}

TEST(MergeRecent, InterleavesBothSidesByTimeAndDropsWhatEitherRemoved) {
  const auto palette = [](std::initializer_list<std::pair<TColor, const char*>> entries) {
    TGIMPPalette p;
    p.Name = "History";
    for (const auto& [c, name] : entries) p.AddNamedColor(c, name);
    return p;
  };
  const TGIMPPalette base = palette({{1, "2026-03-01 09:00"}, {2, "2026-03-01 08:00"}});
  // Ours took 5 at 10:05 and 3 at 10:01 and removed 2; theirs took 4 at 10:03 and 1 again.
  const TGIMPPalette ours =
      palette({{5, "2026-03-01 10:05"}, {3, "2026-03-01 10:01"}, {1, "2026-03-01 09:00"}});
  const TGIMPPalette theirs =
      palette({{1, "2026-03-01 10:04"}, {4, "2026-03-01 10:03"}, {2, "2026-03-01 08:00"}});
  const TGIMPPalette merged = MergeRecent(base, ours, theirs, 0);
  EXPECT_EQ(ColorsOf(merged), (std::vector<TColor>{5, 1, 4, 3}));
  EXPECT_EQ(merged.Item(1).Name.View(), "2026-03-01 10:04");
  // The limit applies once ours took a color; without, a longer list stays as long.
  EXPECT_EQ(MergeRecent(base, ours, theirs, 2).Count(), 2);
  EXPECT_EQ(MergeRecent(theirs, theirs, ours, 2).Count(), 3);
}

// A file edited by hand is read as any palette: lines that are not colors are skipped,
// repeats and more than the limit stay until a new pick trims it, nothing lost on a save
// without a pick.
TEST_F(HistoryTest, AHandMadeFileIsKeptUntilANewPick) {
  std::string text = "GIMP Palette\nName: History\n#\nnot a color line\n";
  for (int i = 0; i < HistoryLimit + 100; ++i)
    text += std::to_string(i % 256) + " 0 " + std::to_string(i / 256) + " hand made\n";
  text += "000 000 000 hand made\n";  // a repeat of the first
  WriteFile(FPath, text);
  TGIMPPalette asRead;
  asRead.LoadFromText(text);
  const int n = asRead.Count();
  ASSERT_GE(n, HistoryLimit + 101);
  THistoryCopy copy(FPath);
  EXPECT_TRUE(copy.Errors.empty());
  ASSERT_EQ(copy.Owned->Count(), n);
  copy.Fav.Remove(5);  // a change that is no pick
  ASSERT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ColorsIn(FPath).size(), std::size_t(n - 1));
  ASSERT_EQ(copy.Take(0xABCDEF, At(0)).Kind, TSaveKind::skSaved);
  const std::vector<TColor> now = ColorsIn(FPath);
  ASSERT_EQ(now.size(), std::size_t(HistoryLimit));
  EXPECT_EQ(now.front(), 0xABCDEF);
}

// Clear empties it as one step; Ctrl+Z brings everything back behind what was taken since.
TEST_F(HistoryTest, ClearIsUndoneWithWhatCameSinceInFront) {
  THistoryCopy copy(FPath);
  for (int i = 1; i <= 3; ++i) copy.Take(i, At(i));
  copy.Fav.Clear();
  ASSERT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_TRUE(ColorsIn(FPath).empty());
  copy.Take(2, At(5));
  const TRestoration back = copy.Fav.Undo();
  EXPECT_EQ(back.Kind, TRestoration::rkUncleared);
  EXPECT_EQ(back.Index, 2);
  ASSERT_EQ(copy.Fav.Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ColorsIn(FPath), (std::vector<TColor>{2, 3, 1}));
  EXPECT_FALSE(copy.Fav.CanUndo());
}

// An emptied file holds nothing to lose: the history goes back into it, and a pick of the
// command line joins what is there.
TEST_F(HistoryTest, AnEmptiedFileIsFilledAgainAndAPickOfTheCommandLineJoins) {
  THistoryCopy copy(FPath);
  copy.Take(1, At(1));
  copy.Take(2, At(2));
  WriteFile(FPath, "");
  copy.Fav.Reload();
  EXPECT_TRUE(copy.Fav.Unsaved());
  EXPECT_EQ(copy.Fav.Save().Refilled, true);
  EXPECT_EQ(ColorsIn(FPath), (std::vector<TColor>{2, 1}));

  std::vector<TLoadError> errors;
  EXPECT_EQ(KeepTakenColor(FPath, "", 3, At(3), errors).Kind, TSaveKind::skSaved);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ColorsIn(FPath), (std::vector<TColor>{3, 2, 1}));
}

}  // namespace
}  // namespace hueglass
