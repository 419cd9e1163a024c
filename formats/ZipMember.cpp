/*
 * Reads one member of a zip archive held in memory by giving minizip callbacks that treat a
 * string_view as a read-only file, then inflates that member in 64 KiB blocks into the caller's
 * string. TMemory is the only state the callbacks share: minizip hands it back to them as both the
 * opaque pointer and the stream. The member's stated uncompressed size is checked against
 * MaxPaletteFileSize before it is opened, and the running total is checked again as each block
 * arrives, so a header that understates the size is still stopped.
 */
#include "formats/ZipMember.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"

namespace hueglass {

namespace {

// minizip reads through these callbacks: the archive is a buffer, not a file.
struct TMemory {
  std::string_view Bytes;
  std::uint64_t Pos = 0;
};

// Any write mode is refused, and the TMemory itself becomes the stream; the file name minizip
// passes is ignored.
voidpf ZCALLBACK Open(voidpf opaque, const void*, int mode) {
  return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

// Copies at most what remains after Pos; at or past the end it gives 0, which minizip reads as the
// end of data.
uLong ZCALLBACK Read(voidpf, voidpf stream, void* buf, uLong size) {
  TMemory& m = *static_cast<TMemory*>(stream);
  if (m.Pos >= m.Bytes.size()) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(size, m.Bytes.size() - m.Pos);
  std::memcpy(buf, m.Bytes.data() + m.Pos, static_cast<std::size_t>(n));
  m.Pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<TMemory*>(stream)->Pos; }

// Testing offset on its own first keeps base + offset from wrapping round for a huge offset.
// Example: with 100 bytes, SEEK_END and offset 0 set Pos to 100, while offset 1 returns -1 and
// leaves Pos as it was.
long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  TMemory& m = *static_cast<TMemory*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = m.Pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = m.Bytes.size(); break;
    default: return -1;
  }
  if (offset > m.Bytes.size() || base + offset > m.Bytes.size()) return -1;
  m.Pos = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

// The deleter closes the archive handle on every return and on both throws below.
struct TUnzClose {
  void operator()(void* f) const { unzClose(f); }
};

}  // namespace

// Compares the four-byte signature of a local file header; a head shorter than four bytes never
// matches.
bool IsZip(std::string_view head) { return head.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

TZipRead ReadZipMember(std::string_view zip, const char* name, std::string& bytes) {
  bytes.clear();
  TMemory memory{zip, 0};
  zlib_filefunc64_def io{Open, Read, Write, Tell, Seek, Close, Error, &memory};
  const std::unique_ptr<void, TUnzClose> archive(unzOpen2_64("", &io));
  if (!archive) return TZipRead::zrNotAZip;
  unzFile f = archive.get();
  // The 1 asks for an exact, case-sensitive match of the member name.
  if (unzLocateFile(f, name, 1) != UNZ_OK) return TZipRead::zrNoMember;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return TZipRead::zrDamaged;
  // The size it says is checked first; the size it inflates to, as it comes.
  const auto limit = static_cast<std::uint64_t>(MaxPaletteFileSize);
  if (info.uncompressed_size > limit)
    throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", "");
  if (unzOpenCurrentFile(f) != UNZ_OK) return TZipRead::zrDamaged;
  // The reserve cannot be huge: the stated size has already passed the limit test.
  bytes.reserve(static_cast<std::size_t>(info.uncompressed_size));
  char block[65536];
  int got = 0;
  // A return of 0 ends the loop at the member's end and a negative one at an error; `got` keeps
  // that value for the result below.
  while ((got = unzReadCurrentFile(f, block, sizeof block)) > 0) {
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      unzCloseCurrentFile(f);
      throw TPaletteFileError(TPaletteErrc::peTooLarge, "cannot read palette", "");
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
  const int closed = unzCloseCurrentFile(f);
  // On zrDamaged, `bytes` keeps every block read before the fault or the failed close.
  return got < 0 || closed != UNZ_OK ? TZipRead::zrDamaged : TZipRead::zrOk;
}

}  // namespace hueglass
