// The .gpl reader.
#include <algorithm>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "color/ColorIdents.h"
#include "color/GIMPPalette.h"
#include "color/GIMPPaletteLines.h"
#include "color/PaletteAppender.h"
#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"
#include "color/PaletteTextParse.h"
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

TPaletteTextParse::TPaletteTextParse(TGIMPPalette& palette, std::string_view text, std::string path)
    : FPalette(palette),
      FText(text.substr(0, text.find('\0'))),  // a NUL ends the text
      FPath(std::move(path)),
      FLines(FText) {
  FPalette.Name.clear();
  FPalette.Columns = 0;
}

TPaletteTextParse::TPaletteTextParse(TGIMPPalette& palette, std::string_view text, std::string path,
                                     TStepwise stepwise)
    : TPaletteTextParse(palette, text, std::move(path)) {
  FLineBound = stepwise.LineBound;
  FStepwise = true;
}

TPaletteTextParse::~TPaletteTextParse() {
  FAppender.reset();
  FPalette.Modified = false;
}

// Each header value is the first line's with its key: one pass over the lines for each,
// ended by the line that has it.
void TPaletteTextParse::Begin(TPhase phase) {
  FPhase = phase;
  FLines = gpl::TLineCursor(FText);
  if (phase != TPhase::ppColors) return;
  std::string_view tag;
  if (!FLines.Next(tag)) {  // the format tag, whatever it holds
    End();
    return;
  }
  // Room for no more entries than a palette may hold, however many lines the text has.
  const std::size_t lines = FStepwise ? FLineBound : LineCountBound(FText);
  const std::size_t entries = std::min(lines, static_cast<std::size_t>(MaxPaletteColors) + 1);
  FAppender = std::make_unique<TPaletteAppender>(FPalette, FText.size(), entries, !FStepwise);
}

void TPaletteTextParse::End() {
  FAppender.reset();
  FPhase = TPhase::ppDone;
}

bool TPaletteTextParse::Step(std::size_t lines) {
  std::string_view line;
  std::string_view value;
  while (FPhase != TPhase::ppDone && lines > 0) {
    if (!FLines.Next(line)) {
      if (FPhase == TPhase::ppColors)
        End();
      else
        Begin(FPhase == TPhase::ppName ? TPhase::ppColumns : TPhase::ppColors);
      continue;
    }
    --lines;
    // Whichever pass meets a line past the limit first ends the read.
    if (line.size() > MaxPaletteLineBytes)
      throw TPaletteFileError(TPaletteErrc::peLineTooLong, "cannot read palette", FPath);
    switch (FPhase) {
      case TPhase::ppName:
        if (gpl::HeaderValue(line, "Name", value)) {
          FPalette.Name = Trim(value);
          Begin(TPhase::ppColumns);
        }
        break;
      case TPhase::ppColumns:
        if (gpl::HeaderValue(line, "Columns", value)) {
          FPalette.Columns = ParseIntDef(TrimView(value), 0);
          Begin(TPhase::ppColors);
        }
        break;
      case TPhase::ppColors:
        if (IsHeaderLine(line)) break;
        if (!line.empty() && line.front() == '#') {
          const std::string t = BlankedTrim(line);
          if (t.find("CZ ") != std::string::npos) AddSystemColorLine(*FAppender, t);
        } else {
          AddColorLine(*FAppender, line);
        }
        if (FPalette.Count() > MaxPaletteColors)
          throw TPaletteFileError(TPaletteErrc::peTooManyColors, "cannot read palette", FPath);
        break;
      case TPhase::ppDone: break;
    }
  }
  return FPhase == TPhase::ppDone;
}

void TGIMPPalette::LoadFromText(std::string_view text) {
  TPaletteTextParse parse(*this, text);
  while (!parse.Step(static_cast<std::size_t>(-1))) {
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
