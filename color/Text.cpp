/*
 * Text helpers for palette parsing: ASCII-only blank trimming, case folding and comparison, and
 * hex digits. They also include a 32-bit integer parser that tries a fast plain-digit path before
 * a general one that takes a sign and a hex prefix.
 */
#include "color/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hueglass {

namespace {

// Every byte up to space counts as blank, controls included. Bytes of 0x80 and above do not, so
// UTF-8 text is never trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

unsigned char LowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// HexDigit's -1 for a non-digit is also below any base, so both cases give -1. In base 10, 'a'
// gives 10 and is refused.
int DigitValue(char c, int base) {
  const int d = HexDigit(c);
  return d < base ? d : -1;
}

}  // namespace

std::string_view TrimView(std::string_view s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

bool TryParseInt(std::string_view text, std::int32_t& value) {
  // Most numbers of palette files are a few plain digits: no sign, no base, no overflow.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t plain = 0;
    std::size_t k = 0;
    for (; k < text.size(); ++k) {
      const unsigned d = static_cast<unsigned char>(text[k]) - unsigned{'0'};
      if (d > 9) break;
      plain = plain * 10 + static_cast<std::int32_t>(d);
    }
    if (k == text.size()) {
      value = plain;
      return true;
    }
  }

  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Empty text, or a sign or prefix with nothing after it, is refused.
  if (i == text.size()) return false;  // no digits

  // The magnitude saturates just above what any int32 can hold, so long digit runs
  // cannot overflow and still count as not fitting.
  constexpr std::uint64_t limit = std::uint64_t{1} << 31;  // |INT32_MIN|
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], base);
    if (d < 0) return false;
    // Once magnitude passes limit it stops growing, so it never exceeds 2^31 * 16 + 15 and is
    // refused later. Example: -2147483648 gives exactly 2^31, which is accepted only when
    // negative.
    if (magnitude <= limit)
      magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  if (negative) {
    if (magnitude > limit) return false;
    value = static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  } else {
    if (magnitude > limit - 1) return false;
    value = static_cast<std::int32_t>(magnitude);
  }
  return true;
}

std::int32_t ParseIntDef(std::string_view text, std::int32_t def) {
  std::int32_t value;
  return TryParseInt(text, value) ? value : def;
}

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return LowerAscii(static_cast<unsigned char>(c)); };
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return fold(x) == fold(y); });
  // A common prefix orders the shorter text first: "ab" against "abc" gives -1.
  if (ia == a.end()) return ib == b.end() ? 0 : -1;
  if (ib == b.end()) return 1;
  return fold(*ia) < fold(*ib) ? -1 : 1;
}

// The size check lets texts of different lengths fail before any byte is compared.
bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareTextIgnoringCase(a, b) == 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace hueglass
