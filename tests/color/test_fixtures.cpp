// Every odd palette file in tests/data/ and what it must load to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using test::Escaped;

// One row per fixture file: the palette name, Columns and entry count it must load to, and one
// entry to probe.
struct TFixture {
  const char* file;
  std::string name;
  int columns;
  int count;
  int probe;  // index of the entry checked below; -1 for none
  int r, g, b;
  std::string probeName;
};

// Names are compared as raw bytes, so Latin-1 names stay unconverted ("Caf\xe9"), and Columns is
// kept as read even when negative or huge. The system-colors probe depends on the built-in table
// chosen in the test below.
const TFixture kFixtures[] = {
    {"binary-bytes.gpl", "Bin\xff\xfe", 0, 4, 1, 10, 20, 30, "\xc3(\xff"},
    {"nul-in-middle.gpl", "Before nul", 0, 2, 1, 4, 5, 0, ""},
    {"cr-only-endings.gpl", "Old Mac", 2, 2, 1, 255, 255, 255, "White"},
    {"crlf-endings.gpl", "Windows", 3, 3, 2, 0, 0, 255, "Blue"},
    {"mixed-line-endings.gpl", "Mixed", 0, 3, 2, 7, 8, 9, "c"},
    {"numbers-past-32-bits.gpl", "Big numbers", 0, 3, 1, 255, 0, 255, "limits"},
    {"columns-negative.gpl", "Negative columns", -5, 1, 0, 1, 2, 3, "one"},
    {"columns-100000.gpl", "Wide", 100000, 1, 0, 1, 2, 3, "one"},
    {"utf8-names.gpl", "Farben f\xc3\xbcr Caf\xc3\xa9", 0, 3, 0, 192, 128, 64, "Caf\xc3\xa9"},
    {"latin1-names.gpl", "Caf\xe9", 0, 2, 1, 200, 100, 50, "Caf\xe9"},
    {"name-with-colon.gpl", "Colons", 0, 2, 0, 255, 0, 0, "Red: bright"},
    {"unnamed-colors.gpl", "Unnamed", 16, 4, 0, 255, 128, 0, ""},
    {"bom-tag.gpl", "Marked", 0, 1, 0, 1, 2, 3, "one"},
    {"empty-lines.gpl", "Blank lines", 0, 1, 0, 1, 2, 3, "only"},
    {"comments.gpl", "Comments", 0, 3, 1, 0, 0, 0, "note"},
    {"system-colors.gpl", "System", 0, 3, 0, 240, 240, 240, "Button Face"},
    {"out-of-range-components.gpl", "Odd components", 0, 1, 0, 255, 0, 255, "odd"},
    {"header-variants.gpl", "Loud", 16, 1, 0, 1, 2, 3, "x"},
    {"no-final-newline.gpl", "Tail", 0, 1, 0, 1, 2, 3, "last"},
};

// Files whose first line does not begin with "GIMP Palette": not read at all.
const char* const kNotPalettes[] = {
    "empty.gpl",
    "first-line-color.gpl",  // "1 2 3 lost"
    "lowercase-tag.gpl",     // "gimp palette": GIMP's test is exact
    "random-bytes.gpl",      // 3,000 bytes of noise
};

// Lower-cases ASCII letters only, so the ".gpl" test below catches ".GPL" without any locale.
// Going through unsigned char keeps bytes above 127 from turning negative.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return s;
}

TEST(Fixtures, EachLoadsToItsListedResultAndSurvivesASave) {
  // A null source selects the built-in system-color table, which the system-colors row's (240,
  // 240, 240) relies on.
  SetSystemColorSource(nullptr);  // the built-in table: button face is (240, 240, 240)
  for (const TFixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    const std::string path = std::string(HUEGLASS_TEST_DATA "/") + f.file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    TGIMPPalette p;
    // Modified is set first, so a load that clears it can be seen.
    p.Modified = true;
    p.LoadFromFile(path);
    EXPECT_FALSE(p.Modified);
    EXPECT_EQ(Escaped(p.Name), Escaped(f.name));
    EXPECT_EQ(p.Columns, f.columns);
    ASSERT_EQ(p.Count(), f.count);
    if (f.probe >= 0) {
      const TGIMPColor& e = p.Item(f.probe);
      EXPECT_EQ(e.R, f.r);
      EXPECT_EQ(e.G, f.g);
      EXPECT_EQ(e.B, f.b);
      EXPECT_EQ(Escaped(e.Name), Escaped(f.probeName));
    }

    // Whatever was read, the writer's text reads back to the same palette.
    const TGIMPPalette back = test::PaletteFromText(p.SaveToText());
    EXPECT_EQ(Escaped(back.Name), Escaped(p.Name));
    // The writer clamps columns at zero: the -5 read from columns-negative.gpl comes back as 0,
    // while 100000 stays.
    EXPECT_EQ(back.Columns, std::max(p.Columns, 0));
    ASSERT_EQ(back.Count(), p.Count());
    for (int i = 0; i < p.Count(); ++i) {
      SCOPED_TRACE(i);
      // Both the packed color and the R component must match.
      EXPECT_EQ(back.Item(i).ToColor(), p.Item(i).ToColor());
      EXPECT_EQ(back.Item(i).R, p.Item(i).R);
      EXPECT_EQ(Escaped(back.Item(i).Name), Escaped(p.Item(i).Name));
    }
  }
}

// A refused file must throw TPaletteFileError with the not-a-palette code and the file's path,
// both in the error and in its message. The palette filled in beforehand must come through
// unchanged.
TEST(Fixtures, FilesThatAreNotPalettesAreRefusedAndLeaveThePaletteAlone) {
  for (const char* file : kNotPalettes) {
    SCOPED_TRACE(file);
    const std::string path = std::string(HUEGLASS_TEST_DATA "/") + file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    TGIMPPalette p;
    p.Name = "keep";
    p.AddNamedColor(RGBColor(9, 8, 7), "kept");
    try {
      p.LoadFromFile(path);
      // Reaching this line means the load did not throw.
      ADD_FAILURE() << "read as a palette";
    } catch (const TPaletteFileError& e) {
      EXPECT_EQ(e.code(), TPaletteErrc::peNotAPalette);
      EXPECT_EQ(e.Path(), path);
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // The failed load must not mark the palette changed, nor drop its name or its entry.
    EXPECT_FALSE(p.Modified);
    EXPECT_EQ(p.Name, "keep");
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p.Item(0).Name, "kept");
  }
}

// A fixture nobody asserts is worse than none: every *.gpl here must be in a table.
TEST(Fixtures, TableListsEveryFixtureFile) {
  // Collects every file named in either table.
  std::set<std::string> listed;
  for (const TFixture& f : kFixtures) listed.insert(f.file);
  for (const char* file : kNotPalettes) listed.insert(file);
  for (const auto& entry : fs::directory_iterator(HUEGLASS_TEST_DATA)) {
    // Only files directly in the folder are checked.
    if (!entry.is_regular_file()) continue;  // subfolders belong to other modules' tests
    const std::string name = entry.path().filename().string();
    const std::string lower = Lower(name);
    // Skips anything without a .gpl ending, matched case-insensitively through Lower.
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".gpl") != 0) continue;
    if (name == "sky.golden.gpl") continue;  // the writer's golden output
    // The lookup uses the name as it is on disk, so a table entry differing only in case does not
    // count as listed.
    EXPECT_TRUE(listed.count(name)) << name << " is in tests/data/ but not in the fixture table";
  }
}

}  // namespace
}  // namespace hueglass
