// The palettes the build puts beside the executable read back to what they were made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "color/GIMPColor.h"
#include "library/PaletteLibrary.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;

// Each row is what one shipped palette must read back to: its file name in both the source and the
// build folders, the palette name, the column count, the number of colors, and the first and last
// entries with their names.
struct TShipped {
  const char* File;
  const char* Name;
  int Columns;
  int Count;
  // the first and the last color
  int First[3];
  const char* FirstName;
  int Last[3];
  const char* LastName;
};

// Must name exactly the .gpl files of the source folder, as EverySourcePaletteIsListedHere checks,
// so a palette file added there needs a row here too.
const TShipped kShipped[] = {
    {"css-named-colors.gpl",
     "CSS Named Colors",
     16,
     148,
     {240, 248, 255},
     "aliceblue",
     {154, 205, 50},
     "yellowgreen"},
    {"html-basic-colors.gpl",
     "HTML Basic Colors",
     8,
     16,
     {0, 0, 0},
     "black",
     {0, 255, 255},
     "aqua"},
    {"web-safe-colors.gpl",
     "Web Safe Colors",
     18,
     216,
     {0, 0, 0},
     "#000000",
     {255, 255, 255},
     "#FFFFFF"},
    {"gray-ramp.gpl", "Gray Ramp", 16, 256, {0, 0, 0}, "gray 0", {255, 255, 255}, "gray 255"},
};

// The trailing slash lets a file name be appended directly, as in kBuilt + "gray-ramp.gpl".
const std::string kBuilt = HUEGLASS_PALETTES_DIR "/";

// Each channel and the name are compared on their own, so a failure names the field that differs.
void ExpectColor(const TGIMPColor& c, const int (&rgb)[3], const char* name) {
  EXPECT_EQ(c.R, rgb[0]);
  EXPECT_EQ(c.G, rgb[1]);
  EXPECT_EQ(c.B, rgb[2]);
  EXPECT_EQ(c.Name, name);
}

// Compared as sets: a row with no file and a file with no row both fail, and the order the
// directory is listed in does not matter.
TEST(ShippedPalettes, EverySourcePaletteIsListedHere) {
  std::set<std::string> listed;
  for (const TShipped& s : kShipped) listed.insert(s.File);
  std::set<std::string> sources;
  for (const auto& entry : fs::directory_iterator(HUEGLASS_PALETTES_SOURCE_DIR))
    if (entry.path().extension() == ".gpl") sources.insert(entry.path().filename().string());
  EXPECT_EQ(sources, listed);
}

TEST(ShippedPalettes, EachReadsToTheColorsItWasMadeWith) {
  for (const TShipped& s : kShipped) {
    SCOPED_TRACE(s.File);
    const std::string path = kBuilt + s.File;
    // An ASSERT returns from the whole test body, so a missing copy also skips the rows after it.
    ASSERT_TRUE(fs::is_regular_file(path)) << "not copied into the build";
    TGIMPPalette p;
    p.LoadFromFile(path);
    EXPECT_EQ(p.Name, s.Name);
    EXPECT_EQ(p.Columns, s.Columns);
    // Stops before Item(Count() - 1) is read when the count is wrong, which would index outside
    // the palette if it came out 0.
    ASSERT_EQ(p.Count(), s.Count);
    ExpectColor(p.Item(0), s.First, s.FirstName);
    ExpectColor(p.Item(p.Count() - 1), s.Last, s.LastName);

    std::set<std::string> names;
    for (int i = 0; i < p.Count(); ++i) {
      const TGIMPColor& c = p.Item(i);
      EXPECT_FALSE(c.Name.empty()) << "entry " << i;
      EXPECT_TRUE(c.R >= 0 && c.R <= 255 && c.G >= 0 && c.G <= 255 && c.B >= 0 && c.B <= 255)
          << c.Name;
      names.insert(c.Name);
    }
    // A name that repeats enters the set once, leaving the set smaller than Count.
    EXPECT_EQ(static_cast<int>(names.size()), s.Count) << "names repeat";

    // Written in the writer's own form, and the build's copy is current.
    std::ostringstream out;
    // Saving what was loaded must give the built file byte for byte, so the files have to be kept
    // in the form SaveToStream writes; the next check ties the build's copy to its source.
    p.SaveToStream(out);
    EXPECT_EQ(out.str(), test::ReadFile(path));
    EXPECT_EQ(test::ReadFile(path),
              test::ReadFile(std::string(HUEGLASS_PALETTES_SOURCE_DIR "/") + s.File));
  }
}

TEST(ShippedPalettes, CssColorsKeepEverySpellingOfTheSameColor) {
  TGIMPPalette p;
  p.LoadFromFile(kBuilt + "css-named-colors.gpl");
  struct Row {
    const char* a;
    const char* b;
  } same[] = {{"aqua", "cyan"},
              {"fuchsia", "magenta"},
              {"gray", "grey"},
              {"darkgray", "darkgrey"},
              {"slategray", "slategrey"}};
  auto find = [&](const std::string& name) {
    for (int i = 0; i < p.Count(); ++i)
      if (p.Item(i).Name == name) return i;
    return -1;
  };
  for (const Row& row : same) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    const int a = find(row.a), b = find(row.b);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Different indices show two separate entries, not one entry found under both names.
    EXPECT_NE(a, b);
    EXPECT_EQ(p.Item(a).ToColor(), p.Item(b).ToColor());
  }
  const int rebecca = find("rebeccapurple");
  ASSERT_GE(rebecca, 0);
  EXPECT_EQ(p.Item(rebecca).ToColor(), 0x993366);
}

TEST(ShippedPalettes, TheLibraryBesideTheBuiltProgramListsThemAll) {
  // The library root is the folder holding the palettes folder, with a trailing slash; every load
  // error is reported and the test goes on.
  TPaletteLibrary lib(fs::path(HUEGLASS_PALETTES_DIR).parent_path().string() + "/", nullptr);
  const std::vector<TLoadError> errors = lib.LoadPalettes();
  for (const TLoadError& e : errors) ADD_FAILURE() << e.Message;
  // IndexOf gives -1 for a name not in the chooser list.
  for (const TShipped& s : kShipped) EXPECT_GE(lib.List().IndexOf(s.Name), 1) << s.Name;
}

}  // namespace
}  // namespace hueglass
