// An advisory lock on a file of its own, for copies of the program that share a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

namespace hueglass {

// Held from construction to destruction. The system drops it when the process ends, so a
// copy that died never blocks another. Only other lockers are kept out: readers and
// writers that do not lock are not.
class TFileLock {
 public:
  // Locks `path`, waiting up to `wait` for another holder to let go (zero: one try, which
  // never waits). The lock file is made when missing, unless that would take the folder's
  // last free inode: the save's temporary file needs it more (the lock is then not held,
  // no_space_on_device).
  TFileLock(const std::string& path, std::chrono::milliseconds wait);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  bool Held() const { return FHandle != kNoHandle; }
  // Another holder kept it longer than `wait`.
  bool HeldElsewhere() const { return FProblem == std::errc::timed_out; }
  // Why the lock is not held: the lock file could not be made or opened, the file system
  // takes no locks, or another holder kept it longer than `wait` (timed_out).
  std::error_code Problem() const { return FProblem; }

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t FHandle = kNoHandle;  // a descriptor here, a HANDLE on Windows
  std::error_code FProblem;
};

// Whether no process with this id runs on this machine: the writer of a temporary file
// left behind is gone. A running process (or one we may not ask about) is never gone.
bool ProcessGone(unsigned long id);

}  // namespace hueglass
