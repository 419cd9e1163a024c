// The operating system's file calls that palette files need, one implementation per system
// (NativeFilePosix.cpp, NativeFileWindows.cpp; the build picks one). Paths are UTF-8 text.
// Every call answers 0 or an errno value, so that callers report the reason the same way
// on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "color/FileStamp.h"

namespace hueglass::native {

enum class TEntryKind { ekMissing, ekRegular, ekDirectory, ekOther };

struct TEntryStatus {
  TEntryKind Kind = TEntryKind::ekMissing;
  std::int64_t Size = 0;
  TFileStamp Stamp;
  // What a replacement keeps of the old file: the permission bits and owner where the
  // system has them.
  std::uint32_t Mode = 0;
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
};

// What `path` names, symlinks followed; ENOENT (or ENOTDIR) when nothing is there.
int StatusOf(const std::string& path, TEntryStatus& status);
// What the open file `fd` is, with its stamp.
int StatusOf(int fd, TEntryStatus& status);

// Opens for reading, binary, not inherited; never waits for a writer (a FIFO opens at once).
int OpenToRead(const std::string& path, int& fd);
// Creates a new file for writing (fails with EEXIST when something is there), binary.
int CreateToWrite(const std::string& path, int& fd);
// Opens for writing from the start, created when missing, truncated; binary.
int OpenToOverwrite(const std::string& path, int& fd);

// Up to `size` bytes into `buf`; `got` 0 at the end of the file.
int Read(int fd, char* buf, std::size_t size, std::size_t& got);
int WriteAll(int fd, const std::string& data);
// Gives the file the old one's permission bits (and owner, where allowed).
int KeepModeOf(int fd, const TEntryStatus& old);
// Makes what was written durable.
int Sync(int fd);
// Closes and reports close's own error (NFS reports write errors there).
int Close(int fd);

// Puts `from` in the place of `to` in one step, replacing what is there, durably.
int Replace(const std::string& from, const std::string& to);
int Remove(const std::string& path);
// Makes a rename in `dir` durable where the system needs that to be asked for.
void SyncFolder(const std::string& dir);

// Whether the user may not write the regular file at `path` although it exists: the
// missing write bit of its owner, the read-only attribute.
bool IsWriteProtected(const std::string& path);

unsigned long ProcessId();

}  // namespace hueglass::native
