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
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return std::make_error_code(std::errc::no_lock_available);
    default: return std::make_error_code(std::errc::io_error);
  }
}

}  // namespace

TFileLock::TFileLock(const std::string& path, std::chrono::milliseconds wait) {
  const HANDLE handle = ::CreateFileW(PathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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

}  // namespace hueglass
