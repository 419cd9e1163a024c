// File names beyond ASCII: paths are UTF-8 text in the program on every system, whatever
// the system's own code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "color/GIMPColor.h"
#include "support/ColorSupport.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

using test::ReadFile;
using test::TTempDir;

// Saves, reloads and stamps a palette under names with multi-byte UTF-8; the second name also puts
// the file in a subfolder.
TEST(FileNames, APaletteNamedBeyondAsciiIsSavedReadAndStamped) {
  TTempDir dir;
  for (const char* name :
       {"Gr\xC3\xBCn \xE2\x82\xAC.gpl", "\xE6\x97\xA5\xE6\x9C\xAC/\xCE\xB1.gpl"}) {
    SCOPED_TRACE(name);
    // The UTF-8 path is built as a string, as the program keeps paths.
    const std::string path = dir / name;
    // The second name's subfolder must exist before saving; PathOf gives the filesystem path for
    // the UTF-8 string.
    std::filesystem::create_directories(PathOf(path).parent_path());
    TGIMPPalette p;
    p.Name = "Gr\xC3\xBCn";
    p.AddNamedColor(RGBColor(0, 128, 0), "Gr\xC3\xBCn \xE2\x82\xAC");
    p.SaveToFile(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(path)));
    // The saved bytes must equal SaveToText exactly, so writing to disk adds and changes nothing.
    EXPECT_EQ(ReadFile(path), p.SaveToText());

    TGIMPPalette back;
    back.LoadFromFile(path);
    // ASSERT stops the loop before Item(0) can be reached on an empty palette.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Item(0).Name, "Gr\xC3\xBCn \xE2\x82\xAC");
    TPaletteHeader header;
    // The header reader must open the same non-ASCII path on its own, apart from LoadFromFile.
    ASSERT_TRUE(ReadPaletteHeader(path, header));
    EXPECT_EQ(header.Name, "Gr\xC3\xBCn");
    // The stamp from the header must exist and match a fresh FileStampOf for the same path.
    EXPECT_TRUE(header.Stamp.Exists());
    EXPECT_EQ(FileStampOf(path), header.Stamp);
  }
}

}  // namespace
}  // namespace hueglass
