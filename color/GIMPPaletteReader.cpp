// The .gpl reader.
#include <algorithm>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "color/ColorIdents.h"
#include "color/GIMPPalette.h"
#include "color/GIMPPaletteLines.h"
#include "color/PaletteAppender.h"
#include "color/SystemColors.h"
#include "color/Text.h"

namespace hueglass {

namespace {

using gpl::FindSeparator;
using gpl::IsHeaderLine;
using gpl::TLineCursor;

// The line trimmed, with every tab made a space (names keep inner blanks as spaces).
std::string BlankedTrim(std::string_view line) {
  std::string t(TrimView(line));
  std::replace(t.begin(), t.end(), '\t', ' ');
  return t;
}

// Takes one component off the front of `t` (trimmed; a blank is a space or a tab).
std::int32_t TakeComponent(std::string_view& t) {
  const std::size_t p = FindSeparator(t);
  if (p == std::string_view::npos) {
    // The last number of an unnamed color, as other tools write them ("10 20 30").
    std::int32_t value;
    if (TryParseInt(t, value)) {
      t = {};
      return value;
    }
    return 0;
  }
  const std::int32_t value = ParseIntDef(t.substr(0, p), 0);
  t = gpl::TrimFront(t.substr(p + 1));
  return value;
}

// Components are limited to 0-255 as GIMP reads them, so a stored 300 is the 255 that every
// view shows, not the 44 its low byte would give.
std::int32_t TakeClampedComponent(std::string_view& t) {
  return std::clamp<std::int32_t>(TakeComponent(t), 0, 255);
}

void AddColorLine(TPaletteAppender& palette, std::string_view line) {
  std::string_view t = TrimView(line);
  if (t.empty()) return;
  TGIMPColor* entry = &palette.Add();
  entry->R = TakeClampedComponent(t);
  entry->G = TakeClampedComponent(t);
  entry->B = TakeClampedComponent(t);
  palette.SetName(*entry, t);
}

// "#CZ ButtonFace Button Face": a system color by identifier, then its name.
void AddSystemColorLine(TPaletteAppender& palette, std::string_view t) {
  const std::size_t c = t.find("CZ ");
  t = TrimView(t.substr(c + 2));
  const std::size_t d = t.find(' ');
  std::string ident;
  if (d != std::string_view::npos) {
    ident = Trim(t.substr(0, d + 1));
    t = t.substr(d + 1);
  }
  if (ident == "ButtonFace")
    ident = "BtnFace";
  else if (ident == "ButtonHighLight")
    ident = "BtnHighLight";
  else if (ident == "ThreeDShadow")
    ident = "3DDkShadow";
  else if (ident == "ThreeDHighlight")
    ident = "3DLight";

  TColor color;
  if (!IdentToColor("cl" + ident, color)) color = clNone;
  const TColor rgb = ResolveColor(color);

  TGIMPColor* entry = &palette.Add();
  entry->R = RedOf(rgb);
  entry->G = GreenOf(rgb);
  entry->B = BlueOf(rgb);
  palette.SetName(*entry, TrimView(t));
}

// The value after the first ":" of the first line whose text before it is `key`.
bool FindHeader(std::string_view text, std::string_view key, std::string_view& value) {
  TLineCursor lines(text);
  std::string_view line;
  while (lines.Next(line))
    if (gpl::HeaderValue(line, key, value)) return true;
  return false;
}

// How many lines the text has, near enough to make room for its entries at once.
std::size_t LineCountBound(std::string_view text) {
  const auto count = [text](char end) {
    std::size_t n = 0;
    const char* p = text.data();
    const char* const last = p + text.size();
    while (p < last && (p = static_cast<const char*>(std::memchr(p, end, last - p)))) {
      ++n;
      ++p;
    }
    return n;
  };
  const std::size_t ends = count('\n');
  return (ends > 0 ? ends : count('\r')) + 1;
}

// Reading ends with Modified false, also when it ends by an error.
struct TClearModified {
  TGIMPPalette& Palette;
  ~TClearModified() { Palette.Modified = false; }
};

}  // namespace

void TGIMPPalette::LoadFromText(std::string_view text) {
  TClearModified clearModified{*this};
  text = text.substr(0, text.find('\0'));  // a NUL ends the text

  std::string_view value;
  Name = FindHeader(text, "Name", value) ? Trim(value) : std::string();
  Columns = FindHeader(text, "Columns", value) ? ParseIntDef(TrimView(value), 0) : 0;

  TLineCursor lines(text);
  std::string_view line;
  if (!lines.Next(line)) return;  // the format tag, whatever it holds
  TPaletteAppender appender(*this, text.size(), LineCountBound(text));
  while (lines.Next(line)) {
    if (IsHeaderLine(line)) continue;
    if (!line.empty() && line.front() == '#') {
      const std::string t = BlankedTrim(line);
      if (t.find("CZ ") != std::string::npos) AddSystemColorLine(appender, t);
      continue;
    }
    AddColorLine(appender, line);
  }
}

void TGIMPPalette::LoadFromStream(std::istream& in) {
  TClearModified clearModified{*this};
  // Read in blocks: a character-at-a-time copy costs more than parsing the text.
  std::string text;
  constexpr std::size_t kBlock = 64 * 1024;
  for (;;) {
    const std::size_t size = text.size();
    text.resize(size + kBlock);
    in.read(text.data() + size, static_cast<std::streamsize>(kBlock));
    text.resize(size + static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) throw std::runtime_error("cannot read palette: stream read error");
  LoadFromText(text);
}

}  // namespace hueglass
