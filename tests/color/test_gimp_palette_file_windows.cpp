// Palette files the Windows way: no byte translated, the file stamp from the handle, a
// file replaced over an existing one, and Windows' own refusals (a file another program
// holds open without share flags, the read-only attribute). Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "color/GIMPColor.h"
#include "support/ColorSupport.h"
#include "support/FileTricks.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(TextOf(entry.path().filename()));
  return names;
}

TGIMPPalette Sky() {
  TGIMPPalette p;
  p.Name = "Sky";
  p.AddNamedColor(RGBColor(0, 0, 255), "Blue");
  return p;
}

template <typename F>
void ExpectErrorNaming(F f, const std::string& path, const std::string& reason) {
  try {
    f();
    ADD_FAILURE() << "no error thrown";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(reason), std::string::npos) << what;
  }
}

// The C runtime's text mode would turn LF into CR LF on writing, and stop reading at
// byte 0x1A: every byte must come back as it was.
TEST(WindowsFiles, BytesGoOutAndComeInUntranslated) {
  TTempDir dir;
  TGIMPPalette p = Sky();
  p.AddNamedColor(RGBColor(1, 2, 3), "after \x1A the end-of-file byte");
  p.SaveToFile(dir / "raw.gpl");
  const std::string bytes = ReadFile(dir / "raw.gpl");
  EXPECT_EQ(bytes, p.SaveToText());
  EXPECT_EQ(bytes.find('\r'), std::string::npos);

  TGIMPPalette back;
  back.LoadFromFile(dir / "raw.gpl");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item(1).Name, "after \x1A the end-of-file byte");

  WriteFile(dir / "crlf.gpl",
            "GIMP Palette\r\nName: Kept\r\n1 2 3 a\r\n\x1A"
            "4 5 6 b\n");
  TPaletteHeader header;
  ASSERT_TRUE(ReadPaletteHeader(dir / "crlf.gpl", header));
  EXPECT_EQ(header.Name, "Kept");
  TGIMPPalette crlf;
  crlf.LoadFromFile(dir / "crlf.gpl");
  EXPECT_EQ(crlf.Count(), 2);
}

TEST(WindowsFiles, SaveReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  TTempDir dir;
  WriteFile(dir / "f.gpl", "GIMP Palette\nName: Old\n");
  for (int round = 0; round < 2; ++round) {
    Sky().SaveToFile(dir / "f.gpl");
    EXPECT_EQ(ReadFile(dir / "f.gpl"), Sky().SaveToText());
  }
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"f.gpl"});
}

// The stamp names the file (volume and file index), so a replacement differs even with
// the same bytes; the handle and the path give the same stamp.
TEST(WindowsFiles, StampsTellTheFileAndAreTheSameByHandleAndByPath) {
  TTempDir dir;
  const std::string path = dir / "p.gpl";
  WriteFile(path, "GIMP Palette\nName: One\n");
  TPaletteHeader header;
  ASSERT_TRUE(ReadPaletteHeader(path, header));
  EXPECT_NE(header.Stamp.Inode, 0u);
  EXPECT_EQ(FileStampOf(path), header.Stamp);

  const TFileStamp before = FileStampOf(path);
  TGIMPPalette same;
  same.LoadFromFile(path);
  same.SaveToFile(path);  // a new file renamed over the old one
  const TFileStamp after = FileStampOf(path);
  EXPECT_NE(after, before);
  EXPECT_NE(after.Inode, before.Inode);
  EXPECT_EQ(after.Device, before.Device);
  EXPECT_EQ(FileStampOf(path), after);
  fs::remove(PathOf(path));
  EXPECT_FALSE(FileStampOf(path).Exists());
}

// Another program holds the file open without share flags: reading fails naming the
// path and the reason, and a save may not replace it.
TEST(WindowsFiles, AFileHeldOpenWithoutShareFlagsIsUnreadable) {
  TTempDir dir;
  const std::string path = dir / "held.gpl";
  ASSERT_TRUE(test::MakeUnreadable(path));
  TGIMPPalette p = Sky();
  p.Modified = true;
  ExpectErrorNaming([&] { p.LoadFromFile(path); }, path, "Permission denied");
  EXPECT_EQ(p.Count(), 1);
  EXPECT_FALSE(p.Modified);
  TPaletteHeader header;
  ExpectErrorNaming([&] { ReadPaletteHeader(path, header); }, path, "Permission denied");
  ExpectErrorNaming([&] { Sky().SaveToFile(path); }, path, "Permission denied");
  EXPECT_TRUE(test::IsUnreadable(path));
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"held.gpl"});
}

// The read-only attribute keeps a file readable; the library refuses to replace it
// (test_palette_library: a Favourites file without the write bit, which is this attribute
// on Windows).
TEST(WindowsFiles, AReadOnlyFileIsReadAndStamped) {
  TTempDir dir;
  const std::string path = dir / "ro.gpl";
  WriteFile(path, "GIMP Palette\nName: Old\n");
  ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
  TGIMPPalette p;
  TFileStamp stamp;
  p.LoadFromFile(path, stamp);
  EXPECT_EQ(p.Name, "Old");
  EXPECT_EQ(stamp, FileStampOf(path));
  const fs::perms perms = fs::status(PathOf(path)).permissions();
  EXPECT_EQ(perms & fs::perms::owner_write, fs::perms::none);
  ::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, NothingOrAFolderLeavesThePaletteAndOtherErrorsNameThePath) {
  TTempDir dir;
  ASSERT_TRUE(fs::create_directory(PathOf(dir / "x.gpl")));
  WriteFile(dir / "plain", "GIMP Palette\n");
  for (const std::string& path : {dir / "missing.gpl", dir / "no/such.gpl", dir / "x.gpl"}) {
    SCOPED_TRACE(path);
    TGIMPPalette p = Sky();
    EXPECT_NO_THROW(p.LoadFromFile(path));
    EXPECT_EQ(p.Count(), 1);
  }
  ExpectErrorNaming([&] { Sky().SaveToFile(dir / "x.gpl"); }, dir / "x.gpl", "Is a directory");
  ExpectErrorNaming([&] { Sky().SaveToFile(dir / "no/f.gpl"); }, dir / "no/f.gpl",
                    "No such file or directory");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"plain", "x.gpl"}));
}

}  // namespace
}  // namespace hueglass
