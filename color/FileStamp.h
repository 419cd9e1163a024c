// A cheap way to tell whether a file changed since it was read: what the system says about it.
#pragma once

#include <cstdint>
#include <string>

namespace hueglass {

// Equal stamps: the same file (device and inode, or volume and file index, so a file replaced
// by a rename differs), the same size and the same modification and change times to the
// nanosecond (100 ns on Windows).
struct TFileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = -1;  // -1: no file
  std::int64_t ModifiedNs = 0;
  std::int64_t ChangedNs = 0;

  bool Exists() const { return Size >= 0; }
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of what `path` names now, symlinks followed; no file (Size -1) when stat fails.
TFileStamp FileStampOf(const std::string& path);

}  // namespace hueglass
