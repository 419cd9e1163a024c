// Reading and saving palette files on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "color/GIMPPalette.h"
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
    if (FFd >= 0) ::close(FFd);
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
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int FFd;
};

// 0 or the errno of the failed write.
int WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Where a save through `path` really lands: symlinks are followed to their final target,
// so the link stays a link and the temporary file goes beside the real file.
std::filesystem::path SaveTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target = path;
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
bool SomethingToRead(const std::string& path, struct stat& st, int& statErr) {
  statErr = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
  if (statErr == ENOENT || statErr == ENOTDIR) return false;
  return !(statErr == 0 && S_ISDIR(st.st_mode));
}

// Opens it, a regular file also once opened (`st` becomes what fstat says), or throws
// naming the path.
int OpenToRead(const std::string& path, struct stat& st, int statErr) {
  if (statErr != 0) ThrowErrno(statErr, "cannot read palette", path);
  if (!S_ISREG(st.st_mode)) ThrowNotRegular("cannot read palette", path);

  // O_NONBLOCK: should a FIFO replace the file after the check, opening it must not hang.
  TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) ThrowErrno(errno, "cannot read palette", path);
  if (::fstat(fd.Get(), &st) != 0) ThrowErrno(errno, "cannot read palette", path);
  if (!S_ISREG(st.st_mode)) ThrowNotRegular("cannot read palette", path);
  return fd.Release();
}

// Up to `size` bytes; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buf, std::size_t size, const std::string& path) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) ThrowErrno(errno, "cannot read palette", path);
  }
}

}  // namespace

void TGIMPPalette::LoadFromFile(const std::string& path) {
  TFileStamp stamp;
  LoadFromFile(path, stamp);
}

void TGIMPPalette::LoadFromFile(const std::string& path, TFileStamp& stamp) {
  struct stat st {};
  int statErr;
  if (!SomethingToRead(path, st, statErr)) return;
  // From here on reading has begun: it ends with Modified false, also by an error.
  Modified = false;
  TFd fd(OpenToRead(path, st, statErr));

  std::string text;
  if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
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
  stamp = StampOf(st);
  LoadFromText(text);
}

// A UTF-8 byte-order mark and "GIMP Palette".
constexpr std::size_t kTagBytes = 3 + 12;

bool ReadPaletteHeader(const std::string& path, TPaletteHeader& header) {
  struct stat st {};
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
  header.Stamp = StampOf(st);
  return true;
}

void TGIMPPalette::SaveToFile(const std::string& path) const {
  const std::string text = SaveToText();
  const std::filesystem::path targetPath = SaveTarget(path);
  const std::string target = targetPath.string();

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) ThrowErrno(EISDIR, "cannot save palette", path);
  if (exists && !S_ISREG(old.st_mode)) ThrowNotRegular("cannot save palette", path);

  const std::filesystem::path dir = targetPath.has_parent_path() ? targetPath.parent_path() : ".";
  const std::string base = "." + targetPath.filename().string() + ".tmp";

  // Our own unique name rather than mkstemp, so a new file gets the umask's mode.
  const auto stamp = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  std::string tmp;
  int fdNum = -1;
  for (int attempt = 0; attempt < 100 && fdNum < 0; ++attempt) {
    tmp = (dir / (base + std::to_string(::getpid()) + "-" + std::to_string(stamp + static_cast<unsigned>(attempt)))).string();
    fdNum = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fdNum < 0 && errno != EEXIST) break;
  }
  // No temporary file possible here (a folder we may not write to, no free inode): the
  // save fails. Writing the file in place instead could leave it torn.
  if (fdNum < 0) ThrowErrno(errno, "cannot save palette", path);

  TFd fd(fdNum);
  int err = 0;
  if (exists) {
    if (::fchmod(fd.Get(), old.st_mode & 07777) != 0) err = errno;
    if (err == 0 && ::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
      // Only root may give the file away; keeping our own ownership is fine otherwise.
    }
  }
  if (err == 0) err = WriteAll(fd.Get(), text);
  if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
  const int closeErr = fd.Close();
  if (err == 0) err = closeErr;
  if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    ThrowErrno(err, "cannot save palette", path);
  }

  // Make the rename itself durable; a failure here no longer endangers the data.
  TFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.Get() >= 0) ::fsync(dirFd.Get());
}

}  // namespace hueglass
