// Small binary palette files built in the tests, a block at a time, so each test shows the
// bytes that matter to it.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "color/GIMPPalette.h"
#include "formats/PaletteImport.h"

namespace hueglass::test {

inline std::string U16(std::uint32_t v) {
  return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}
inline std::string U32(std::uint32_t v) { return U16(v >> 16) + U16(v & 0xFFFF); }
inline std::string F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }

// UTF-16BE units of an ASCII or BMP text given as code points.
inline std::string Units(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) out += U16(c);
  return out;
}

// ---- ASE ----
inline std::string AseHeader(std::uint32_t blocks) {
  return "ASEF" + U16(1) + U16(0) + U32(blocks);
}
inline std::string AseBlock(std::uint16_t type, const std::string& body) {
  return U16(type) + U32(static_cast<std::uint32_t>(body.size())) + body;
}
// A name with its count and closing NUL.
inline std::string AseName(std::u16string_view name) {
  return U16(static_cast<std::uint32_t>(name.size() + 1)) + Units(name) + U16(0);
}
inline std::string AseColor(std::u16string_view name, std::string_view model,
                            std::vector<float> channels, std::uint16_t kind = 2) {
  std::string body = AseName(name) + std::string(model);
  for (const float c : channels) body += F32(c);
  return AseBlock(0x0001, body + U16(kind));
}
inline std::string AseGroupStart(std::u16string_view name) {
  return AseBlock(0xC001, AseName(name));
}
inline std::string AseGroupEnd() { return AseBlock(0xC002, ""); }

// ---- ACO ----
inline std::string AcoEntry(std::uint16_t space, std::uint16_t w, std::uint16_t x = 0,
                            std::uint16_t y = 0, std::uint16_t z = 0) {
  return U16(space) + U16(w) + U16(x) + U16(y) + U16(z);
}
inline std::string AcoNamed(const std::string& entry, std::u16string_view name) {
  return entry + U32(static_cast<std::uint32_t>(name.size() + 1)) + Units(name) + U16(0);
}

// A color of a palette as a test states it.
struct TWantColor {
  int R, G, B;
  std::string Name;
  friend bool operator==(const TWantColor&, const TWantColor&) = default;
};

inline std::vector<TWantColor> ColorsOf(const TGIMPPalette& p) {
  std::vector<TWantColor> out;
  for (const TGIMPColor& e : p.Entries())
    out.push_back({e.R, e.G, e.B, std::string(e.Name.View())});
  return out;
}

inline void PrintTo(const TWantColor& c, std::ostream* os) {
  *os << "{" << c.R << "," << c.G << "," << c.B << ",\"" << c.Name << "\"}";
}

inline bool AnyProblemHolds(const TPaletteImport& in, std::string_view text) {
  for (const std::string& p : in.Problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace hueglass::test
