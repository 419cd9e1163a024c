// Reading and saving palette files on disk.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "color/GIMPPalette.h"
#include "color/NativeFile.h"
#include "color/PaletteFileRead.h"
#include "color/PathText.h"
#include "color/PaletteHeader.h"
#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"
#include "color/PaletteTag.h"
#include "color/PaletteTextParse.h"
#include "color/SaveFile.h"

namespace hueglass {

namespace {

[[noreturn]] void ThrowErrno(int err, const std::string& what, const std::string& path) {
  throw TPaletteFileError(std::error_code(err, std::generic_category()), what, path);
}

[[noreturn]] void ThrowNotRegular(const std::string& what, const std::string& path) {
  throw TPaletteFileError(TPaletteErrc::peNotRegular, what, path);
}

class TFd {
 public:
  explicit TFd(int fd) : FFd(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (FFd >= 0) native::Close(FFd);
  }
  int Get() const { return FFd; }
  int Release() {
    const int fd = FFd;
    FFd = -1;
    return fd;
  }
  // Closes now and reports close's own error (NFS reports write errors there).
  int Close() {
    const int fd = FFd;
    FFd = -1;
    return native::Close(fd);
  }

 private:
  int FFd;
};

// Where a save through `path` really lands: symlinks are followed to their final target,
// so the link stays a link and the temporary file goes beside the real file.
std::filesystem::path SaveTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target = PathOf(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) return target;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;  // a loop: the open or rename below reports it
}

// Whether `path` names something to read: a missing path or a directory does not. `st` and
// `statErr` are what stat said, for OpenToRead.
bool SomethingToRead(const std::string& path, native::TEntryStatus& st, int& statErr) {
  statErr = native::StatusOf(path, st);
  if (statErr == ENOENT || statErr == ENOTDIR) return false;
  return !(statErr == 0 && st.Kind == native::TEntryKind::ekDirectory);
}

// Opens it, a regular file also once opened (`st` becomes what fstat says), or throws
// naming the path.
int OpenToRead(const std::string& path, native::TEntryStatus& st, int statErr) {
  if (statErr != 0) ThrowErrno(statErr, "cannot read palette", path);
  if (st.Kind != native::TEntryKind::ekRegular) ThrowNotRegular("cannot read palette", path);

  // Should a FIFO replace the file after the check, opening it must not hang.
  int fdNum = -1;
  if (const int err = native::OpenToRead(path, fdNum)) ThrowErrno(err, "cannot read palette", path);
  TFd fd(fdNum);
  if (const int err = native::StatusOf(fd.Get(), st)) ThrowErrno(err, "cannot read palette", path);
  if (st.Kind != native::TEntryKind::ekRegular) ThrowNotRegular("cannot read palette", path);
  // Refused before any byte is read: reading it would take the memory and the time.
  if (st.Size > MaxPaletteFileSize)
    throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", path);
  return fd.Release();
}

// Up to `size` bytes; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buf, std::size_t size, const std::string& path) {
  std::size_t got = 0;
  if (const int err = native::Read(fd, buf, size, got))
    ThrowErrno(err, "cannot read palette", path);
  return got;
}

void CloseFd(int& fd) {
  if (fd >= 0) native::Close(fd);
  fd = -1;
}

// Up to one block appended to `text`; false at the end of the file. A file that grows past
// the limit while it is read is refused too. The text is read into the room reserved for it
// (the file's size): going past that by a block would make the string copy all it holds
// into a buffer twice as large, at the very end of the read. Only a file that grew since it
// was measured is read past it.
bool ReadBlockInto(int fd, std::string& text, std::size_t block, const std::string& path) {
  const std::size_t size = text.size();
  const std::size_t room = text.capacity() - size;
  std::size_t n = 0;
  if (room > 0) {
    const std::size_t want = std::min(block, room);
    text.resize(size + want);
    n = ReadSome(fd, text.data() + size, want, path);
    text.resize(size + n);
  } else {
    char probe[4096];
    n = ReadSome(fd, probe, sizeof probe, path);
    text.append(probe, n);
  }
  if (static_cast<std::int64_t>(text.size()) > MaxPaletteFileSize)
    throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", path);
  return n > 0;
}

}  // namespace

void TGIMPPalette::LoadFromFile(const std::string& path) {
  TFileStamp stamp;
  LoadFromFile(path, stamp);
}

void TGIMPPalette::LoadFromFile(const std::string& path, TFileStamp& stamp) {
  native::TEntryStatus st;
  int statErr;
  if (!SomethingToRead(path, st, statErr)) return;
  // From here on reading has begun: it ends with Modified false, also by an error.
  Modified = false;
  TFd fd(OpenToRead(path, st, statErr));

  std::string text;
  if (st.Size > 0) text.reserve(static_cast<std::size_t>(st.Size));
  while (ReadBlockInto(fd.Get(), text, 65536, path)) {
  }
  // A file that does not say it is a palette is not read as one: random bytes would
  // otherwise become a black color with a garbled name.
  if (!HasPaletteTag(text))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", path);
  stamp = st.Stamp;
  TPaletteTextParse parse(*this, text, path);
  while (!parse.Step(static_cast<std::size_t>(-1))) {
  }
}

namespace {

// What a step reads or parses between looks at the clock: about a millisecond at most on a
// slow machine, page faults of the new entries included.
constexpr std::size_t kReadBlock = std::size_t{256} << 10;
constexpr std::size_t kParseLines = 2048;
// A file this small is read in one step whatever the budget: it takes well under a
// millisecond, and a palette chosen then shows at once.
constexpr std::int64_t kOneStepFile = 256 * 1024;

bool Spent(std::chrono::steady_clock::time_point start,
           std::chrono::steady_clock::duration budget) {
  return std::chrono::steady_clock::now() - start >= budget;
}

}  // namespace

TPaletteFileRead::TPaletteFileRead(std::string path) : FPath(std::move(path)) {}

TPaletteFileRead::~TPaletteFileRead() { CloseFd(FFd); }

void TPaletteFileRead::Open() {
  native::TEntryStatus st;
  int statErr;
  if (!SomethingToRead(FPath, st, statErr)) {
    FPhase = TPhase::rpDone;
    return;
  }
  FFound = true;
  FPalette.Modified = false;
  FFd = OpenToRead(FPath, st, statErr);
  FStamp = st.Stamp;
  if (st.Size > 0) FText.reserve(static_cast<std::size_t>(st.Size));
  FOneStep = st.Size <= kOneStepFile;
  FPhase = TPhase::rpRead;
}

// The lines are counted block by block as they come (as LoadFromText counts them: the line
// ends, LFs where there are any), so that making room for the entries needs no pass of its
// own over the whole text.
void TPaletteFileRead::ReadBlock() {
  const std::size_t before = FText.size();
  const bool more = ReadBlockInto(FFd, FText, kReadBlock, FPath);
  const std::string_view block = std::string_view(FText).substr(before);
  FLineFeeds += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
  FReturns += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\r'));
  if (more) return;
  CloseFd(FFd);
  if (!HasPaletteTag(FText))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", FPath);
  const std::size_t lines = (FLineFeeds > 0 ? FLineFeeds : FReturns) + 1;
  FParse = std::make_unique<TPaletteTextParse>(FPalette, FText, FPath,
                                               TPaletteTextParse::TStepwise{lines});
  FPhase = TPhase::rpParse;
}

bool TPaletteFileRead::Step(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  do {
    switch (FPhase) {
      case TPhase::rpOpen: Open(); break;
      case TPhase::rpRead: ReadBlock(); break;
      case TPhase::rpParse:
        if (FParse->Step(kParseLines)) {
          FParse.reset();
          FText = std::string();
          FPhase = TPhase::rpDone;
        }
        break;
      case TPhase::rpDone: break;
    }
  } while (FPhase != TPhase::rpDone && (FOneStep || !Spent(start, budget)));
  return FPhase == TPhase::rpDone;
}

// A UTF-8 byte-order mark and "GIMP Palette".
constexpr std::size_t kTagBytes = 3 + 12;

bool ReadPaletteHeader(const std::string& path, TPaletteHeader& header) {
  TPaletteHeaderRead read(path);
  while (!read.Step(std::chrono::steady_clock::duration::max())) {
  }
  if (read.Found()) header = read.Header();
  return read.Found();
}

TPaletteHeaderRead::TPaletteHeaderRead(std::string path) : FPath(std::move(path)) {}

TPaletteHeaderRead::~TPaletteHeaderRead() { CloseFd(FFd); }

// Header lines are short: a small first block usually holds the name; a file read further
// is read in blocks twice as large each time, up to 64 KB.
bool TPaletteHeaderRead::ReadBlock() {
  char buf[65536];
  const std::size_t size = std::min(sizeof buf, std::max<std::size_t>(4096, FRead));
  const std::size_t n = ReadSome(FFd, buf, size, FPath);
  FRead += n;
  if (FHead.size() < kTagBytes) FHead.append(buf, std::min(n, kTagBytes - FHead.size()));
  if (n == 0) {
    FScan.Finish();
    return true;
  }
  return FScan.Feed(std::string_view(buf, n)) && FHead.size() >= kTagBytes;
}

void TPaletteHeaderRead::Finish() {
  CloseFd(FFd);
  FDone = true;
  // Held to the same rule as LoadFromFile, so the chooser never lists what cannot be read.
  if (!HasPaletteTag(FHead))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", FPath);
  if (FScan.TooLong())
    throw TPaletteFileError(TPaletteErrc::peLineTooLong, "cannot read palette", FPath);
  FHeader.Name = FScan.Name();
}

bool TPaletteHeaderRead::Step(std::chrono::steady_clock::duration budget) {
  if (FDone) return true;
  const auto start = std::chrono::steady_clock::now();
  if (!FOpened) {
    FOpened = true;
    native::TEntryStatus st;
    int statErr;
    if (!SomethingToRead(FPath, st, statErr)) {
      FDone = true;
      return true;
    }
    FFd = OpenToRead(FPath, st, statErr);
    FFound = true;
    FHeader.Stamp = st.Stamp;
    FScan.SizeHint(static_cast<std::size_t>(st.Size));
  }
  while (!ReadBlock()) {
    if (Spent(start, budget)) return false;
  }
  Finish();
  return true;
}

void SaveFileAtomically(const std::string& path, const std::string& text) {
  const std::filesystem::path targetPath = SaveTarget(path);
  const std::string target = TextOf(targetPath);

  native::TEntryStatus old;
  const bool exists = native::StatusOf(target, old) == 0;
  if (exists && old.Kind == native::TEntryKind::ekDirectory)
    ThrowErrno(EISDIR, "cannot save palette", path);
  if (exists && old.Kind != native::TEntryKind::ekRegular)
    ThrowNotRegular("cannot save palette", path);

  const std::filesystem::path dir = targetPath.has_parent_path() ? targetPath.parent_path() : ".";
  const std::string base = "." + TextOf(targetPath.filename()) + ".tmp";

  // Our own unique name rather than mkstemp, so a new file gets the umask's mode.
  const auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string tmp;
  int fdNum = -1;
  int createErr = 0;
  for (int attempt = 0; attempt < 100 && fdNum < 0; ++attempt) {
    const std::string name = base + std::to_string(native::ProcessId()) + "-" +
                             std::to_string(stamp + static_cast<unsigned>(attempt));
    tmp = TextOf(dir / PathOf(name));
    createErr = native::CreateToWrite(tmp, fdNum);
    if (createErr != EEXIST && fdNum < 0) break;
  }
  // No temporary file possible here (a folder we may not write to, no free inode): the
  // save fails. Writing the file in place instead could leave it torn.
  if (fdNum < 0) ThrowErrno(createErr != 0 ? createErr : EEXIST, "cannot save palette", path);

  TFd fd(fdNum);
  int err = 0;
  if (exists) err = native::KeepModeOf(fd.Get(), old);
  if (err == 0) err = native::WriteAll(fd.Get(), text);
  if (err == 0) err = native::Sync(fd.Get());
  const int closeErr = fd.Close();
  if (err == 0) err = closeErr;
  if (err == 0) err = native::Replace(tmp, target);
  if (err != 0) {
    native::Remove(tmp);
    ThrowErrno(err, "cannot save palette", path);
  }

  // Make the rename itself durable; a failure here no longer endangers the data.
  native::SyncFolder(TextOf(dir));
}

void TGIMPPalette::SaveToFile(const std::string& path) const {
  SaveFileAtomically(path, SaveToText());
}

}  // namespace hueglass
