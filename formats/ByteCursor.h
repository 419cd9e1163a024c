// Reading big-endian numbers from bytes in memory, never past their end: a read that does
// not fit fails and leaves the cursor where it was, so a reader can say where a file ends.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hueglass {

class TByteCursor {
 public:
  explicit TByteCursor(std::string_view bytes) : FBytes(bytes) {}

  std::size_t Position() const { return FPos; }
  std::size_t Left() const { return FBytes.size() - FPos; }
  bool AtEnd() const { return FPos == FBytes.size(); }

  bool U16(std::uint16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<std::uint16_t>(Byte(0) << 8 | Byte(1));
    FPos += 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (Left() < 4) return false;
    v = static_cast<std::uint32_t>(Byte(0)) << 24 | static_cast<std::uint32_t>(Byte(1)) << 16 |
        static_cast<std::uint32_t>(Byte(2)) << 8 | static_cast<std::uint32_t>(Byte(3));
    FPos += 4;
    return true;
  }
  bool F32(float& v) {
    std::uint32_t bits;
    if (!U32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
  }
  // The next `n` bytes as they are.
  bool Bytes(std::size_t n, std::string_view& v) {
    if (Left() < n) return false;
    v = FBytes.substr(FPos, n);
    FPos += n;
    return true;
  }

 private:
  std::string_view FBytes;
  std::size_t FPos = 0;

  unsigned Byte(std::size_t k) const { return static_cast<unsigned char>(FBytes[FPos + k]); }
};

// Big-endian numbers appended to a byte string, for the writers.
inline void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v & 0xFF);
}
inline void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
  PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}
inline void PutF32(std::string& out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

}  // namespace hueglass
