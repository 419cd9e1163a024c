// TFileLock with flock(): the lock belongs to the open file, so the kernel drops it with
// the last descriptor, also when the process is killed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "library/FileLock.h"

namespace hueglass {

TFileLock::TFileLock(const std::string& path, std::chrono::milliseconds wait) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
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

}  // namespace hueglass
