// The .gpl writer.
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "color/GIMPPalette.h"
#include "color/PaletteLimits.h"

namespace hueglass {

namespace {

// A line break or NUL in a name would split the line or end the text for the reader, and
// a line past the reader's limit would make the file unreadable (cut at a character).
void AppendName(std::string& out, std::string_view name) {
  if (name.size() > MaxWrittenNameBytes) {
    std::size_t end = MaxWrittenNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name = name.substr(0, end);
  }
  for (const char c : name) out += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
}

void AppendPadded(std::string& out, std::int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.3d", static_cast<int>(n));
  out += buf;
}

}  // namespace

std::string TGIMPPalette::SaveToText() const {
  std::string out = "GIMP Palette\nName: ";
  AppendName(out, Name);
  out += '\n';
  if (Columns > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Columns: %d\n", static_cast<int>(Columns));
    out += buf;
  }
  out += "#\n# Create By Hueglass\n#\n";
  for (const TGIMPColor& e : FEntries) {
    AppendPadded(out, e.R);
    out += ' ';
    AppendPadded(out, e.G);
    out += ' ';
    AppendPadded(out, e.B);
    out += ' ';
    AppendName(out, e.Name);
    out += '\n';
  }
  return out;
}

void TGIMPPalette::SaveToStream(std::ostream& out) const {
  const std::string text = SaveToText();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write palette: stream write error");
}

}  // namespace hueglass
