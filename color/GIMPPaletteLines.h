// How the .gpl reader splits a text into lines and tells header lines from colors; shared by
// the reader and the header-only read, so that both see a file the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "color/Text.h"

namespace hueglass::gpl {

// Walks the lines of a text; a line ends at CR, LF or CR LF. Lines are views, so a huge file
// costs no per-line storage.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view text)
      : FText(text), FNextLF(Find('\n', 0)), FNextCR(Find('\r', 0)) {}

  bool Next(std::string_view& line) {
    if (FPos >= FText.size()) return false;
    const std::size_t end = LineEnd();
    line = FText.substr(FPos, end - FPos);
    if (end == FText.size()) {
      FPos = end;
      return true;
    }
    FPos = end + 1;
    if (FText[end] == '\r' && FPos < FText.size() && FText[FPos] == '\n') ++FPos;
    return true;
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
  // Where the next LF and CR are (or the end): memchr finds each in long strides, and a text
  // without CRs is searched for them once.
  std::size_t FNextLF;
  std::size_t FNextCR;

  std::size_t Find(char c, std::size_t from) const {
    if (from >= FText.size()) return FText.size();
    const void* at = std::memchr(FText.data() + from, c, FText.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - FText.data())
              : FText.size();
  }

  std::size_t LineEnd() {
    if (FNextLF < FPos) FNextLF = Find('\n', FPos);
    if (FNextCR < FPos) FNextCR = Find('\r', FPos);
    return std::min(FNextLF, FNextCR);
  }
};

inline bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

inline std::size_t FindSeparator(std::string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (IsSeparator(t[i])) return i;
  return std::string_view::npos;
}

// TrimView for a text whose end is trimmed already.
inline std::string_view TrimFront(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && static_cast<unsigned char>(t[i]) <= 32) ++i;
  return t.substr(i);
}

// A header line holds ":" and does not start with a number; "255 0 0 Red: bright" is a color.
inline bool IsHeaderLine(std::string_view line) {
  if (line.find(':') == std::string_view::npos) return false;
  std::string_view t = TrimView(line);
  const std::size_t sep = FindSeparator(t);
  if (sep != std::string_view::npos) t = t.substr(0, sep);
  std::int32_t number;
  return !TryParseInt(t, number);
}

// "#CZ ButtonFace Button Face": a comment line that names a system color.
inline bool IsSystemColorLine(std::string_view line) {
  if (line.empty() || line.front() != '#') return false;
  const std::string_view t = TrimView(line);
  for (std::size_t at = t.find("CZ"); at != std::string_view::npos; at = t.find("CZ", at + 1))
    if (at + 2 < t.size() && IsSeparator(t[at + 2])) return true;
  return false;
}

// Whether a line after the format tag gives an entry: a color or a system-color line.
inline bool IsColorLine(std::string_view line) {
  if (IsHeaderLine(line)) return false;
  if (!line.empty() && line.front() == '#') return IsSystemColorLine(line);
  return !TrimView(line).empty();
}

// The value of a "key: value" line whose text before the first ":" is `key` (any case).
inline bool HeaderValue(std::string_view line, std::string_view key, std::string_view& value) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || !SameTextAscii(line.substr(0, colon), key)) return false;
  value = line.substr(colon + 1);
  return true;
}

}  // namespace hueglass::gpl
