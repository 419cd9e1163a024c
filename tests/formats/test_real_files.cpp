// Real palette files of other programs, as Debian ships them, and Debian's files that only
// look like palettes. scripts/test-extra unpacks the packages (never installing them) and
// names the folders; without them these tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "FormatSupport.h"
#include "color/PathText.h"
#include "formats/PaletteFormats.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;

// Returns the variable's value, or an empty string when it is unset, so each test skips on an
// empty result instead of handling a null pointer.
std::string Folder(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

// Reads each matching file under the folder and tallies the files by the format the reader
// reports, so a file taken as the wrong format shows in the counts below; the exact counts hold
// only for the packages unpacked into that folder.
TEST(RealFiles, LibreOfficeScribusAndKritaPalettesAreReadWhole) {
  const std::string root = Folder("HUEGLASS_REAL_PALETTES");
  if (root.empty()) GTEST_SKIP() << "HUEGLASS_REAL_PALETTES names no folder";
  std::map<TPaletteFormat, int> files;
  std::map<std::string, TPaletteImport> byName;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(PathOf(root))) {
    const std::string path = TextOf(e.path());
    // A plain substring test on the whole path, written with forward slashes, picks the palette
    // folders; a file elsewhere with a palette extension is not read.
    const bool palette = path.find("/share/palette/") != std::string::npos ||
                         path.find("/scribus/swatches/") != std::string::npos ||
                         path.find("/krita/palettes/") != std::string::npos;
    if (!e.is_regular_file() || !palette || !IsPaletteFileName(path, ".soc .xml .sbz .kpl .gpl"))
      continue;
    SCOPED_TRACE(path);
    TPaletteImport import;
    TFileStamp stamp;
    // ASSERT ends the test at the first file that will not read, so the tallies are never checked
    // after a partial walk.
    ASSERT_TRUE(ReadPaletteFile(path, import, stamp));
    EXPECT_GT(import.Palette.Count(), 0);
    // The streamed message is built only when the expectation fails, that is when Problems holds
    // something, so front() is never taken on an empty list.
    EXPECT_TRUE(import.Problems.empty()) << import.Problems.front();
    ++files[import.Format];
    byName[TextOf(e.path().filename())] = std::move(import);
  }
  EXPECT_EQ(files[TPaletteFormat::pfSoc], 8);
  EXPECT_EQ(files[TPaletteFormat::pfScribus], 34);  // Debian 12's scribus-data 1.5.8
  EXPECT_EQ(files[TPaletteFormat::pfSwatchBooker], 1);
  EXPECT_GE(files[TPaletteFormat::pfGpl], 10);  // Krita's own palettes are GIMP's format

  const TPaletteImport& hlc = byName["freecolour-hlc.soc"];
  ASSERT_GT(hlc.Palette.Count(), 0);
  EXPECT_EQ(test::Entries(hlc)[0], "#1B1B1B HLC 000 10 00");
  const TPaletteImport& ral = byName["Wikipedia_RAL_Classic.sbz"];
  EXPECT_EQ(ral.Palette.Name, "Wikipedia RAL CLASSIC");
  EXPECT_EQ(ral.Palette.Count(), 213);
  // The EXPECT on the count goes on after a failure, so this ASSERT is what guards Item(0) below.
  ASSERT_GT(ral.Palette.Count(), 0);
  EXPECT_EQ(std::string(ral.Palette.Item(0).Name.View()),
            "RAL 1000 Gr\xC3\xBC"
            "nbeige ");
  EXPECT_EQ(ral.Spot.size(), 213u);
  // Every shade of black ink is CMYK: all approximate.
  const TPaletteImport& k = byName["Shades_of_K.xml"];
  EXPECT_EQ(k.Approximate.size(), static_cast<std::size_t>(k.Palette.Count()));
  EXPECT_GT(byName["Bundesregierung_HKS.xml"].Skipped, 0);  // its registration mark
}

// Each file with one of three extensions under the folder must be refused with peNotAPalette;
// reading it without a throw is a failure, and an exception of another type escapes the loop and
// fails the test.
TEST(RealFiles, DebiansLookAlikesAreNoPalettes) {
  const std::string root = Folder("HUEGLASS_REAL_TRAPS");
  if (root.empty()) GTEST_SKIP() << "HUEGLASS_REAL_TRAPS names no folder";
  int seen = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(PathOf(root))) {
    const std::string path = TextOf(e.path());
    if (!e.is_regular_file() || !IsPaletteFileName(path, ".soc .gpl .ase")) continue;
    SCOPED_TRACE(path);
    ++seen;
    TPaletteImport import;
    TFileStamp stamp;
    try {
      ReadPaletteFile(path, import, stamp);
      ADD_FAILURE() << "read as a palette";
    } catch (const TPaletteFileError& error) {
      EXPECT_EQ(error.code(), make_error_code(TPaletteErrc::peNotAPalette));
    }
  }
  // More than 100 files must have been tried, so a wrong or empty folder fails instead of passing
  // with nothing checked.
  EXPECT_GT(seen, 100);
}

}  // namespace
}  // namespace hueglass
