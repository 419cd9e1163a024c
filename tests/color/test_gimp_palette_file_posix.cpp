/*
 * Exercises reading and saving palette files on POSIX file systems, each test in its own temporary
 * directory. The read cases cover missing paths, directories, dangling links, FIFOs, devices,
 * symlink loops, unreadable files and oversized files. The save cases cover kept modes, symlink
 * targets, size-limit failures and directories where nothing can be created. Marked and
 * ExpectUnchanged together show that a load which found nothing left the palette as it was,
 * Modified included. ExpectErrorNaming requires a std::runtime_error whose message contains the
 * path and the reason. A stepped TPaletteFileRead is checked against LoadFromFile on every
 * fixture.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "color/GIMPColor.h"
#include "support/ColorSupport.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

namespace hueglass {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

// The file names left in a directory, used to show a save leaves no temporary file behind.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TGIMPPalette Sky() {
  TGIMPPalette p;
  p.Name = "Sky";
  p.Columns = 4;
  p.AddNamedColor(RGBColor(0, 0, 255), "Blue");
  p.AddNamedColor(RGBColor(135, 206, 235), "Light");
  return p;
}

TGIMPPalette Marked() {
  TGIMPPalette p;
  p.Name = "keep";
  p.Columns = 2;
  p.AddNamedColor(RGBColor(1, 2, 3), "entry");
  return p;
}

// Modified must still be true: the load that found nothing did not clear it, unlike a load that
// reads or fails.
void ExpectUnchanged(const TGIMPPalette& p) {
  EXPECT_EQ(p.Name, "keep");
  EXPECT_EQ(p.Columns, 2);
  EXPECT_EQ(p.Count(), 1);
  EXPECT_TRUE(p.Modified);
}

// Runs `f`, which must throw a std::runtime_error whose message holds every part.
template <typename F>
std::string ExpectErrorNaming(F f, std::initializer_list<std::string> parts) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    for (const std::string& part : parts) EXPECT_NE(what.find(part), std::string::npos) << what;
    return what;
  }
  // Reached only when f returned normally; an exception not derived from runtime_error leaves this
  // function and fails the test.
  ADD_FAILURE() << "no error thrown";
  return {};
}

TEST(GIMPPaletteFile, LoadLeavesThePaletteWhenNothingOrADirectoryIsThere) {
  TTempDir dir;
  ASSERT_TRUE(fs::create_directory(dir / "x.gpl"));
  WriteFile(dir / "plain", "GIMP Palette\n");
  fs::create_symlink(dir / "gone.gpl", dir / "dangling.gpl");
  const struct {
    const char* name;
    std::string path;
  } rows[] = {
      {"missing file", dir / "missing.gpl"},         {"missing directory", dir / "no/such.gpl"},
      {"below a regular file", dir / "plain/x.gpl"}, {"directory", dir / "x.gpl"},
      {"dangling symlink", dir / "dangling.gpl"},
  };
  // Besides plain absence, a path through a regular file, a directory named like a palette and a
  // link to nothing all count as no file: no throw and no change.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPPalette p = Marked();
    EXPECT_NO_THROW(p.LoadFromFile(row.path));
    ExpectUnchanged(p);
  }
}

TEST(GIMPPaletteFile, LoadFollowsSymlinks) {
  TTempDir dir;
  fs::create_symlink(HUEGLASS_TEST_DATA "/crlf-endings.gpl", dir / "link.gpl");
  TGIMPPalette p;
  // Setting Modified first shows that a successful load clears it.
  p.Modified = true;
  p.LoadFromFile(dir / "link.gpl");
  EXPECT_EQ(p.Name, "Windows");
  EXPECT_EQ(p.Count(), 3);
  EXPECT_FALSE(p.Modified);
}

// Opening a FIFO blocks until a writer comes; these would hang if the reader opened them.
TEST(GIMPPaletteFile, LoadRefusesFifosAndDevicesWithoutOpeningThem) {
  TTempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.gpl").c_str(), 0644), 0);
  fs::create_symlink(dir / "fifo.gpl", dir / "link.gpl");
  const struct {
    const char* name;
    std::string path;
  } rows[] = {
      {"fifo", dir / "fifo.gpl"},
      {"symlink to a fifo", dir / "link.gpl"},
      {"character device", "/dev/null"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPPalette p = Marked();
    // The message carries the path as given, so for the symlink row it holds the link's path, not
    // the FIFO's.
    ExpectErrorNaming([&] { p.LoadFromFile(row.path); }, {row.path, "not a regular file"});
    EXPECT_EQ(p.Count(), 1);
    EXPECT_FALSE(p.Modified);  // reading ended, by an error
  }
}

// Bytes this process has read through read() so far (Linux).
long long BytesRead() {
  // The file holds "key: value" pairs; the loop stops at rchar, and -1 comes back when the file or
  // the key is missing.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long bytes = -1;
  while (io >> key >> bytes)
    if (key == "rchar:") return bytes;
  return -1;
}

// A file larger than a palette can be (a sparse one here) is refused before it is read, by
// every reader.
TEST(GIMPPaletteFile, AFileTooLargeToBeAPaletteIsRefusedUnread) {
  TTempDir dir;
  const std::string path = dir / "sparse.gpl";
  WriteFile(path, "GIMP Palette\nName: Huge\n");
  // Growing the file past its end makes it sparse: it reports a size over the limit without that
  // many bytes written.
  fs::resize_file(path, MaxPaletteFileSize + 1);
  const struct {
    const char* name;
    void (*read)(const std::string& path);
  } rows[] = {
      {"LoadFromFile", [](const std::string& p) { TGIMPPalette().LoadFromFile(p); }},
      {"ReadPaletteHeader",
       [](const std::string& p) {
         TPaletteHeader header;
         ReadPaletteHeader(p, header);
       }},
      {"TPaletteFileRead",
       [](const std::string& p) {
         TPaletteFileRead read(p);
         // Step is called with a one-hour budget until it reports done; the size error must come
         // before the body is read.
         while (!read.Step(std::chrono::hours(1))) {
         }
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const long long before = BytesRead();
    try {
      row.read(path);
      ADD_FAILURE() << "read a file of " << fs::file_size(path) << " bytes";
    } catch (const TPaletteFileError& e) {
      EXPECT_EQ(e.code(), TPaletteErrc::peTooLarge);
      EXPECT_EQ(e.Path(), path);
    }
    // Less than a megabyte read in all shows the refusal came before the content.
    EXPECT_LT(BytesRead() - before, 1 << 20);
  }
  // At the limit a file is still read.
  fs::resize_file(path, MaxPaletteFileSize);
  TPaletteHeader header;
  // At exactly MaxPaletteFileSize the header written at the front is still found.
  ASSERT_TRUE(ReadPaletteHeader(path, header));
  EXPECT_EQ(header.Name, "Huge");
}

// Read in steps of no time at all, every fixture gives what LoadFromFile gives, and the same
// errors.
TEST(GIMPPaletteFile, AReadInStepsGivesWhatLoadFromFileGives) {
  TTempDir dir;
  std::string many = "GIMP Palette\nName: Many\n";
  // 100000 color lines give a zero-budget Step enough work to need more than four calls, which is
  // checked below.
  for (int i = 0; i < 100000; ++i) many += "1 2 3 c" + std::to_string(i) + "\n";
  many += "Columns: 7\n";  // a header value after the colors
  WriteFile(dir / "many.gpl", many);
  // Names too long for an entry that fill more than one block of names (a megabyte each),
  // and comment lines that leave room made for entries unused.
  std::string named = "GIMP Palette\n";
  for (int i = 0; i < 60000; ++i)
    named += "1 2 3 A\tcolor named at some length " + std::to_string(i) + "\n# note\n";
  WriteFile(dir / "long-names.gpl", named);
  // The FIFO, the missing file and the directory itself are cases the two readers must agree on:
  // an error, or nothing found.
  ASSERT_EQ(::mkfifo((dir / "fifo.gpl").c_str(), 0644), 0);
  std::vector<std::string> paths = {dir / "many.gpl", dir / "long-names.gpl", dir / "fifo.gpl",
                                    dir / "missing.gpl", dir.Path().string()};
  for (const auto& entry : fs::directory_iterator(HUEGLASS_TEST_DATA))
    if (entry.path().extension() == ".gpl") paths.push_back(entry.path().string());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TGIMPPalette whole;
    // The sentinel name stays only if LoadFromFile found nothing, and the test treats any change
    // as a found file.
    whole.Name = "(nothing read)";
    TFileStamp stamp;
    std::string error;
    try {
      whole.LoadFromFile(path, stamp);
    } catch (const std::exception& e) {
      error = e.what();
    }
    TPaletteFileRead read(path);
    int steps = 1;
    try {
      while (!read.Step(std::chrono::steady_clock::duration::zero())) ++steps;
      EXPECT_EQ(error, "");
    } catch (const std::exception& e) {
      // Both readers must fail with the same message, and a failed stepped read is not compared
      // further.
      EXPECT_EQ(e.what(), error);
      continue;
    }
    const bool found = whole.Name != "(nothing read)";
    EXPECT_EQ(read.Found(), found);
    if (!found) continue;
    const TGIMPPalette& stepped = read.Palette();
    // Comparing the saved text checks every entry and the headers in one go.
    EXPECT_EQ(stepped.SaveToText(), whole.SaveToText());
    EXPECT_EQ(stepped.Name, whole.Name);
    EXPECT_EQ(stepped.Columns, whole.Columns);
    EXPECT_FALSE(stepped.Modified);
    // The stepped read must report the same file stamp that LoadFromFile filled in.
    EXPECT_EQ(read.Stamp(), stamp);
    if (path == dir / "many.gpl") {
      EXPECT_EQ(stepped.Columns, 7);
      EXPECT_GT(steps, 4);
    }
  }
}

TEST(GIMPPaletteFile, LoadOfAnUnreadableFileThrowsNamingPathAndReason) {
  TTempDir dir;
  // Two links pointing at each other make opening fail with ELOOP, which must be an error rather
  // than "nothing there".
  fs::create_symlink(dir / "b.gpl", dir / "a.gpl");
  fs::create_symlink(dir / "a.gpl", dir / "b.gpl");
  TGIMPPalette p = Marked();
  try {
    p.LoadFromFile(dir / "a.gpl");
    ADD_FAILURE() << "no error for a symlink loop";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::too_many_symbolic_link_levels);
    // The message must hold both the path and the system's text for ELOOP.
    EXPECT_NE(std::string(e.what()).find(dir / "a.gpl"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(std::generic_category().message(ELOOP)), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(p.Modified);
}

TEST(GIMPPaletteFile, LoadWithoutReadPermissionThrowsNamingPathAndReason) {
  TTempDir dir;
  test::TOrdinaryUser user({dir.Path()});
  WriteFile(dir / "locked.gpl", "GIMP Palette\n1 2 3 x\n");
  fs::permissions(dir / "locked.gpl", fs::perms::none);
  TGIMPPalette q;
  ExpectErrorNaming([&] { q.LoadFromFile(dir / "locked.gpl"); },
                    {dir / "locked.gpl", "Permission denied"});
  // The failed load adds nothing to the empty palette.
  EXPECT_EQ(q.Count(), 0);
}

TEST(GIMPPaletteFile, SaveWritesTheWholeTextAndNoTemporaryFile) {
  TTempDir dir;
  // Setting umask 022 fixes the expected mode at 0644 whatever the caller's mask is; the old mask
  // is put back right after the save.
  const mode_t mask = ::umask(022);
  Sky().SaveToFile(dir / "sky.gpl");
  ::umask(mask);
  EXPECT_EQ(ReadFile(dir / "sky.gpl"), ReadFile(HUEGLASS_TEST_DATA "/sky.golden.gpl"));
  EXPECT_EQ(ModeOf(dir / "sky.gpl"), 0644u);
  // Only sky.gpl is left, so no temporary file used during the write remains.
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"sky.gpl"});
}

TEST(GIMPPaletteFile, SaveKeepsTheModeOfTheOldFile) {
  // Modes such as 0604 and 0755 do not come from the usual umask, so the save must carry over the
  // old file's mode.
  for (const unsigned mode : {0600u, 0640u, 0755u, 0604u}) {
    SCOPED_TRACE(mode);
    TTempDir dir;
    WriteFile(dir / "f.gpl", "old");
    fs::permissions(dir / "f.gpl", static_cast<fs::perms>(mode));
    Sky().SaveToFile(dir / "f.gpl");
    EXPECT_EQ(ModeOf(dir / "f.gpl"), mode);
    EXPECT_EQ(ReadFile(dir / "f.gpl"), Sky().SaveToText());
  }
}

TEST(GIMPPaletteFile, SaveThroughASymlinkReplacesItsTarget) {
  // A relative link target resolves from the link's directory (links/), so "../real/f.gpl" reaches
  // the same file as the absolute path.
  for (const bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "relative link" : "absolute link");
    TTempDir dir;
    fs::create_directory(dir / "links");
    fs::create_directory(dir / "real");
    WriteFile(dir / "real/f.gpl", "old");
    fs::permissions(dir / "real/f.gpl", static_cast<fs::perms>(0640));
    fs::create_symlink(relative ? fs::path("../real/f.gpl") : fs::path(dir / "real/f.gpl"),
                       dir / "links/f.gpl");
    Sky().SaveToFile(dir / "links/f.gpl");
    // The link stays a link, its target gets the new text and keeps 0640, and neither directory
    // gains a stray file.
    EXPECT_TRUE(fs::is_symlink(dir / "links/f.gpl"));
    EXPECT_EQ(ReadFile(dir / "real/f.gpl"), Sky().SaveToText());
    EXPECT_EQ(ModeOf(dir / "real/f.gpl"), 0640u);
    EXPECT_EQ(Names(dir / "links"), std::set<std::string>{"f.gpl"});
    EXPECT_EQ(Names(dir / "real"), std::set<std::string>{"f.gpl"});
  }
}

// A size limit makes the write fail half-way, also for root.
TEST(GIMPPaletteFile, FailedWriteLeavesTheOldFileIntact) {
  TTempDir dir;
  const std::string old = "GIMP Palette\nName: Old\n001 002 003 kept\n";
  WriteFile(dir / "f.gpl", old);
  TGIMPPalette big;
  for (int i = 0; i < 2000; ++i) big.AddNamedColor(i, "a color with a longish name");

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // 4096 bytes is far below the size of 2000 long-named entries, so the write runs into EFBIG part
  // way through.
  small.rlim_cur = 4096;
  // With SIGXFSZ ignored, going over the limit makes the write fail with EFBIG instead of the
  // signal ending the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string what;
  int code = 0;
  try {
    big.SaveToFile(dir / "f.gpl");
  } catch (const std::system_error& e) {
    what = e.what();
    code = e.code().value();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(code, EFBIG);
  EXPECT_NE(what.find(dir / "f.gpl"), std::string::npos) << what;
  // The old file must be byte for byte as before, with no partial file left beside it.
  EXPECT_EQ(ReadFile(dir / "f.gpl"), old);
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"f.gpl"});
}

TEST(GIMPPaletteFile, SaveErrorsNameThePathAndTouchNothing) {
  TTempDir dir;
  fs::create_directory(dir / "dir.gpl");
  WriteFile(dir / "dir.gpl/inside", "x");
  WriteFile(dir / "plain", "plain text");
  ASSERT_EQ(::mkfifo((dir / "fifo.gpl").c_str(), 0644), 0);
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } rows[] = {
      {"target is a directory", dir / "dir.gpl", "Is a directory"},
      {"directory missing", dir / "no/f.gpl", "No such file or directory"},
      {"below a regular file", dir / "plain/f.gpl", "Not a directory"},
      {"target is a fifo", dir / "fifo.gpl", "not a regular file"},
  };
  // The reasons are the system texts for EISDIR, ENOENT and ENOTDIR; the FIFO is refused with "not
  // a regular file".
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectErrorNaming([&] { Sky().SaveToFile(row.path); }, {row.path, row.reason});
  }
  // No case created, removed or changed anything.
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"dir.gpl", "fifo.gpl", "plain"}));
  EXPECT_EQ(Names(dir / "dir.gpl"), std::set<std::string>{"inside"});
  EXPECT_EQ(ReadFile(dir / "plain"), "plain text");
  EXPECT_EQ(fs::status(dir / "fifo.gpl").type(), fs::file_type::fifo);
}

TEST(GIMPPaletteFile, SaveFailsAndLeavesTheFileWhereNoTemporaryFileCanBeMade) {
  TTempDir dir;
  test::TOrdinaryUser user({dir.Path()});
  WriteFile(dir / "f.gpl", "old");
  // With read and execute but no write on the directory, f.gpl itself stays writable, yet no new
  // file can be made beside it; the save must then fail and leave "old" in place.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectErrorNaming([&] { Sky().SaveToFile(dir / "f.gpl"); }, {dir / "f.gpl", "Permission denied"});
  EXPECT_EQ(ReadFile(dir / "f.gpl"), "old");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"f.gpl"});
}

}  // namespace
}  // namespace hueglass
