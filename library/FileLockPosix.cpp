// TFileLock with flock(): the lock belongs to the open file, so the kernel drops it with
// the last descriptor, also when the process is killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "library/FileLock.h"

namespace hueglass {

namespace {

int OpenRetrying(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Whether the folder of `path` has an inode to spare beyond the one a save's temporary file
// takes. File systems that count no inodes (btrfs reports 0 of them) always have room.
bool RoomForLockFile(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  struct statvfs vfs {};
  if (::statvfs(dir.c_str(), &vfs) != 0 || vfs.f_files == 0) return true;
  return (::geteuid() == 0 ? vfs.f_ffree : vfs.f_favail) >= 2;
}

// The lock file, made when missing and there is room; -1 with errno set otherwise.
int OpenLockFile(const std::string& path) {
  int fd = OpenRetrying(path, O_RDWR);
  // Another user's copy may have made it without write permission for us: flock needs
  // none, so that lock is still shared.
  if (fd < 0 && errno == EACCES) fd = OpenRetrying(path, O_RDONLY);
  if (fd >= 0 || errno != ENOENT) return fd;
  if (!RoomForLockFile(path)) {
    errno = ENOSPC;
    return -1;
  }
  fd = OpenRetrying(path, O_RDWR | O_CREAT);
  return fd;
}

}  // namespace

TFileLock::TFileLock(const std::string& path, std::chrono::milliseconds wait) {
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    FProblem = std::error_code(errno, std::generic_category());
    return;
  }
  // Polled rather than blocking, so that a holder that hangs costs at most `wait`.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      FHandle = fd;
      return;
    }
    const int err = errno;
    if (err != EWOULDBLOCK && err != EINTR) {
      FProblem = std::error_code(err, std::generic_category());
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      FProblem = std::make_error_code(std::errc::timed_out);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::close(fd);
}

TFileLock::~TFileLock() {
  if (Held()) ::close(static_cast<int>(FHandle));  // closing unlocks
}

bool ProcessGone(unsigned long id) {
  const auto pid = static_cast<pid_t>(id);
  if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace hueglass
