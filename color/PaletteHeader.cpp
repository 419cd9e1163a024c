#include "color/PaletteHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "color/GIMPPaletteLines.h"
#include "color/PaletteLimits.h"
#include "color/Text.h"

namespace hueglass {

namespace {

// Where the first CR or LF of `bytes` is, or its size.
std::size_t LineEndIn(std::string_view bytes) {
  const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
  const std::size_t end = lf ? static_cast<const char*>(lf) - bytes.data() : bytes.size();
  const void* cr = std::memchr(bytes.data(), '\r', end);
  return cr ? static_cast<const char*>(cr) - bytes.data() : end;
}

// Whether a line that begins with `start` can still be a "Name:" line.
bool MayBeNameLine(std::string_view start) {
  constexpr std::string_view key = "name:";
  if (start.size() > key.size()) start = start.substr(0, key.size());
  return SameTextAscii(start, key.substr(0, start.size()));
}

}  // namespace

bool TPaletteHeaderScan::Feed(std::string_view bytes) {
  if (FDone) return true;
  // A NUL ends the text, as for the reader.
  const std::size_t nul = bytes.find('\0');
  const bool ended = nul != std::string_view::npos;
  if (ended) bytes = bytes.substr(0, nul);

  // Every CR and LF ends a line here: the empty line this makes of a CR LF holds neither a
  // name nor a color, and the format line is always the first.
  while (!bytes.empty()) {
    const std::size_t end = LineEndIn(bytes);
    if (!Counted(end)) return FDone = true;
    if (end == bytes.size()) {
      if (!FSkipLine) Keep(bytes);
      break;
    }
    bool stop = false;
    if (FSkipLine) {
      ++FLines;
    } else if (FPending.empty()) {
      stop = Line(bytes.substr(0, end));
    } else {
      Keep(bytes.substr(0, end));
      stop = Line(FPending);
    }
    NextLine();
    if (stop) return FDone = true;
    bytes.remove_prefix(end + 1);
  }
  if (ended) {
    Finish();
    return true;
  }
  // The format line holds no color: once it cannot be the name either, it is not kept.
  if (FLines == 0 && !FSkipLine && !MayBeNameLine(FPending)) {
    FSkipLine = true;
    FPending.clear();
    FPending.shrink_to_fit();
  }
  // A long first color line need not be read to its end to be known as one.
  if (PendingIsColor()) return FDone = true;
  return false;
}

// Adds `bytes` to the line's length; false once it is past the limit.
bool TPaletteHeaderScan::Counted(std::size_t bytes) {
  FLineBytes += bytes;
  if (FLineBytes <= MaxPaletteLineBytes) return true;
  FTooLong = true;
  FPending.clear();
  FPending.shrink_to_fit();
  return false;
}

// Past a megabyte a kept line takes the room the whole text could need at once: a string
// doubling its room copies all it holds each time, tens of megabytes in one block's step.
// Room never written to costs address space only. Without a size (or past it) the room
// doubles.
void TPaletteHeaderScan::Keep(std::string_view bytes) {
  constexpr std::size_t kGrowAlone = std::size_t{1} << 20;
  const std::size_t needed = FPending.size() + bytes.size();
  if (needed > FPending.capacity() && needed > kGrowAlone)
    FPending.reserve(std::max({needed, FSizeHint, 2 * FPending.capacity()}));
  FPending.append(bytes);
}

void TPaletteHeaderScan::Finish() {
  if (FDone) return;
  if (!FPending.empty() && !FSkipLine) Line(FPending);
  NextLine();
  FDone = true;
}

void TPaletteHeaderScan::NextLine() {
  FLineBytes = 0;
  FPending.clear();
  FSkipLine = false;
  FWordStart = FWordEnd = 0;
  FWordJudged = false;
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
bool TPaletteHeaderScan::PendingIsColor() {
  if (FLines == 0 || FWordJudged) return false;
  const std::size_t size = FPending.size();
  while (FWordStart < size && static_cast<unsigned char>(FPending[FWordStart]) <= 32) ++FWordStart;
  if (FWordEnd < FWordStart) FWordEnd = FWordStart;
  while (FWordEnd < size && !gpl::IsSeparator(FPending[FWordEnd])) ++FWordEnd;
  if (FWordEnd == size) return false;  // the word may go on in the next block
  FWordJudged = true;
  std::int32_t number;
  return FWordEnd > FWordStart &&
         TryParseInt(std::string_view(FPending).substr(FWordStart, FWordEnd - FWordStart), number);
}

}  // namespace hueglass
