#include "library/ColorDescription.h"

#include "color/ShownArgument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace hueglass {

namespace {

std::string Hex(const TRGB8& c) { return Notations(c).Hex; }

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The length of the UTF-8 sequence at s[i], or 0 when it is not a valid one.

std::string EntryJSON(const TDescribedEntry& e) {
  char deltaE[32];
  std::snprintf(deltaE, sizeof deltaE, "%.4f", e.DeltaE);
  return "{\"name\": " + JSONString(e.Name) + ", \"palette\": " + JSONString(e.Palette) +
         ", \"hex\": " + JSONString(e.Hex) + ", \"deltaE\": " + deltaE + "}";
}

const char* Bool(bool b) { return b ? "true" : "false"; }

std::string ContrastJSON(double ratio) {
  const TContrastVerdicts v = ContrastVerdicts(ratio);
  return "{\"ratio\": " + Number(ratio) + ", \"AA\": " + Bool(v.AA) +
         ", \"AALarge\": " + Bool(v.AALarge) + ", \"AAA\": " + Bool(v.AAA) +
         ", \"AAALarge\": " + Bool(v.AAALarge) + ", \"nonText\": " + Bool(v.NonText) + "}";
}

// `number` as printf wrote it, with the user's decimal sign.
std::string WithDecimalPoint(std::string number, std::string_view decimalPoint) {
  if (const std::size_t dot = number.find('.'); dot != std::string::npos)
    number.replace(dot, 1, decimalPoint);
  return number;
}

std::string Pad(std::string text, std::size_t width) {
  // Widths count characters, not bytes: translated labels are UTF-8.
  std::size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

}  // namespace

TDescribedEntry DescribeHit(const TLibraryHit& hit, const TPaletteNamer& paletteName) {
  return {HasOwnName(hit.Name) ? CutName(hit.Name) : std::string(), paletteName(hit.Palette),
          Hex(hit.Color), hit.DeltaE};
}

TColorDescription DescribeColor(const TRGB8& color, const TLibraryIndex& index,
                                const TPaletteNamer& paletteName) {
  TColorDescription d;
  d.Color = color;
  d.Notations = Notations(color);
  const auto named = index.Nearest(color, 1, true);
  if (!named.empty()) d.Name = DescribeHit(named.front(), paletteName);
  for (const TLibraryHit& hit : index.Nearest(color, kNearestCount, false))
    d.Nearest.push_back(DescribeHit(hit, paletteName));
  d.WhiteRatio = ContrastRatio(color, {255, 255, 255});
  d.BlackRatio = ContrastRatio(color, {0, 0, 0});
  return d;
}

std::string JSONString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, i, cp);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out + "\"";
}

std::string DescriptionJSON(const TColorDescription& d) {
  const TColorNotations& n = d.Notations;
  std::string out = "{\"hex\": " + JSONString(n.Hex) + ", \"rgb\": " + JSONString(n.RGB) +
                    ", \"hsl\": " + JSONString(n.HSL) + ", \"hwb\": " + JSONString(n.HWB) +
                    ", \"lab\": " + JSONString(n.Lab) + ", \"lch\": " + JSONString(n.LCH) +
                    ", \"oklab\": " + JSONString(n.OKLab) + ", \"oklch\": " + JSONString(n.OKLCH);
  out += ", \"name\": " + (d.Name ? EntryJSON(*d.Name) : std::string("null"));
  out += ", \"nearest\": [";
  for (std::size_t i = 0; i < d.Nearest.size(); ++i)
    out += (i > 0 ? ", " : "") + EntryJSON(d.Nearest[i]);
  out += "], \"contrast\": {\"white\": " + ContrastJSON(d.WhiteRatio) +
         ", \"black\": " + ContrastJSON(d.BlackRatio) + "}}\n";
  return out;
}

std::string DeltaEText(double deltaE, const TTranslateText& translate,
                       std::string_view decimalPoint) {
  if (deltaE == 0) return translate("exact");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", deltaE);
  return WithDecimalPoint(text, decimalPoint);
}

std::string DescriptionText(const TColorDescription& d, const TTranslateText& tr,
                            std::string_view decimalPoint) {
  const TColorNotations& n = d.Notations;
  std::string out;
  for (const std::string* line :
       {&n.Hex, &n.RGB, &n.HSL, &n.HWB, &n.Lab, &n.LCH, &n.OKLab, &n.OKLCH})
    out += *line + "\n";
  auto entry = [&](const TDescribedEntry& e) {
    return e.Name + " (" + e.Palette + ", " + e.Hex + ", ΔE " +
           DeltaEText(e.DeltaE, tr, decimalPoint) + ")";
  };
  out += "\n" + tr("Name:") + " " + (d.Name ? entry(*d.Name) : tr("none")) + "\n";
  out += tr("Nearest in the palettes:") + "\n";
  for (const TDescribedEntry& e : d.Nearest)
    out += "  " + (e.Name.empty() ? e.Hex : e.Name) + " (" + e.Palette + ", " + e.Hex + ", ΔE " +
           DeltaEText(e.DeltaE, tr, decimalPoint) + ")\n";
  const std::string yes = tr("yes"), no = tr("no");
  const std::string heads[] = {tr("Contrast"), tr("ratio"),     "AA",          tr("AA large"),
                               "AAA",          tr("AAA large"), tr("non-text")};
  std::size_t widths[7];
  for (int i = 0; i < 7; ++i) {
    std::size_t chars = 0;
    for (unsigned char c : heads[i]) chars += (c & 0xC0) != 0x80;
    widths[i] = std::max<std::size_t>(chars, 6) + 2;
  }
  out += "\n";
  for (int i = 0; i < 7; ++i) out += Pad(heads[i], widths[i]);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += "\n";
  for (const auto& [label, ratio] :
       {std::pair{tr("white"), d.WhiteRatio}, {tr("black"), d.BlackRatio}}) {
    const TContrastVerdicts v = ContrastVerdicts(ratio);
    const std::string cells[] = {label,
                                 WithDecimalPoint(RatioText(ratio), decimalPoint),
                                 v.AA ? yes : no,
                                 v.AALarge ? yes : no,
                                 v.AAA ? yes : no,
                                 v.AAALarge ? yes : no,
                                 v.NonText ? yes : no};
    std::string line;
    for (int i = 0; i < 7; ++i) line += Pad(cells[i], widths[i]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace hueglass
