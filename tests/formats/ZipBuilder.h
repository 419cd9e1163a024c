// Zip archives made by the tests, byte by byte, so that each fault a reader must survive
// (a size that lies, a cut, a missing member) can be made on purpose.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace hueglass::test {

struct TZipEntry {
  std::string Name;
  std::string Data;
  bool Deflate = true;
  // The uncompressed size the headers say; 0: the true one.
  std::uint32_t SaysSize = 0;
};

inline void PutLE(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string RawDeflate(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

inline std::string MakeZip(const std::vector<TZipEntry>& entries) {
  std::string out, central;
  for (const TZipEntry& e : entries) {
    const std::string stored = e.Deflate ? RawDeflate(e.Data) : e.Data;
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.Data.data()), static_cast<uInt>(e.Data.size())));
    const std::uint32_t size = e.SaysSize ? e.SaysSize : static_cast<std::uint32_t>(e.Data.size());
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    auto common = [&](std::string& s) {
      PutLE(s, 20, 2);                 // version needed
      PutLE(s, 0, 2);                  // flags
      PutLE(s, e.Deflate ? 8 : 0, 2);  // method
      PutLE(s, 0, 2);                  // time
      PutLE(s, 0x21, 2);               // date: 1980-01-01
      PutLE(s, crc, 4);
      PutLE(s, static_cast<std::uint32_t>(stored.size()), 4);
      PutLE(s, size, 4);
      PutLE(s, static_cast<std::uint32_t>(e.Name.size()), 2);
      PutLE(s, 0, 2);  // extra field
    };
    PutLE(out, 0x04034b50, 4);
    common(out);
    out += e.Name;
    out += stored;
    PutLE(central, 0x02014b50, 4);
    PutLE(central, 20, 2);  // made by
    common(central);
    PutLE(central, 0, 2);  // comment
    PutLE(central, 0, 2);  // disk
    PutLE(central, 0, 2);  // internal attributes
    PutLE(central, 0, 4);  // external attributes
    PutLE(central, offset, 4);
    central += e.Name;
  }
  const std::uint32_t centralAt = static_cast<std::uint32_t>(out.size());
  out += central;
  PutLE(out, 0x06054b50, 4);
  PutLE(out, 0, 2);
  PutLE(out, 0, 2);
  PutLE(out, static_cast<std::uint32_t>(entries.size()), 2);
  PutLE(out, static_cast<std::uint32_t>(entries.size()), 2);
  PutLE(out, static_cast<std::uint32_t>(central.size()), 4);
  PutLE(out, centralAt, 4);
  PutLE(out, 0, 2);
  return out;
}

}  // namespace hueglass::test
