// The file calls on Windows: UTF-16 paths, binary mode, handles opened with every share
// flag (another copy may replace a file while this one reads it), the stamp from the handle.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>

#include "color/NativeFile.h"

namespace hueglass::native {

namespace {

// Maps Win32 codes onto errno values so that reasons read as on POSIX. A sharing or lock violation
// becomes EACCES, and any code not listed becomes EIO.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    default: return EIO;
  }
}

// This must run straight after the failing call, before anything else changes the thread's last
// error.
int LastErrno() { return ErrnoOf(::GetLastError()); }

// UTF-8 to UTF-16; false for text that is not UTF-8.
bool Wide(const std::string& text, std::wstring& wide) {
  wide.clear();
  // An empty string returns early because a zero length would make the conversion call fail.
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, learns the UTF-16 length; the second fills a buffer of that
  // size. MB_ERR_INVALID_CHARS makes either call fail on bytes that are not UTF-8.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n) ==
         n;
}

// Joins two 32-bit halves into one 64-bit value: high 1 and low 2 give 4294967298.
std::int64_t Join(DWORD high, DWORD low) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// The directory attribute wins; after it, a disk file is ekRegular, and pipes or character devices
// are ekOther. Mode holds the raw attribute bits, not POSIX permissions.
int Fill(HANDLE handle, TEntryStatus& status) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return LastErrno();
  const DWORD type = ::GetFileType(handle);
  const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.Kind = directory                ? TEntryKind::ekDirectory
                : type == FILE_TYPE_DISK ? TEntryKind::ekRegular
                                         : TEntryKind::ekOther;
  status.Size = Join(info.nFileSizeHigh, info.nFileSizeLow);
  status.Mode = info.dwFileAttributes;
  TFileStamp& stamp = status.Stamp;
  // The volume serial and the file index together identify the file whatever path reaches it,
  // standing in for device and inode.
  stamp.Device = info.dwVolumeSerialNumber;
  stamp.Inode = static_cast<std::uint64_t>(Join(info.nFileIndexHigh, info.nFileIndexLow));
  stamp.Size = status.Size;
  // 100 ns units; the change time also moves on a rename or an attribute change.
  FILE_BASIC_INFO basic{};
  if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
    stamp.ModifiedNs = basic.LastWriteTime.QuadPart * 100;
    stamp.ChangedNs = basic.ChangeTime.QuadPart * 100;
  } else {
    // When the extended query fails, only the write time comes from the older structure; ChangedNs
    // is left as it was. For example, 5 units give 500 ns.
    stamp.ModifiedNs =
        Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) * 100;
  }
  return 0;
}

// Sharing read, write and delete means this process never keeps another from opening, replacing or
// deleting the file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A path that is not UTF-8 fails with EILSEQ before any system call.
int OpenHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags,
               HANDLE& handle) {
  std::wstring wide;
  if (!Wide(path, wide)) return EILSEQ;
  handle = ::CreateFileW(wide.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  return handle == INVALID_HANDLE_VALUE ? LastErrno() : 0;
}

// The handle as a CRT descriptor in binary mode, so that no byte is translated.
int AsDescriptor(HANDLE handle, int mode, int& fd) {
  // If the CRT cannot take the handle, the handle is closed here so it does not leak, and EMFILE
  // is reported. On success the descriptor owns the handle, and _close releases both.
  const int result = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), mode | _O_BINARY);
  if (result < 0) {
    ::CloseHandle(handle);
    return EMFILE;
  }
  fd = result;
  return 0;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

// FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, so a directory answers as ekDirectory
// instead of failing. The handle is closed whatever Fill returns.
int StatusOf(const std::string& path, TEntryStatus& status) {
  status = {};
  HANDLE handle;
  // Attributes only, so that a file held open without share flags still answers.
  const int err =
      OpenHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle);
  if (err != 0) return err;
  const int fillErr = Fill(handle, status);
  ::CloseHandle(handle);
  return fillErr;
}

// The handle belongs to the descriptor, so it is not closed here.
int StatusOf(int fd, TEntryStatus& status) {
  status = {};
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return EBADF;
  return Fill(handle, status);
}

int OpenToRead(const std::string& path, int& fd) {
  HANDLE handle;
  const int err = OpenHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle);
  return err != 0 ? err : AsDescriptor(handle, _O_RDONLY, fd);
}

int CreateToWrite(const std::string& path, int& fd) {
  HANDLE handle;
  const int err = OpenHandle(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, handle);
  return err != 0 ? err : AsDescriptor(handle, _O_WRONLY, fd);
}

// CREATE_ALWAYS truncates an existing file or makes a new one, like O_CREAT with O_TRUNC.
// CREATE_NEW above fails with an exists error, mapped to EEXIST.
int OpenToOverwrite(const std::string& path, int& fd) {
  HANDLE handle;
  const int err = OpenHandle(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, handle);
  return err != 0 ? err : AsDescriptor(handle, _O_WRONLY, fd);
}

int Read(int fd, char* buf, std::size_t size, std::size_t& got) {
  DWORD n = 0;
  // ReadFile takes a DWORD count, so one call asks for at most 0x40000000 bytes; callers loop on
  // got anyway.
  const DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (!::ReadFile(HandleOf(fd), buf, want, &n, nullptr)) {
    // A pipe whose writer closed and an end-of-file error both count as the end (got 0), as a
    // POSIX read returning 0 does.
    if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) {
      got = 0;
      return 0;
    }
    return LastErrno();
  }
  got = n;
  return 0;
}

int WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // Each WriteFile is capped as in Read; a partial write advances p, and the loop writes the
    // rest.
    const DWORD want = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!::WriteFile(HandleOf(fd), p, want, &n, nullptr)) return LastErrno();
    p += n;
    left -= n;
  }
  return 0;
}

// A new file takes its rights from the folder, as every file made there does.
int KeepModeOf(int, const TEntryStatus&) { return 0; }

// FlushFileBuffers takes the place of fsync.
int Sync(int fd) { return ::FlushFileBuffers(HandleOf(fd)) ? 0 : LastErrno(); }

// _close also closes the OS handle; any failure becomes EIO.
int Close(int fd) { return ::_close(fd) == 0 ? 0 : EIO; }

// MOVEFILE_REPLACE_EXISTING lets the move overwrite the target, and MOVEFILE_WRITE_THROUGH returns
// only after the move is flushed.
int Replace(const std::string& from, const std::string& to) {
  std::wstring wideFrom, wideTo;
  if (!Wide(from, wideFrom) || !Wide(to, wideTo)) return EILSEQ;
  return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : LastErrno();
}

int Remove(const std::string& path) {
  std::wstring wide;
  if (!Wide(path, wide)) return EILSEQ;
  return ::DeleteFileW(wide.c_str()) ? 0 : LastErrno();
}

// MoveFileExW's write-through already waited for the rename.
void SyncFolder(const std::string&) {}

// Only the read-only attribute counts, not access lists. A path that is not UTF-8, a missing path
// or a folder is never reported as protected.
bool IsWriteProtected(const std::string& path) {
  std::wstring wide;
  if (!Wide(path, wide)) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

unsigned long ProcessId() { return ::GetCurrentProcessId(); }

}  // namespace hueglass::native
