/*
 * Sizes of the averaged squares and the average itself. The size helpers walk kAreaSizes from
 * smallest to largest. The average decodes every counted pixel through a 256-entry table built on
 * first use, sums each channel in linear light, divides by the count and encodes once at the end.
 */
#include "color/AreaAverage.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace hueglass {

namespace {

// 8-bit sRGB to linear light, made once: a 31 x 31 square is 2,883 lookups a tick.
const std::array<double, 256>& LinearOf8Bit() {
  // A function-local static is initialized once, on the first call, and the language makes that
  // initialization thread-safe.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = SRGBToLinear(i / 255.0);
    return t;
  }();
  return table;
}

}  // namespace

bool IsAreaSize(int size) { return std::ranges::find(kAreaSizes, size) != std::end(kAreaSizes); }

bool ParseAreaSize(std::string_view text, int& size) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars would accept a leading '-', so a digit is required first; more than three
  // characters cannot be a listed size. "031" passes and reads as 31.
  if (text.empty() || text.size() > 3 || text.front() < '0' || text.front() > '9') return false;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr != end rejects trailing text such as "5x".
  if (ec != std::errc() || ptr != end || !IsAreaSize(value)) return false;
  size = value;
  return true;
}

int LargerAreaSize(int size) {
  // Returns the first listed size above `size`, so an unlisted 4 gives 5, and 31 falls through to
  // the largest.
  for (int s : kAreaSizes)
    if (s > size) return s;
  return kLargestAreaSize;
}

int SmallerAreaSize(int size) {
  // Keeps the last listed size below `size`, starting from 1: 11 gives 5, and 1 or less gives 1.
  int smaller = kAreaSizes[0];
  for (int s : kAreaSizes)
    if (s < size) smaller = s;
  return smaller;
}

std::optional<TRGB8> AverageInLinearLight(std::span<const std::uint32_t> argb) {
  const std::array<double, 256>& linear = LinearOf8Bit();
  double r = 0, g = 0, b = 0;
  std::size_t count = 0;
  std::uint32_t first = 0;
  bool allSame = true;
  for (const std::uint32_t p : argb) {
    if ((p >> 24) == 0) continue;
    // Only the RGB bits are compared with the first counted pixel, so pixels that differ only in a
    // nonzero alpha still count as flat.
    if (count == 0)
      first = p;
    else if (((p ^ first) & 0xFFFFFF) != 0)
      allSame = false;
    ++count;
    r += linear[(p >> 16) & 0xFF];
    g += linear[(p >> 8) & 0xFF];
    b += linear[p & 0xFF];
  }
  if (count == 0) return std::nullopt;
  // One pixel, or a flat area, is its own numbers with no round trip through light.
  if (allSame)
    return TRGB8{static_cast<int>((first >> 16) & 0xFF), static_cast<int>((first >> 8) & 0xFF),
                 static_cast<int>(first & 0xFF)};
  const double n = static_cast<double>(count);
  return RGB8FromLinearSRGB({r / n, g / n, b / n});
}

}  // namespace hueglass
