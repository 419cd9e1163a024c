// The .gpl reader.
#include <algorithm>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "color/ColorIdents.h"
#include "color/GIMPPalette.h"
#include "color/SystemColors.h"
#include "color/Text.h"

namespace hueglass {

namespace {

// Walks the lines of a text; a line ends at CR, LF or CR LF. Lines are views, so a
// huge file costs no per-line storage.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view text) : FText(text) {}

  bool Next(std::string_view& line) {
    if (FPos >= FText.size()) return false;
    // A plain scan: find_first_of calls memchr once per byte for a two-character set.
    std::size_t end = FPos;
    while (end < FText.size() && FText[end] != '\n' && FText[end] != '\r') ++end;
    if (end == FText.size()) {
      line = FText.substr(FPos);
      FPos = FText.size();
      return true;
    }
    line = FText.substr(FPos, end - FPos);
    FPos = end + 1;
    if (FText[end] == '\r' && FPos < FText.size() && FText[FPos] == '\n') ++FPos;
    return true;
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
};

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

std::size_t FindSeparator(std::string_view t) {
  const auto it = std::find_if(t.begin(), t.end(), IsSeparator);
  return it == t.end() ? std::string_view::npos : static_cast<std::size_t>(it - t.begin());
}

// The line trimmed, with every tab made a space (names keep inner blanks as spaces).
std::string BlankedTrim(std::string_view line) {
  std::string t(TrimView(line));
  std::replace(t.begin(), t.end(), '\t', ' ');
  return t;
}

// A header line holds ":" and does not start with a number; "255 0 0 Red: bright" is a color.
bool IsHeaderLine(std::string_view line) {
  if (line.find(':') == std::string_view::npos) return false;
  std::string_view t = TrimView(line);
  const std::size_t sep = FindSeparator(t);
  if (sep != std::string_view::npos) t = t.substr(0, sep);
  std::int32_t number;
  return !TryParseInt(t, number);
}

// Takes one component off the front of `t` (trimmed, blanks are spaces).
std::int32_t TakeComponent(std::string_view& t) {
  const std::size_t p = t.find(' ');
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
  t = TrimView(t.substr(p + 1));
  return value;
}

// Components are limited to 0-255 as GIMP reads them, so a stored 300 is the 255 that every
// view shows, not the 44 its low byte would give.
std::int32_t TakeClampedComponent(std::string_view& t) {
  return std::clamp<std::int32_t>(TakeComponent(t), 0, 255);
}

void AddColorLine(TGIMPPalette& palette, std::string_view line) {
  const std::string text = BlankedTrim(line);
  if (text.empty()) return;
  std::string_view t = text;
  auto entry = std::make_unique<TGIMPColor>();
  entry->R = TakeClampedComponent(t);
  entry->G = TakeClampedComponent(t);
  entry->B = TakeClampedComponent(t);
  entry->Name = std::string(t);
  palette.Entries.push_back(std::move(entry));
}

// "#CZ ButtonFace Button Face": a system color by identifier, then its name.
void AddSystemColorLine(TGIMPPalette& palette, std::string_view t) {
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

  auto entry = std::make_unique<TGIMPColor>();
  entry->R = RedOf(rgb);
  entry->G = GreenOf(rgb);
  entry->B = BlueOf(rgb);
  entry->Name = Trim(t);
  palette.Entries.push_back(std::move(entry));
}

// The value after the first ":" of the first line whose text before it is `key`.
bool FindHeader(std::string_view text, std::string_view key, std::string_view& value) {
  TLineCursor lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && SameTextAscii(line.substr(0, colon), key)) {
      value = line.substr(colon + 1);
      return true;
    }
  }
  return false;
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
  while (lines.Next(line)) {
    if (IsHeaderLine(line)) continue;
    if (!line.empty() && line.front() == '#') {
      const std::string t = BlankedTrim(line);
      if (t.find("CZ ") != std::string::npos) AddSystemColorLine(*this, t);
      continue;
    }
    AddColorLine(*this, line);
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
