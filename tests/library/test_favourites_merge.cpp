// Two copies of the program, one Favourites file: the three-way merge alone, and two
// libraries saving into one folder.
#include "library/FavouritesMerge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/PaletteLibrary.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TTempDir;
using test::WriteFile;
using TLines = std::vector<std::string>;

// A few favourites by letter; A2 has A's color under another name.
std::string Line(char id) {
  switch (id) {
    case 'A': return "001 000 000 A";
    case 'a': return "001 000 000 A2";
    case 'B': return "002 000 000 B";
    case 'C': return "003 000 000 C";
    case 'D': return "004 000 000 D";
    case 'E': return "005 000 000 E";
  }
  return "?";
}

std::string FileText(const std::string& ids, const std::string& name = "Favourites") {
  std::string text = "GIMP Palette\nName: " + name + "\n#\n# Create By Hueglass\n#\n";
  for (const char id : ids) text += Line(id) + "\n";
  return text;
}

TGIMPPalette Palette(const std::string& ids, const std::string& name = "Favourites") {
  TGIMPPalette p;
  p.LoadFromText(FileText(ids, name));
  return p;
}

TLines Lines(const TGIMPPalette& p) {
  TLines lines;
  const std::string text = p.SaveToText();
  std::size_t at = text.find("#\n# Create By Hueglass\n#\n");
  at = text.find('\n', at + 24) + 1;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TLines LinesOf(const std::string& ids) {
  TLines lines;
  for (const char id : ids) lines.push_back(Line(id));
  return lines;
}

TEST(FavouritesMerge, Table) {
  const struct {
    const char* name;
    const char* base;
    const char* ours;
    const char* theirs;
    const char* want;
  } rows[] = {
      {"nothing changed", "AB", "AB", "AB", "AB"},
      {"added here", "AB", "ABC", "AB", "ABC"},
      {"added there", "AB", "AB", "ABD", "ABD"},
      {"added on both sides: theirs were saved first", "AB", "ABC", "ABD", "ABDC"},
      {"removed here", "AB", "B", "AB", "B"},
      {"removed there", "AB", "AB", "B", "B"},
      {"removed here, added there", "AB", "A", "ABD", "AD"},
      {"removed there, added here", "AB", "ABC", "A", "AC"},
      {"both added the same", "A", "AC", "AC", "AC"},
      {"both removed the same", "AB", "B", "B", "B"},
      {"same color, other name: another favourite", "A", "Aa", "A", "Aa"},
      {"brought back at its old place", "AC", "ABC", "ACD", "ABCD"},
      {"first entry brought back", "BC", "ABC", "BC", "ABC"},
      {"the file appeared meanwhile", "", "C", "A", "AC"},
      {"duplicates on disk stay", "AA", "AA", "AAB", "AAB"},
      {"one of two duplicates removed here", "AAB", "AB", "AAB", "AB"},
      {"everything removed here", "ABC", "", "ABC", ""},
      {"everything removed there, added here", "AB", "ABE", "", "E"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TGIMPPalette merged =
        MergeFavourites(Palette(row.base), Palette(row.ours), Palette(row.theirs));
    EXPECT_EQ(Lines(merged), LinesOf(row.want));
  }
}

TEST(FavouritesMerge, NameAndColumnsAreOursOnlyWhereOursChangedThem) {
  TGIMPPalette theirs = Palette("A", "Renamed there");
  theirs.Columns = 4;
  EXPECT_EQ(MergeFavourites(Palette("A"), Palette("AB"), theirs).Name, "Renamed there");
  EXPECT_EQ(MergeFavourites(Palette("A"), Palette("AB"), theirs).Columns, 4);
  EXPECT_EQ(MergeFavourites(Palette("A"), Palette("A", "Mine"), theirs).Name, "Mine");
}

// Two copies of the program against one folder, as libraries.
class TwoCopies : public ::testing::Test {
 protected:
  TTempDir FDir;
  std::string Path() const { return FDir / "Favourites.gpl"; }
  TPaletteLibrary Start() const {
    TPaletteLibrary lib(FDir.Dir(), nullptr);
    EXPECT_TRUE(lib.LoadPalettes().empty());
    return lib;
  }
  static void Add(TPaletteLibrary& lib, char id) {
    TGIMPPalette one = Palette(std::string(1, id));
    lib.Favourites().Palette()->AddColor(one.Item(0));
  }
  static void Remove(TPaletteLibrary& lib, char id) {
    TGIMPPalette& fav = *lib.Favourites().Palette();
    for (int i = 0; i < fav.Count(); ++i)
      if (fav.Item(i).Name == std::string(1, id)) return fav.DeleteEntry(i);
    ADD_FAILURE() << "no favourite " << id;
  }
};

TEST_F(TwoCopies, EachSavesOverTheOthersFileAndNothingIsLost) {
  WriteFile(Path(), FileText("AB"));
  TPaletteLibrary one = Start();
  TPaletteLibrary two = Start();

  Add(one, 'C');
  EXPECT_EQ(one.Favourites().Save().Kind, TSaveKind::skSaved);
  Add(two, 'D');
  Remove(two, 'A');
  const TSaveResult saved = two.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skSaved);
  EXPECT_TRUE(saved.Merged);
  EXPECT_EQ(ReadFile(Path()), FileText("BCD"));
  EXPECT_EQ(Lines(*two.Favourites().Palette()), LinesOf("BCD"));  // it now holds what it wrote

  // The first copy ends without a change since its save: the exit save writes nothing.
  EXPECT_EQ(one.Favourites().Save().Kind, TSaveKind::skNotModified);
  EXPECT_EQ(ReadFile(Path()), FileText("BCD"));

  // A later change of the first copy merges against what it last wrote ("ABC").
  Remove(one, 'B');
  EXPECT_EQ(one.Favourites().Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ReadFile(Path()), FileText("CD"));
}

TEST_F(TwoCopies, ReloadTakesInTheOtherCopysFileAndKeepsUnsavedChanges) {
  WriteFile(Path(), FileText("A"));
  TPaletteLibrary one = Start();
  TPaletteLibrary two = Start();
  EXPECT_FALSE(two.Favourites().Reload());  // nothing new there

  Add(one, 'B');
  one.Favourites().Save();
  EXPECT_TRUE(two.Favourites().Reload());
  EXPECT_EQ(Lines(*two.Favourites().Palette()), LinesOf("AB"));
  EXPECT_FALSE(two.Favourites().Unsaved());
  EXPECT_FALSE(one.Favourites().Reload());  // its own save is no news to it

  Add(two, 'C');  // not saved yet when the first copy writes again
  Add(one, 'D');
  one.Favourites().Save();
  EXPECT_TRUE(two.Favourites().Reload());
  EXPECT_EQ(Lines(*two.Favourites().Palette()), LinesOf("ABDC"));
  EXPECT_TRUE(two.Favourites().Unsaved());
  EXPECT_EQ(two.Favourites().Save().Kind, TSaveKind::skSaved);
  EXPECT_EQ(ReadFile(Path()), FileText("ABDC"));
}

TEST_F(TwoCopies, ADivertedSaveHoldsTheMergeToo) {
  WriteFile(Path(), FileText("A"));
  TPaletteLibrary one = Start();
  TPaletteLibrary two = Start();
  Add(one, 'B');
  one.Favourites().Save();
  fs::permissions(Path(), fs::perms::owner_read);  // the user makes it read-only now
  Add(two, 'C');
  const TSaveResult saved = two.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Problem, TPaletteErrc::peWriteProtected);
  EXPECT_EQ(ReadFile(Path()), FileText("AB"));
  EXPECT_EQ(ReadFile(saved.Path), FileText("ABC"));
}

TEST_F(TwoCopies, AFileReplacedByANonPaletteMeanwhileIsKeptAndTheFavouritesDiverted) {
  WriteFile(Path(), FileText("AB"));
  TPaletteLibrary lib = Start();
  const std::string noise = "\x89PNG\r\n\x1a\n not a palette at all";
  WriteFile(Path(), noise);
  EXPECT_FALSE(lib.Favourites().Reload());
  EXPECT_EQ(Lines(*lib.Favourites().Palette()), LinesOf("AB"));

  Add(lib, 'C');
  const TSaveResult saved = lib.Favourites().Save();
  EXPECT_EQ(saved.Kind, TSaveKind::skDiverted);
  EXPECT_EQ(saved.Cause, TDivertCause::dcUnreadable);
  EXPECT_EQ(saved.Problem, TPaletteErrc::peNotAPalette);
  EXPECT_EQ(saved.Path, Path() + ".new");
  EXPECT_EQ(ReadFile(Path()), noise);
  EXPECT_EQ(ReadFile(saved.Path), FileText("ABC"));

  // For the rest of the run, also once the file is a palette again.
  WriteFile(Path(), FileText("A"));
  Add(lib, 'D');
  EXPECT_EQ(lib.Favourites().Save().Path, Path() + ".new");
  EXPECT_EQ(ReadFile(Path()), FileText("A"));
}

}  // namespace
}  // namespace hueglass
