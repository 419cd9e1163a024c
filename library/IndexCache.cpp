/*
 * Writes the index's palettes to one binary file and reads them back. WriteIndexCache lays out a
 * header, the version, and then for each palette its path, stamp, packed RGB, name ends, Lab
 * floats and names, followed by the tree order and a checksum, all integers least significant byte
 * first. ReadIndexCache takes the whole file through ReadWhole and checks the trailing checksum
 * before parsing anything. It then walks the body with TReader, whose failure is sticky, so each
 * check can follow a group of reads. Any mismatch gives an empty result, never a partial one.
 */
#include "library/IndexCache.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "color/NativeFile.h"
#include "color/PathText.h"

namespace hueglass {

namespace {

// The header says what the file is and how it was written; the last 8 bytes are a checksum
// of everything before them.
constexpr char kMagic[16] = {'H', 'u', 'e', 'g', 'l', 'a', 's',  's',
                             ' ', 'i', 'n', 'd', 'e', 'x', '\n', '\0'};
constexpr std::uint32_t kVersion = 2;
// Larger than any library the readers could give (2^24 colors a file is far more than any).
constexpr std::int64_t kMaxCacheSize = std::int64_t{2} << 30;

// FNV-1a's constants over 8-byte words, with a shift to mix the high bits down: fast on a
// cache of millions of colors, and any damage of a few bytes changes it.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;  // in the machine's order: a cache is read where it was written
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 1099511628211ull;
    h ^= h >> 29;
  }
  // Up to 7 trailing bytes are folded in one at a time, so a body whose length is not a multiple
  // of 8 is still covered in full.
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return h;
}

// Little-endian 32-bit words into `out`, whatever the machine's order.
template <class T>
void Words(std::string_view bytes, std::vector<T>& out) {
  static_assert(sizeof(T) == 4);
  // Up to 3 trailing bytes are dropped; the callers here pass spans of exact multiples of 4.
  out.resize(bytes.size() / 4);
  if constexpr (std::endian::native == std::endian::little) {
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 4);
  } else {
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::uint32_t v = 0;
      for (int b = 0; b < 4; ++b)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 * i + b])) << (8 * b);
      // bit_cast lets the same routine fill the float Lab vector bit for bit, as well as the
      // integer ones.
      out[i] = std::bit_cast<T>(v);
    }
  }
}

// Text writes a 64-bit length before the bytes, which TReader::Text reads back as a span of that
// length.
class TWriter {
 public:
  std::string Bytes;
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  }
  void Text(std::string_view s) {
    U64(s.size());
    Bytes.append(s);
  }
};

class TReader {
 public:
  explicit TReader(std::string_view bytes) : FBytes(bytes) {}
  bool Ok() const { return FOk; }
  bool AtEnd() const { return FAt == FBytes.size(); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
  std::uint64_t U64() { return Take(8); }
  std::string_view Text() { return Span(U64()); }
  std::string_view Span(std::uint64_t n) {
    // The test is written as n > size - at so that a huge n read from a damaged file cannot
    // overflow. Once it fails, FOk stays false and every later read returns empty.
    if (!FOk || n > FBytes.size() - FAt) {
      FOk = false;
      return {};
    }
    const std::string_view s = FBytes.substr(FAt, static_cast<std::size_t>(n));
    FAt += static_cast<std::size_t>(n);
    return s;
  }

 private:
  std::string_view FBytes;
  std::size_t FAt = 0;
  bool FOk = true;
  // On a failed span s is empty, so the value is 0; callers find out through Ok().
  std::uint64_t Take(int n) {
    const std::string_view s = Span(static_cast<std::uint64_t>(n));
    std::uint64_t v = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))
           << (8 * i);
    return v;
  }
};

// Signed fields are stored as their bits and cast back by ReadStamp, so the round trip is exact;
// the field order must match ReadStamp.
void WriteStamp(TWriter& w, const TFileStamp& s) {
  w.U64(s.Device);
  w.U64(s.Inode);
  w.U64(static_cast<std::uint64_t>(s.Size));
  w.U64(static_cast<std::uint64_t>(s.ModifiedNs));
  w.U64(static_cast<std::uint64_t>(s.ChangedNs));
}

TFileStamp ReadStamp(TReader& r) {
  TFileStamp s;
  s.Device = r.U64();
  s.Inode = r.U64();
  s.Size = static_cast<std::int64_t>(r.U64());
  s.ModifiedNs = static_cast<std::int64_t>(r.U64());
  s.ChangedNs = static_cast<std::int64_t>(r.U64());
  return s;
}

// Sized from the stat, but it reads until Read gives 0 bytes and fails once the data would pass
// kMaxCacheSize; the last resize cuts the buffer to what was read.
bool ReadWhole(const std::string& path, std::string& bytes) {
  native::TEntryStatus status;
  if (native::StatusOf(path, status) != 0 || status.Kind != native::TEntryKind::ekRegular ||
      status.Size > kMaxCacheSize)
    return false;
  int fd = -1;
  if (native::OpenToRead(path, fd) != 0) return false;
  bytes.resize(static_cast<std::size_t>(status.Size));
  std::size_t have = 0;
  bool ok = true;
  while (ok) {
    if (have == bytes.size()) bytes.resize(bytes.size() + 4096);  // grown since the stat
    std::size_t got = 0;
    ok = native::Read(fd, bytes.data() + have, bytes.size() - have, got) == 0 &&
         have + got <= static_cast<std::size_t>(kMaxCacheSize);
    if (got == 0) break;
    have += got;
  }
  native::Close(fd);
  bytes.resize(have);
  return ok;
}

}  // namespace

TIndexCacheContents ReadIndexCache(const std::string& path) {
  TIndexCacheContents contents;
  std::vector<TIndexedPalette>& palettes = contents.Palettes;
  std::string bytes;
  // A file shorter than the header plus the 8-byte checksum cannot be a cache.
  if (!ReadWhole(path, bytes) || bytes.size() < sizeof kMagic + 8) return {};
  const std::string_view body(bytes.data(), bytes.size() - 8);
  // The checksum is the last 8 bytes and is verified before any field is parsed.
  TReader tail(std::string_view(bytes).substr(body.size()));
  if (tail.U64() != Checksum(body)) return {};
  TReader r(body);
  if (r.Span(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic) || r.U32() != kVersion)
    return {};
  const std::uint64_t count = r.U64();
  std::uint64_t colors = 0;
  // Reading stops at `count` palettes or at the end of the body; a short body then fails the count
  // test below.
  while (r.Ok() && !r.AtEnd() && palettes.size() < count) {
    TIndexedPalette p;
    p.Path = std::string(r.Text());
    p.Stamp = ReadStamp(r);
    const std::uint64_t entries = r.U64();
    // Each entry takes 8 bytes at least: a count past the file is damage, not a size to make.
    if (!r.Ok() || entries > body.size() / 8) return {};
    // Because entries ≤ body.size()/8, entries*12 cannot overflow. For example, a 800-byte body
    // allows at most 100 entries, and Span then rejects a 1200-byte Lab span.
    const std::string_view rgb = r.Span(entries * 4);
    const std::string_view ends = r.Span(entries * 4);
    const std::string_view lab = r.Span(entries * 12);
    p.Names = std::string(r.Text());
    if (!r.Ok()) return {};
    // Words sizes each vector from its span: entries words for RGB and NameEnds, 3*entries for
    // Lab, so the loop below stays in range.
    Words(rgb, p.RGB);
    Words(ends, p.NameEnds);
    Words(lab, p.Lab);
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < entries; ++i) {
      // Only the low 24 bits are the color; anything above is cleared.
      p.RGB[i] &= 0xFFFFFF;
      // Ends must not decrease and must stay within Names. For example, ends 3,7 over a 7-byte
      // text pass, but 3,2 fails.
      if (p.NameEnds[i] < last || p.NameEnds[i] > p.Names.size()) return {};
      last = p.NameEnds[i];
    }
    colors += entries;
    palettes.push_back(std::move(p));
  }
  if (!r.Ok() || palettes.size() != count) return {};
  const std::uint64_t ordered = r.U64();
  // The tree order must have one index for each color read.
  if (ordered != colors) return {};
  const std::string_view order = r.Span(ordered * 4);
  // The order must end exactly at the checksum; extra bytes make the file unsound.
  if (!r.Ok() || !r.AtEnd()) return {};
  Words(order, contents.TreeOrder);
  return contents;
}

int WriteIndexCache(const std::string& path, const std::vector<const TIndexedPalette*>& palettes,
                    const std::vector<std::uint32_t>& treeOrder) {
  TWriter w;
  w.Bytes.append(kMagic, sizeof kMagic);
  w.U32(kVersion);
  w.U64(palettes.size());
  for (const TIndexedPalette* p : palettes) {
    w.Text(p->Path);
    WriteStamp(w, p->Stamp);
    w.U64(p->Count());
    for (std::uint32_t rgb : p->RGB) w.U32(rgb);
    for (std::uint32_t end : p->NameEnds) w.U32(end);
    // Three words are always written per entry, so the reader's entries*12 span lines up; Lab
    // values that are absent are written as zero bits.
    for (std::size_t i = 0; i < 3 * p->Count(); ++i)
      w.U32(i < p->Lab.size() ? std::bit_cast<std::uint32_t>(p->Lab[i]) : 0);
    w.Text(p->Names);
  }
  w.U64(treeOrder.size());
  for (std::uint32_t i : treeOrder) w.U32(i);
  // Appended last over everything before it, which matches the reader's final 8 bytes.
  w.U64(Checksum(w.Bytes));

  const std::filesystem::path target = PathOf(path);
  std::error_code ec;
  // Errors here are ignored; a missing folder shows up as the failure of CreateToWrite.
  std::filesystem::create_directories(target.parent_path(), ec);
  // The process id in the name keeps two processes writing the same cache from sharing one
  // temporary file.
  const std::string tmp = path + "." + std::to_string(native::ProcessId()) + ".tmp";
  int fd = -1;
  int err = native::CreateToWrite(tmp, fd);
  if (err == EEXIST) {  // left by an earlier run of this process id that was killed
    native::Remove(tmp);
    err = native::CreateToWrite(tmp, fd);
  }
  if (err != 0) return err;
  err = native::WriteAll(fd, w.Bytes);
  const int closed = native::Close(fd);
  // The first error of write, close and replace is the one returned.
  if (err == 0) err = closed;
  if (err == 0) err = native::Replace(tmp, path);
  // On any failure the temporary file goes and the target is left as it was.
  if (err != 0) native::Remove(tmp);
  return err;
}

}  // namespace hueglass
