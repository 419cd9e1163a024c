/*
 * Builds a TColorDescription from one color and a library index, then writes it out either as one
 * line of JSON or as translated, aligned text. DescribeColor collects everything: the notations,
 * the nearest hit asked for with `true`, up to kNearestCount nearest hits, the contrast ratios
 * against white and black, and three simulated deficiencies at a clamped severity. Both writers
 * only read that struct. Text columns count UTF-8 characters rather than bytes, so translated
 * labels still line up.
 */
#include "library/ColorDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "color/ShownArgument.h"

namespace hueglass {

namespace {

std::string Hex(const TRGB8& c) { return Notations(c).Hex; }

using TJSON = nlohmann::ordered_json;  // keys in the order they are written

// deltaE is rounded to 4 decimals: 1.234567 becomes 1.2346.
TJSON EntryJSON(const TDescribedEntry& e) {
  return {{"name", e.Name},
          {"palette", e.Palette},
          {"hex", e.Hex},
          {"deltaE", std::round(e.DeltaE * 1e4) / 1e4}};
}

TJSON ContrastJSON(double ratio) {
  const TContrastVerdicts v = ContrastVerdicts(ratio);
  return {{"ratio", ratio},         {"AA", v.AA},          {"AALarge", v.AALarge}, {"AAA", v.AAA},
          {"AAALarge", v.AAALarge}, {"nonText", v.NonText}};
}

// The order matches the indexes of kDeficiencies and of TColorDescription::Seen.
constexpr const char* kDeficiencyKeys[3] = {"protan", "deutan", "tritan"};

// `number` as printf wrote it, with the user's decimal sign.
std::string WithDecimalPoint(std::string number, std::string_view decimalPoint) {
  // Replaces only the first '.', so "1.25" with "," gives "1,25"; text with no '.' is returned
  // unchanged.
  if (const std::size_t dot = number.find('.'); dot != std::string::npos)
    number.replace(dot, 1, decimalPoint);
  return number;
}

std::string Pad(std::string text, std::size_t width) {
  // Widths count characters, not bytes: translated labels are UTF-8.
  std::size_t chars = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). Text already at or past
  // `width` is left whole and is never cut.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

}  // namespace

TDescribedEntry DescribeHit(const TLibraryHit& hit, const TPaletteNamer& paletteName) {
  // A hit without a name of its own gets "", so the text listing of nearest entries shows its hex
  // instead.
  return {HasOwnName(hit.Name) ? CutName(hit.Name) : std::string(), paletteName(hit.Palette),
          Hex(hit.Color), hit.DeltaE};
}

TColorDescription DescribeColor(const TRGB8& color, const TLibraryIndex& index,
                                const TPaletteNamer& paletteName, double severity) {
  TColorDescription d;
  d.Color = color;
  d.Notations = Notations(color);
  const auto named = index.Nearest(color, 1, true);
  // With no such hit, Name stays empty, which the JSON writes as null and the text as the
  // translated "none".
  if (!named.empty()) d.Name = DescribeHit(named.front(), paletteName);
  for (const TLibraryHit& hit : index.Nearest(color, kNearestCount, false))
    d.Nearest.push_back(DescribeHit(hit, paletteName));
  d.WhiteRatio = ContrastRatio(color, {255, 255, 255});
  d.BlackRatio = ContrastRatio(color, {0, 0, 0});
  // A NaN severity becomes 0 and any other value is clamped to 0..1: 1.7 becomes 1 and -0.2
  // becomes 0.
  d.Severity = std::isnan(severity) ? 0.0 : std::clamp(severity, 0.0, 1.0);
  for (int i = 0; i < 3; ++i) d.Seen[i] = SimulateDeficiency(color, kDeficiencies[i], d.Severity);
  return d;
}

std::string JSONString(std::string_view text) {
  // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing; an indent of -1 keeps
  // the output on one line.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescriptionJSON(const TColorDescription& d) {
  const TColorNotations& n = d.Notations;
  TJSON out = {{"hex", n.Hex},     {"rgb", n.RGB},     {"hsl", n.HSL},
               {"hwb", n.HWB},     {"lab", n.Lab},     {"lch", n.LCH},
               {"oklab", n.OKLab}, {"oklch", n.OKLCH}, {"p3", n.P3}};
  out["name"] = d.Name ? EntryJSON(*d.Name) : TJSON(nullptr);
  out["nearest"] = TJSON::array();
  for (const TDescribedEntry& e : d.Nearest) out["nearest"].push_back(EntryJSON(e));
  out["contrast"] = {{"white", ContrastJSON(d.WhiteRatio)}, {"black", ContrastJSON(d.BlackRatio)}};
  TJSON seen = TJSON::object();
  for (int i = 0; i < 3; ++i) seen[kDeficiencyKeys[i]] = Notations(d.Seen[i]).Hex;
  out["deficiency"] = seen;
  // The trailing newline ends the single line for scripts that read line by line.
  return out.dump(-1, ' ', false, TJSON::error_handler_t::replace) + "\n";
}

std::string DeltaEText(double deltaE, const TTranslateText& translate,
                       std::string_view decimalPoint) {
  // Only a difference of exactly 0 is "exact"; 0.001 prints as "0.00".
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
       {&n.Hex, &n.RGB, &n.HSL, &n.HWB, &n.Lab, &n.LCH, &n.OKLab, &n.OKLCH, &n.P3})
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
    // Each column is at least 6 characters wide plus a gap of 2: "AA" gets 8, and a 10-character
    // translated heading gets 12.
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
  // Complete at 1 ("-opia"), partial below ("-omaly").
  const bool complete = d.Severity >= 1;
  const std::string seen[3] = {tr(complete ? "protanopia" : "protanomaly"),
                               tr(complete ? "deuteranopia" : "deuteranomaly"),
                               tr(complete ? "tritanopia" : "tritanomaly")};
  // The label column is as wide as the longest translated label plus 2, so every hex value starts
  // in the same column.
  std::size_t seenWidth = 0;
  for (const std::string& label : seen) {
    std::size_t chars = 0;
    for (unsigned char c : label) chars += (c & 0xC0) != 0x80;
    seenWidth = std::max(seenWidth, chars + 2);
  }
  out += "\n" + tr("Seen with a color-vision deficiency") + " (" +
         WithDecimalPoint(ShortNumber(d.Severity * 100, 1), decimalPoint) + " %):\n";
  for (int i = 0; i < 3; ++i)
    out += "  " + Pad(seen[i], seenWidth) + Notations(d.Seen[i]).Hex + "\n";
  return out;
}

}  // namespace hueglass
