#include "color/PaletteHeader.h"

#include <cstdint>

#include "color/GIMPPaletteLines.h"
#include "color/Text.h"

namespace hueglass {

bool TPaletteHeaderScan::Feed(std::string_view bytes) {
  if (FDone) return true;
  // A NUL ends the text, as for the reader.
  const std::size_t nul = bytes.find('\0');
  const bool ended = nul != std::string_view::npos;
  if (ended) bytes = bytes.substr(0, nul);

  // Every CR and LF ends a line here: the empty line this makes of a CR LF holds neither a
  // name nor a color, and the format line is always the first.
  while (!bytes.empty()) {
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    if (end == bytes.size()) {
      FPending.append(bytes);
      break;
    }
    bool stop;
    if (FPending.empty()) {
      stop = Line(bytes.substr(0, end));
    } else {
      FPending.append(bytes.substr(0, end));
      stop = Line(FPending);
      FPending.clear();
    }
    if (stop) return FDone = true;
    bytes.remove_prefix(end + 1);
  }
  if (ended) {
    Finish();
    return true;
  }
  // A long first color line need not be read to its end to be known as one.
  if (PendingIsColor()) return FDone = true;
  return false;
}

void TPaletteHeaderScan::Finish() {
  if (FDone) return;
  if (!FPending.empty()) Line(FPending);
  FPending.clear();
  FDone = true;
}

// Every line may hold the name; only lines after the format tag may be colors.
bool TPaletteHeaderScan::Line(std::string_view line) {
  std::string_view value;
  if (gpl::HeaderValue(line, "Name", value)) {
    FName = Trim(value);
    return true;
  }
  const bool first = FLines++ == 0;
  return !first && gpl::IsColorLine(line);
}

// A line starting with a whole number is a color whatever follows (IsHeaderLine).
bool TPaletteHeaderScan::PendingIsColor() const {
  if (FLines == 0) return false;
  std::string_view t = FPending;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
  const std::size_t sep = gpl::FindSeparator(t);
  std::int32_t number;
  return sep != std::string_view::npos && sep > 0 && TryParseInt(t.substr(0, sep), number);
}

}  // namespace hueglass
