// The chooser's order and texts: natural comparison, names from files without a Name:
// line, and same names from several folders.
#include "library/ChooserOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hueglass {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TChooserEntry E(const char* name, const char* fileName, const char* origin, const char* path) {
  TChooserEntry entry;
  entry.Name = name;
  entry.FileName = fileName;
  entry.Origin = origin;
  entry.Path = path;
  return entry;
}

TEST(CompareNatural, FoldsCaseAndComparesDigitRunsByValue) {
  struct Row {
    const char* a;
    const char* b;
    int want;
  } rows[] = {
      {"Small 9", "Small 10", -1},
      {"Small 084", "Small 404", -1},
      {"Small 404", "Small 436", -1},
      {"a01", "a1", 0},  // equal values; the chooser breaks the tie by bytes
      {"a2b", "a02c", -1},
      {"x100", "x99", 1},
      {"9", "10", -1},
      {"", "", 0},
      {"", "0", -1},
      {"Gold", "gold", 0},
      {"greens", "Gray", 1},
      {"HTML Basic Colors", "Hilite", 1},
      {"Bootstrap 5", "Bootstrap", 1},
      {"v2", "v 2", 1},   // a space (0x20) sorts before any digit
      {"v2", "v_2", -1},  // '_' (0x5F) after every digit
      // Longer than any integer type: compared digit by digit, not converted.
      {"n123456789012345678901234567890", "n123456789012345678901234567891", -1},
      {"n0000000000000000000000000000001", "n2", -1},
      // Bytes above 127 are not folded and sort after ASCII.
      {"\xC3\x84gypten", "Zebra", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(Sign(CompareNatural(row.a, row.b)), row.want);
    EXPECT_EQ(Sign(CompareNatural(row.b, row.a)), -row.want);
  }
}

TEST(ChooserOrder, EntriesAreSortedByTheTextShown) {
  struct Row {
    const char* name;
    std::vector<TChooserEntry> entries;  // Name, FileName, Origin, Path
    std::vector<std::string> want;
  } rows[] = {
      {"mixed case, sorted by name, not by file",
       {E("Hilite", "a.gpl", "GIMP", "/g/a.gpl"),
        E("Echo Icon Theme Palette", "b.gpl", "GIMP", "/g/b.gpl"),
        E("gold", "c.gpl", "GIMP", "/g/c.gpl"), E("Greens", "d.gpl", "GIMP", "/g/d.gpl"),
        E("HTML Basic Colors", "e.gpl", "GIMP", "/g/e.gpl"),
        E("Bootstrap 5", "f.gpl", "GIMP", "/g/f.gpl")},
       {"Bootstrap 5", "Echo Icon Theme Palette", "gold", "Greens", "Hilite", "HTML Basic Colors"}},
      {"numbers in numeric order",
       {E("Small 436", "s436.gpl", "", "/p/s436.gpl"),
        E("Small 084", "s084.gpl", "", "/p/s084.gpl"),
        E("Small 404", "s404.gpl", "", "/p/s404.gpl"), E("Small 9", "s9.gpl", "", "/p/s9.gpl")},
       {"Small 9", "Small 084", "Small 404", "Small 436"}},
      {"no Name: line shows the file name without .gpl",
       {E("", "Sunset.gpl", "", "/p/Sunset.gpl"), E("  ", "dawn.GPL", "", "/p/dawn.GPL"),
        E("", ".gpl", "", "/p/.gpl"), E("Beach", "beach.gpl", "", "/p/beach.gpl")},
       {".gpl", "Beach", "dawn", "Sunset"}},
      {"same names from two folders show where they come from",
       {E("Reds", "Reds.gpl", "Inkscape", "/i/Reds.gpl"),
        E("Blues", "Blues.gpl", "Inkscape", "/i/Blues.gpl"),
        E("Blues", "Blues.gpl", "GIMP", "/g/Blues.gpl"),
        E("reds", "Reds.gpl", "GIMP", "/g/Reds.gpl"), E("Gold", "Gold.gpl", "GIMP", "/g/Gold.gpl")},
       {"Blues (GIMP)", "Blues (Inkscape)", "Gold", "reds (GIMP)", "Reds (Inkscape)"}},
      {"a file name and a palette name that meet",
       {E("", "Blues.gpl", "Hueglass", "/h/Blues.gpl"),
        E("Blues", "other.gpl", "GIMP", "/g/other.gpl")},
       {"Blues (GIMP)", "Blues (Hueglass)"}},
      {"same names from one origin show their paths",
       {E("Mine", "Mine.gpl", "GIMP", "/c/GIMP/3.0/palettes/Mine.gpl"),
        E("Mine", "Mine.gpl", "GIMP", "/c/GIMP/2.10/palettes/Mine.gpl"),
        E("Mine", "Mine.gpl", "Inkscape", "/c/inkscape/palettes/Mine.gpl")},
       {"Mine (/c/GIMP/2.10/palettes/Mine.gpl)", "Mine (/c/GIMP/3.0/palettes/Mine.gpl)",
        "Mine (Inkscape)"}},
      {"same names without an origin show their paths",
       {E("Sea", "b.gpl", "", "/p/b.gpl"), E("Sea", "a.gpl", "", "/p/a.gpl")},
       {"Sea (/p/a.gpl)", "Sea (/p/b.gpl)"}},
      {"equal by value ignoring case: exact bytes decide",
       {E("a1", "x.gpl", "", "/p/x.gpl"), E("A001", "y.gpl", "", "/p/y.gpl"),
        E("a01", "z.gpl", "", "/p/z.gpl")},
       {"A001", "a01", "a1"}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::size_t i = 0; i < row.entries.size(); ++i) row.entries[i].Index = i;
    const std::vector<TChooserEntry> given = row.entries;
    // The directory may list the files in any order: the result is the same.
    std::vector<TChooserEntry> reversed(given.rbegin(), given.rend());
    for (std::vector<TChooserEntry>* entries : {&row.entries, &reversed}) {
      ArrangeChooserEntries(*entries);
      std::vector<std::string> texts;
      for (const TChooserEntry& e : *entries) {
        texts.push_back(e.Text);
        // Each entry still carries its own file.
        EXPECT_EQ(e.Path, given.at(e.Index).Path);
      }
      EXPECT_EQ(texts, row.want);
    }
  }
}

}  // namespace
}  // namespace hueglass
