// The file calls on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "color/NativeFile.h"

namespace hueglass::native {

namespace {

// Joins seconds and nanoseconds into one count: tv_sec 2 and tv_nsec 5 give 2000000005.
std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Any entry that is neither a regular file nor a directory, such as a FIFO, device or socket,
// becomes ekOther. The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops
// the type bits, so KeepModeOf can pass Mode straight to fchmod.
void Fill(const struct stat& st, TEntryStatus& status) {
  status.Kind = S_ISREG(st.st_mode)   ? TEntryKind::ekRegular
                : S_ISDIR(st.st_mode) ? TEntryKind::ekDirectory
                                      : TEntryKind::ekOther;
  status.Size = static_cast<std::int64_t>(st.st_size);
  status.Mode = static_cast<std::uint32_t>(st.st_mode & 07777);
  status.Owner = static_cast<std::uint32_t>(st.st_uid);
  status.Group = static_cast<std::uint32_t>(st.st_gid);
  TFileStamp& stamp = status.Stamp;
  stamp.Device = static_cast<std::uint64_t>(st.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.Size = status.Size;
  stamp.ModifiedNs = Nanoseconds(st.st_mtim);
  stamp.ChangedNs = Nanoseconds(st.st_ctim);
}

// A negative open() result returns errno and leaves fd unchanged; otherwise fd is set and 0 is
// returned.
int Opened(int result, int& fd) {
  if (result < 0) return errno;
  fd = result;
  return 0;
}

}  // namespace

// Status is reset first, so on failure the caller sees ekMissing with zero sizes.
int StatusOf(const std::string& path, TEntryStatus& status) {
  struct stat st {};
  status = {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  Fill(st, status);
  return 0;
}

int StatusOf(int fd, TEntryStatus& status) {
  struct stat st {};
  status = {};
  if (::fstat(fd, &st) != 0) return errno;
  Fill(st, status);
  return 0;
}

// O_NONBLOCK makes open return at once on a FIFO that has no writer.
int OpenToRead(const std::string& path, int& fd) {
  return Opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), fd);
}

// O_EXCL with O_CREAT fails with EEXIST if anything is at the path, even a dangling symlink; the
// umask narrows 0666.
int CreateToWrite(const std::string& path, int& fd) {
  return Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), fd);
}

int OpenToOverwrite(const std::string& path, int& fd) {
  return Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666),
                fd);
}

// Only a signal interruption is retried; a short read is returned as it is, so callers loop until
// got is 0.
int Read(int fd, char* buf, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

// write may take fewer bytes than asked, so the loop advances past them and retries on EINTR. It
// returns 0 only once every byte is out.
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

int KeepModeOf(int fd, const TEntryStatus& old) {
  if (::fchmod(fd, static_cast<mode_t>(old.Mode)) != 0) return errno;
  if (::fchown(fd, static_cast<uid_t>(old.Owner), static_cast<gid_t>(old.Group)) != 0) {
    // Only root may give the file away; keeping our own ownership is fine otherwise.
  }
  return 0;
}

int Sync(int fd) {
  // Some file systems (pipes, some FUSE ones) cannot sync: nothing to make durable there.
  return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

int Close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int Replace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

// Fsyncing the folder itself makes the entry changed by a rename durable; failures are ignored
// because there is nothing to report.
void SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// For the owner that is the missing write bit (root included), for others access().
bool IsWriteProtected(const std::string& path) {
  struct stat st {};
  // A missing path, a directory or any other non-regular entry is never reported as protected.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
  return ::access(path.c_str(), W_OK) != 0;
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace hueglass::native
