/*
 * Reads JASC palettes in two steps: IsJasc only checks the first line, and ReadJasc checks it
 * again on the first 4096 bytes before it walks the lines with TTextLines. The version line and
 * the count line come next, then the color lines, which ParseColor turns into colors that
 * TImportBuilder appends; the builder also records problems and skipped entries. When the count
 * parses, it limits how many non-blank lines are taken as colors, and any lines past it are
 * reported once, in a single problem.
 */
#include "formats/JascFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "color/PaletteFileError.h"
#include "color/Text.h"
#include "formats/ImportColors.h"
#include "formats/ShownBytes.h"
#include "formats/TextLines.h"

namespace hueglass {

namespace {

// Three or four whole numbers separated by spaces or tabs.
bool ParseColor(std::string_view line, TImportColor& color) {
  // Up to four values are kept; the fourth (alpha) is parsed but never used.
  long v[4] = {};
  int n = 0;
  for (std::string_view rest = TrimView(line); !rest.empty(); rest = TrimView(rest)) {
    if (n == 4) return false;
    // The last word has no separator, so npos is clamped to the rest's size; "10 20 30" gives the
    // words "10", "20" and "30".
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view word = rest.substr(0, end);
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v[n]);
    // A word with trailing junk such as "12a" stops ptr early, and a value too large for long sets
    // ec, so either one rejects the whole line.
    if (ec != std::errc() || ptr != word.data() + word.size()) return false;
    ++n;
    rest.remove_prefix(end);
  }
  if (n < 3) return false;
  auto channel = [&color](long x) {
    // Out-of-range values are clipped and marked approximate: 300 becomes 255, and -4 becomes 0.
    if (x < 0 || x > 255) color.Approximate = true;
    return static_cast<int>(std::clamp<long>(x, 0, 255));
  };
  color.Rgb = {channel(v[0]), channel(v[1]), channel(v[2])};
  return true;
}

}  // namespace

bool IsJasc(std::string_view head) {
  TTextLines lines(head);
  std::string_view first;
  return lines.Next(first) && TrimView(first) == "JASC-PAL";
}

TPaletteImport ReadJasc(std::string_view bytes) {
  if (!IsJasc(bytes.substr(0, 4096)))
    throw TPaletteFileError(TPaletteErrc::peNotAPalette, "cannot read palette", "");
  TPaletteImport out;
  out.Format = TPaletteFormat::pfJasc;
  TImportBuilder build(out);
  TTextLines lines(bytes);
  std::string_view line;
  lines.Next(line);  // JASC-PAL
  // A file that holds only "JASC-PAL" gives an empty palette with no problem.
  if (!lines.Next(line)) return out;
  if (TrimView(line) != "0100")
    build.Problem("unknown version \"" + ShownCode(TrimView(line).substr(0, 16)) + "\"");
  // -1 means no usable count, so every later line is read as a color.
  std::int64_t count = -1;
  if (lines.Next(line)) {
    std::int32_t n;
    if (TryParseInt(TrimView(line), n) && n >= 0)
      count = n;
    else
      build.Problem("line 3 is no count of colors: every line after it is read");
  }
  std::int64_t read = 0;
  std::int64_t extra = 0;
  while (lines.Next(line)) {
    if (TrimView(line).empty()) continue;
    if (count >= 0 && read >= count) {
      ++extra;
      continue;
    }
    // Lines that fail to parse still count toward the count.
    ++read;
    TImportColor color;
    if (!ParseColor(line, color)) {
      build.Problem("line " + std::to_string(lines.Number()) + " is no color (R G B)");
      build.Skip();
      continue;
    }
    // Once the palette is full, reading stops.
    if (build.Add(color, {}) < 0) break;
  }
  if (count >= 0 && read < count)
    build.Problem("the file ends after " + std::to_string(read) + " of its " +
                  std::to_string(count) + " colors");
  if (extra > 0)
    build.Problem(std::to_string(extra) + " lines after the last of its " + std::to_string(count) +
                  " colors are left out");
  return out;
}

}  // namespace hueglass
