// Standard output and error on Windows. A console takes UTF-16 through WriteConsoleW: bytes
// would be read in the console's own code page ("grÃ¼n"). Anything else (a pipe, a file,
// NUL) takes the UTF-8 bytes through WriteFile. A window program started from a console has
// no standard handles of its own: it writes to that console.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/StandardStreams.h"

namespace hueglass {

namespace {

std::error_code ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return std::make_error_code(std::errc::broken_pipe);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_INVALID_HANDLE: return std::make_error_code(std::errc::bad_file_descriptor);
    default: return std::make_error_code(std::errc::io_error);
  }
}

HANDLE StreamHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
  // ERROR_ACCESS_DENIED: attached already, for the other stream.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED)
    return nullptr;
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return nullptr;
  ::SetStdHandle(which, console);
  return console;
}

std::error_code WriteToConsole(HANDLE console, std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (n <= 0) return std::make_error_code(std::errc::illegal_byte_sequence);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  // In pieces (old consoles refuse a write over 64 KB), never between the halves of a pair.
  std::size_t at = 0;
  while (at < wide.size()) {
    std::size_t piece = wide.size() - at < 8192 ? wide.size() - at : 8192;
    if (piece > 1 && IS_HIGH_SURROGATE(wide[at + piece - 1])) --piece;
    DWORD written = 0;
    if (!::WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(piece), &written, nullptr))
      return ErrorOf(::GetLastError());
    if (written == 0) return std::make_error_code(std::errc::io_error);
    at += written;
  }
  return {};
}

std::error_code WriteBytes(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD want = bytes.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), want, &written, nullptr)) return ErrorOf(::GetLastError());
    bytes.remove_prefix(written);
  }
  return {};
}

std::error_code Write(DWORD which, std::FILE* stream, std::string_view utf8) {
  std::fflush(stream);  // whatever went through stdio before comes first
  const HANDLE handle = StreamHandle(which);
  if (handle == nullptr) return std::make_error_code(std::errc::bad_file_descriptor);
  if (utf8.empty()) return {};
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) ? WriteToConsole(handle, utf8) : WriteBytes(handle, utf8);
}

}  // namespace

std::error_code WriteStandardOutput(std::string_view utf8) {
  return Write(STD_OUTPUT_HANDLE, stdout, utf8);
}

std::error_code WriteStandardError(std::string_view utf8) {
  return Write(STD_ERROR_HANDLE, stderr, utf8);
}

}  // namespace hueglass
