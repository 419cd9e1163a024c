// The chooser list: sorted insert, rename in place, move, find.
#include "library/PaletteList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hueglass {
namespace {

std::vector<std::string> Texts(const TPaletteList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

std::unique_ptr<TGIMPPalette> Named(const std::string& name) {
  auto p = std::make_unique<TGIMPPalette>();
  p->Name = name;
  return p;
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CompareTextIgnoringCase, FoldsAsciiToLowerCaseAndComparesBytesUnsigned) {
  struct Row {
    const char* a;
    const char* b;
    int want;
  } rows[] = {
      {"abc", "ABC", 0},
      {"", "", 0},
      {"", "a", -1},
      {"ab", "abc", -1},
      {"Abd", "abC", 1},
      // Lower-case folding: '_' (0x5F) sorts before letters ('a' is 0x61), as it would not
      // with upper-case folding ('A' is 0x41).
      {"_x", "Ax", -1},
      {"[", "a", -1},
      {"Z", "[", 1},  // 'z' 0x7A after '[' 0x5B
      // Bytes above 127 are not folded and sort after ASCII, compared unsigned.
      {"\xC3\xA9t\xC3\xA9", "zebra", 1},
      // 'É' and 'é' differ: no folding beyond ASCII.
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(Sign(CompareTextIgnoringCase(row.a, row.b)), row.want);
    EXPECT_EQ(Sign(CompareTextIgnoringCase(row.b, row.a)), -row.want);
  }
}

TEST(PaletteList, AddKeepsAscendingOrderIgnoringCase) {
  TPaletteList list;
  EXPECT_EQ(list.Add("beta", Named("b")), 0);
  EXPECT_EQ(list.Add("Delta", Named("d")), 1);
  EXPECT_EQ(list.Add("alpha", Named("a")), 0);
  EXPECT_EQ(list.Add("Charlie", Named("c")), 2);
  EXPECT_EQ(list.Add("echo", Named("e")), 4);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"alpha", "beta", "Charlie", "Delta", "echo"}));
  EXPECT_EQ(list.Palette(2).Name, "c");  // the palette travels with its text
}

TEST(PaletteList, NewTextGoesBeforeEqualTexts) {
  TPaletteList list;
  list.Add("abc", Named("first"));
  list.Add("x", Named("x"));
  EXPECT_EQ(list.Add("ABC", Named("second")), 0);
  EXPECT_EQ(list.Add("aBc", Named("third")), 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"aBc", "ABC", "abc", "x"}));
  EXPECT_EQ(list.Palette(2).Name, "first");
}

TEST(PaletteList, SetTextDoesNotResortAndLaterAddsGoBeforeTheFirstTextNotBelow) {
  TPaletteList list;
  list.Add("b.gpl", Named("b"));
  list.Add("d.gpl", Named("d"));
  list.SetText(0, "zzz");  // now out of order: zzz, d.gpl
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"zzz", "d.gpl"}));
  // "c.gpl" is below "zzz"; the place is before the first text that is not below it.
  EXPECT_EQ(list.Add("c.gpl", Named("c")), 0);
  EXPECT_EQ(list.Add("zzzz", Named("z")), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"c.gpl", "zzz", "d.gpl", "zzzz"}));
}

TEST(PaletteList, MoveTakesOutAndPutsInRegardlessOfOrder) {
  TPaletteList list;
  for (const char* t : {"a", "b", "c", "d"}) list.Add(t, Named(t));
  list.Move(3, 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"d", "a", "b", "c"}));
  list.Move(0, 3);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  list.Move(1, 2);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "c", "b", "d"}));
  list.Move(2, 2);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "c", "b", "d"}));
  EXPECT_EQ(list.Palette(1).Name, "c");
}

TEST(PaletteList, FindByTextAndByPalette) {
  TPaletteList list;
  list.Add("Sky", Named("1"));
  list.Add("sea", Named("2"));
  list.SetText(1, "SEA");  // two entries equal ignoring case
  list.Add("Sea", Named("3"));
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"Sea", "sea", "SEA"}));
  EXPECT_EQ(list.IndexOf("sea"), 0);  // the first from the top
  list.Move(0, 2);
  EXPECT_EQ(list.IndexOf("SEA"), 0);
  EXPECT_EQ(list.Palette(list.IndexOf("SEA")).Name, "2");
  EXPECT_EQ(list.IndexOf("Sky"), -1);
  EXPECT_EQ(list.IndexOf("Se"), -1);
  EXPECT_EQ(list.IndexOf(""), -1);

  const TGIMPPalette* first = &list.Palette(1);  // "1", now texted "SEA"
  EXPECT_EQ(first->Name, "1");
  EXPECT_EQ(list.IndexOfPalette(first), 1);
  list.Move(1, 0);
  EXPECT_EQ(list.IndexOfPalette(first), 0);
  TGIMPPalette stranger;
  EXPECT_EQ(list.IndexOfPalette(&stranger), -1);
  EXPECT_EQ(list.IndexOfPalette(nullptr), -1);
}

TEST(PaletteList, DeleteAndClearFreeThePalettes) {
  TPaletteList list;
  list.Add("a", Named("a"));
  list.Add("b", Named("b"));
  list.Delete(0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.IndexOf("b"), -1);
}

}  // namespace
}  // namespace hueglass
