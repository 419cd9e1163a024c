#include "library/IndexCache.h"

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
constexpr std::uint32_t kVersion = 1;
// Larger than any library the readers could give (2^24 colors a file is far more than any).
constexpr std::int64_t kMaxCacheSize = std::int64_t{2} << 30;

std::uint64_t Checksum(std::string_view bytes) {  // FNV-1a
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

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
  std::uint64_t Take(int n) {
    const std::string_view s = Span(static_cast<std::uint64_t>(n));
    std::uint64_t v = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))
           << (8 * i);
    return v;
  }
};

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

std::vector<TIndexedPalette> ReadIndexCache(const std::string& path) {
  std::vector<TIndexedPalette> palettes;
  std::string bytes;
  if (!ReadWhole(path, bytes) || bytes.size() < sizeof kMagic + 8) return {};
  const std::string_view body(bytes.data(), bytes.size() - 8);
  TReader tail(std::string_view(bytes).substr(body.size()));
  if (tail.U64() != Checksum(body)) return {};
  TReader r(body);
  if (r.Span(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic) || r.U32() != kVersion)
    return {};
  const std::uint64_t count = r.U64();
  while (r.Ok() && !r.AtEnd() && palettes.size() < count) {
    TIndexedPalette p;
    p.Path = std::string(r.Text());
    p.Stamp = ReadStamp(r);
    const std::uint64_t entries = r.U64();
    // Each entry takes 8 bytes at least: a count past the file is damage, not a size to make.
    if (!r.Ok() || entries > body.size() / 8) return {};
    const std::string_view rgb = r.Span(entries * 4);
    const std::string_view ends = r.Span(entries * 4);
    p.Names = std::string(r.Text());
    if (!r.Ok()) return {};
    p.RGB.resize(entries);
    p.NameEnds.resize(entries);
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < entries; ++i) {
      TReader one(rgb.substr(i * 4, 4)), end(ends.substr(i * 4, 4));
      p.RGB[i] = one.U32() & 0xFFFFFF;
      p.NameEnds[i] = end.U32();
      if (p.NameEnds[i] < last || p.NameEnds[i] > p.Names.size()) return {};
      last = p.NameEnds[i];
    }
    palettes.push_back(std::move(p));
  }
  if (!r.Ok() || !r.AtEnd() || palettes.size() != count) return {};
  return palettes;
}

int WriteIndexCache(const std::string& path, const std::vector<const TIndexedPalette*>& palettes) {
  TWriter w;
  w.Bytes.append(kMagic, sizeof kMagic);
  w.U32(kVersion);
  std::uint64_t count = 0;
  for (const TIndexedPalette* p : palettes) count += p->Path.empty() ? 0 : 1;
  w.U64(count);
  for (const TIndexedPalette* p : palettes) {
    if (p->Path.empty()) continue;
    w.Text(p->Path);
    WriteStamp(w, p->Stamp);
    w.U64(p->Count());
    for (std::uint32_t rgb : p->RGB) w.U32(rgb);
    for (std::uint32_t end : p->NameEnds) w.U32(end);
    w.Text(p->Names);
  }
  w.U64(Checksum(w.Bytes));

  const std::filesystem::path target = PathOf(path);
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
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
  if (err == 0) err = closed;
  if (err == 0) err = native::Replace(tmp, path);
  if (err != 0) native::Remove(tmp);
  return err;
}

}  // namespace hueglass
