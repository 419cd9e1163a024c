// Reading and saving palette files on disk.
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "color/GIMPPalette.h"
#include "color/NativeFile.h"
#include "color/PathText.h"
#include "color/PaletteHeader.h"
#include "color/PaletteFileError.h"
#include "color/PaletteTag.h"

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

void WriteInPlace(const std::string& path, const std::string& target, const std::string& text) {
  int fdNum = -1;
  if (const int openErr = native::OpenToOverwrite(target, fdNum))
    ThrowErrno(openErr, "cannot save palette", path);
  TFd fd(fdNum);
  int err = native::WriteAll(fd.Get(), text);
  if (err == 0) err = native::Sync(fd.Get());
  const int closeErr = fd.Close();
  if (err == 0) err = closeErr;
  if (err != 0) ThrowErrno(err, "cannot save palette", path);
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
  if (const int err = native::OpenToRead(path, fdNum))
    ThrowErrno(err, "cannot read palette", path);
  TFd fd(fdNum);
  if (const int err = native::StatusOf(fd.Get(), st))
    ThrowErrno(err, "cannot read palette", path);
  if (st.Kind != native::TEntryKind::ekRegular) ThrowNotRegular("cannot read palette", path);
  return fd.Release();
}

// Up to `size` bytes; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buf, std::size_t size, const std::string& path) {
  std::size_t got = 0;
  if (const int err = native::Read(fd, buf, size, got))
    ThrowErrno(err, "cannot read palette", path);
  return got;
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
  char buf[65536];
  for (;;) {
    const std::size_t n = ReadSome(fd.Get(), buf, sizeof buf, path);
    if (n == 0) break;
    text.append(buf, n);
  }
  // A file that does not say it is a palette is not read as one: random bytes would
  // otherwise become a black color with a garbled name.
  if (!HasPaletteTag(text))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", path);
  stamp = st.Stamp;
  LoadFromText(text);
}

// A UTF-8 byte-order mark and "GIMP Palette".
constexpr std::size_t kTagBytes = 3 + 12;

bool ReadPaletteHeader(const std::string& path, TPaletteHeader& header) {
  native::TEntryStatus st;
  int statErr;
  if (!SomethingToRead(path, st, statErr)) return false;
  TFd fd(OpenToRead(path, st, statErr));

  // Header lines are short: a small block usually holds the name.
  TPaletteHeaderScan scan;
  char buf[4096];
  std::string head;  // the file's first bytes, enough for its format tag
  for (;;) {
    const std::size_t n = ReadSome(fd.Get(), buf, sizeof buf, path);
    if (head.size() < kTagBytes) head.append(buf, std::min(n, kTagBytes - head.size()));
    if (n == 0) {
      scan.Finish();
      break;
    }
    if (scan.Feed(std::string_view(buf, n)) && head.size() >= kTagBytes) break;
  }
  // Held to the same rule as LoadFromFile, so the chooser never lists what cannot be read.
  if (!HasPaletteTag(head))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", path);
  header.Name = scan.Name();
  header.Stamp = st.Stamp;
  return true;
}

void TGIMPPalette::SaveToFile(const std::string& path) const {
  const std::string text = SaveToText();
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
  const auto stamp = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  std::string tmp;
  int fdNum = -1;
  for (int attempt = 0; attempt < 100 && fdNum < 0; ++attempt) {
    const std::string name = base + std::to_string(native::ProcessId()) + "-" +
                             std::to_string(stamp + static_cast<unsigned>(attempt));
    tmp = TextOf(dir / PathOf(name));
    if (native::CreateToWrite(tmp, fdNum) != EEXIST && fdNum < 0) break;
  }
  if (fdNum < 0) {
    // No temporary file possible here (say a directory we may not write to): the old way.
    WriteInPlace(path, target, text);
    return;
  }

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

}  // namespace hueglass
