// The header-only read and file stamps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "color/GIMPColor.h"
#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"
#include "support/ColorSupport.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::Escaped;
using test::TTempDir;
using test::WriteFile;

std::string ScanName(std::string_view text, std::size_t step) {
  TPaletteHeaderScan scan;
  for (std::size_t at = 0; at < text.size() && !scan.Done(); at += step)
    scan.Feed(text.substr(at, step));
  scan.Finish();
  return scan.Name();
}

// Texts whose name comes before any color: the scan must find what the reader finds, however
// the bytes are cut into blocks.
TEST(PaletteHeader, ScanFindsTheReadersNameInAnyBlocks) {
  const std::string rows[] = {
      "GIMP Palette\nName: Plain\nColumns: 4\n1 2 3 a\n",
      "GIMP Palette\r\nName: Windows\r\n1 2 3 a\r\n",
      "GIMP Palette\rName: Old Mac\r1 2 3 a\r",
      "GIMP Palette\n\rName: LF CR\n",
      "GIMP Palette\n# comment: with a colon\nname : not the key\nNAME:   Loud  \nName: 2nd\n",
      "Name: on the format line\n1 2 3 a\n",
      "GIMP Palette\nName:\tTabbed\tname\t\n",
      "GIMP Palette\nName: no line end",
      "GIMP Palette\nName: before nul\0Name: after\n"s,
      "GIMP Palette\n\0Name: after nul\n"s,
      "GIMP Palette\n255 0 0 Red: bright\nName: after a color\n",
      "GIMP Palette\n#CZ ButtonFace Button Face\nName: after a system color\n",
      "GIMP Palette\n   \n#plain comment\n\t\nName: after blank lines\n",
      "GIMP Palette\n",
      "",
      // Long lines, whose state the scan carries from block to block.
      "GIMP Palette" + std::string(5000, 'B') + "\nName: past a long format line\n",
      "GIMP Palette\n" + std::string(5000, ' ') + "7 x\nName: after a color with blanks\n",
      "GIMP Palette\n" + std::string(5000, '9') + "9 x\nName: after a color too long\n",
      "GIMP Palette\n# " + std::string(5000, 'c') + "\nName: past a long comment\n",
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(Escaped(text));
    const TGIMPPalette whole = test::PaletteFromText(text);
    const bool nameAfterColor = text.find("after a") != std::string::npos;
    const std::string want = nameAfterColor ? "" : whole.Name;
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, text.size() + 1}) {
      SCOPED_TRACE(step);
      EXPECT_EQ(Escaped(ScanName(text, step)), Escaped(want));
    }
  }
}

TEST(PaletteHeader, EveryFixtureGivesTheNameLoadFromFileGives) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(HUEGLASS_TEST_DATA)) {
    if (entry.path().extension() != ".gpl") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    TGIMPPalette whole;
    TFileStamp stamp;
    TPaletteHeader header;
    try {
      whole.LoadFromFile(entry.path().string(), stamp);
    } catch (const TPaletteFileError& e) {
      // What the reader refuses, the header read refuses the same way.
      ASSERT_EQ(e.code(), TPaletteErrc::peNotAPalette);
      EXPECT_THROW(ReadPaletteHeader(entry.path().string(), header), TPaletteFileError);
      continue;
    }
    ASSERT_TRUE(ReadPaletteHeader(entry.path().string(), header));
    EXPECT_EQ(Escaped(header.Name), Escaped(whole.Name));
    EXPECT_EQ(header.Stamp, stamp);
    EXPECT_EQ(header.Stamp, FileStampOf(entry.path().string()));
  }
  EXPECT_GT(files, 10);
}

// Bytes this process has read through read() so far (Linux).
bool BytesRead(long long& bytes) {
  std::ifstream io("/proc/self/io");
  std::string key;
  while (io >> key >> bytes)
    if (key == "rchar:") return true;
  return false;
}

TEST(PaletteHeader, ReadsTheHeadNotTheColors) {
  TTempDir dir;
  std::string colors;
  for (int i = 0; i < 100000; ++i) colors += "1 2 3 color\n";
  // A CR LF cut by the first block, a name in the second, then 1.2 MB of colors.
  std::string head = "GIMP Palette\n#";
  head += std::string(4096 - head.size() - 2, 'c') + "\r\nName: Far down\n";
  WriteFile(dir / "named.gpl", head + colors);
  // No name: the scan ends in the first color line, though that line is 2 MB long.
  WriteFile(dir / "unnamed.gpl",
            "GIMP Palette\n1 2 3 " + std::string(2 << 20, 'n') + "\n" + colors);

  for (const char* file : {"named.gpl", "unnamed.gpl"}) {
    SCOPED_TRACE(file);
    long long before = 0, after = 0;
    ASSERT_TRUE(BytesRead(before)) << "no /proc/self/io";
    TPaletteHeader header;
    ASSERT_TRUE(ReadPaletteHeader(dir / file, header));
    ASSERT_TRUE(BytesRead(after));
    EXPECT_LT(after - before, 64 * 1024);
    EXPECT_EQ(header.Name, file == std::string("named.gpl") ? "Far down" : "");
    EXPECT_EQ(header.Stamp.Size, static_cast<long long>(fs::file_size(dir / file)));
  }
}

// Read in steps of no time at all, a block a step, the header is the one read at once; a
// line past the limit is refused by both, as the reader refuses it.
TEST(PaletteHeader, AReadInStepsGivesWhatAReadAtOnceGives) {
  TTempDir dir;
  const std::size_t kMax = MaxPaletteLineBytes;
  WriteFile(dir / "one-line.gpl", "GIMP Palette" + std::string(kMax - 12, 'B'));
  WriteFile(dir / "late-name.gpl",
            "GIMP Palette\n#" + std::string(kMax - 1, 'c') + "\nName: Late\n");
  WriteFile(dir / "one-line-over.gpl", "GIMP Palette" + std::string(64 << 20, 'B'));
  WriteFile(dir / "second-line-over.gpl", "GIMP Palette\n" + std::string(kMax + 1, 'B') + "\n");
  WriteFile(dir / "name-over.gpl", "GIMP Palette\nName: " + std::string(kMax, 'n') + "\n");
  for (const char* file : {"one-line.gpl", "late-name.gpl", "missing.gpl", "one-line-over.gpl",
                           "second-line-over.gpl", "name-over.gpl"}) {
    SCOPED_TRACE(file);
    const bool over = std::string(file).find("over") != std::string::npos;
    TPaletteHeader whole;
    TPaletteHeaderRead read(dir / file);
    int steps = 1;
    if (over) {
      try {
        ReadPaletteHeader(dir / file, whole);
        ADD_FAILURE() << "read at once";
      } catch (const TPaletteFileError& e) {
        EXPECT_EQ(e.code(), TPaletteErrc::peLineTooLong);
      }
      try {
        while (!read.Step(std::chrono::steady_clock::duration::zero())) ++steps;
        ADD_FAILURE() << "read in steps";
      } catch (const TPaletteFileError& e) {
        EXPECT_EQ(e.code(), TPaletteErrc::peLineTooLong);
      }
      EXPECT_LT(steps, 10);  // refused near the limit, not read on to the end
      continue;
    }
    const bool found = ReadPaletteHeader(dir / file, whole);
    while (!read.Step(std::chrono::steady_clock::duration::zero())) ++steps;
    EXPECT_EQ(read.Found(), found);
    EXPECT_EQ(read.Header().Name, whole.Name);
    EXPECT_EQ(read.Header().Stamp, whole.Stamp);
    if (found) {
      EXPECT_GT(steps, 4);  // a long line is not read in one step
    }
  }
}

TEST(PaletteHeader, NothingThereLeavesTheHeaderAndOddFilesThrow) {
  TTempDir dir;
  ASSERT_TRUE(fs::create_directory(dir / "folder.gpl"));
  ASSERT_EQ(::mkfifo((dir / "fifo.gpl").c_str(), 0644), 0);
  for (const std::string& path : {dir / "missing.gpl", dir / "folder.gpl"}) {
    SCOPED_TRACE(path);
    TPaletteHeader header{"kept", {}};
    EXPECT_FALSE(ReadPaletteHeader(path, header));
    EXPECT_EQ(header.Name, "kept");
    EXPECT_FALSE(FileStampOf(path).Exists() && path.find("missing") != std::string::npos);
  }
  TPaletteHeader header;
  try {
    ReadPaletteHeader(dir / "fifo.gpl", header);  // would hang if it opened the FIFO to read
    ADD_FAILURE() << "no error for a FIFO";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "fifo.gpl"), std::string::npos) << e.what();
  }
}

void SetModified(const std::string& path, long seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(PaletteHeader, StampsTellAChangedFile) {
  TTempDir dir;
  const std::string path = dir / "p.gpl";
  WriteFile(path, "GIMP Palette\nName: One\n1 2 3 a\n");
  SetModified(path, 1000000000);
  TPaletteHeader header;
  ASSERT_TRUE(ReadPaletteHeader(path, header));
  EXPECT_TRUE(header.Stamp.Exists());
  EXPECT_EQ(FileStampOf(path), header.Stamp);

  struct Row {
    const char* name;
    void (*change)(const std::string& path);
  };
  const Row rows[] = {
      {"same size, other bytes, same modification time",
       [](const std::string& p) {
         WriteFile(p, "GIMP Palette\nName: Two\n1 2 3 a\n");
         SetModified(p, 1000000000);
       }},
      {"modification time only", [](const std::string& p) { SetModified(p, 1000000001); }},
      {"replaced by a rename",
       [](const std::string& p) {
         TGIMPPalette q;
         q.LoadFromFile(p);
         q.SaveToFile(p);
       }},
      {"appended to", [](const std::string& p) { std::ofstream(p, std::ios::app) << "4 5 6 b\n"; }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TFileStamp before = FileStampOf(path);
    // The status-change time has a clock tick's granularity; let it move on.
    ::usleep(20000);
    row.change(path);
    EXPECT_NE(FileStampOf(path), before);
  }
  EXPECT_FALSE(FileStampOf(path).Exists());
}

}  // namespace
}  // namespace hueglass
