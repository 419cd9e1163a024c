// TFileLock with LockFileEx: the lock belongs to the handle, so Windows drops it when the
// handle closes, also when the process is killed.
#include <windows.h>

#include <cerrno>
#include <thread>

#include "color/PathText.h"
#include "library/FileLock.h"

namespace hueglass {

namespace {

std::error_code ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return std::make_error_code(std::errc::no_lock_available);
    default: return std::make_error_code(std::errc::io_error);
  }
}

}  // namespace

TFileLock::TFileLock(const std::string& path, std::chrono::milliseconds wait) {
  const auto open = [&](DWORD access) {
    return ::CreateFileW(PathOf(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE handle = open(GENERIC_READ | GENERIC_WRITE);
  // Another user's copy may have made it read-only for us: LockFileEx needs only read access,
  // so that lock is still shared.
  if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
    handle = open(GENERIC_READ);
  if (handle == INVALID_HANDLE_VALUE) {
    FProblem = ErrorOf(::GetLastError());
    return;
  }
  // Polled rather than blocking, so that a holder that hangs costs at most `wait`.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED whole{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                     MAXDWORD, &whole)) {
      FHandle = reinterpret_cast<std::intptr_t>(handle);
      return;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      FProblem = ErrorOf(error);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      FProblem = std::make_error_code(std::errc::timed_out);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::CloseHandle(handle);
}

TFileLock::~TFileLock() {
  if (Held()) ::CloseHandle(reinterpret_cast<HANDLE>(FHandle));  // closing unlocks
}

bool ProcessGone(unsigned long id) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

}  // namespace hueglass
