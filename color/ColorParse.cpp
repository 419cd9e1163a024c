#include "color/ColorParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "color/Text.h"

namespace hueglass {

namespace {

TColorParse Bad(std::string_view part) {
  TColorParse result;
  result.Bad = std::string(part);
  return result;
}

TColorParse Good(const TRGB8& color) {
  TColorParse result;
  result.Ok = true;
  result.Color = color;
  return result;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hex digits without the "#": 3 or 6, or 4 or 8 with an alpha that is read and dropped.
std::optional<TRGB8> HexDigits(std::string_view digits, bool alphaAllowed) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 6 && !(alphaAllowed && (n == 4 || n == 8))) return std::nullopt;
  int v[8];
  for (std::size_t i = 0; i < n; ++i)
    if ((v[i] = HexDigit(digits[i])) < 0) return std::nullopt;
  if (n <= 4) return TRGB8{v[0] * 17, v[1] * 17, v[2] * 17};
  return TRGB8{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

enum class TUnit { unNumber, unPercent, unAngle, unNone };

struct TValue {
  double V = 0;  // an angle in degrees
  TUnit Unit = TUnit::unNumber;
};

// A CSS number ("-1", "+.5", "2.5e-3") with an optional "%" or angle unit, or "none".
std::optional<TValue> ParseValue(std::string_view token) {
  if (SameTextAscii(token, "none")) return TValue{0, TUnit::unNone};
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < token.size() && IsDigit(token[i])) ++i, ++fraction;
    if (fraction == 0) return std::nullopt;  // "1." is no CSS number
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
    std::size_t exponent = 0;
    while (j < token.size() && IsDigit(token[j])) ++j, ++exponent;
    if (exponent > 0) i = j;  // else the "e" starts a unit
  }
  std::string_view number = token.substr(0, i);
  if (number.front() == '+') number.remove_prefix(1);  // from_chars takes no "+"
  TValue value;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value.V);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value.V))
    return std::nullopt;
  const std::string_view unit = token.substr(i);
  if (unit.empty()) return value;
  value.Unit = TUnit::unAngle;
  if (unit == "%")
    value.Unit = TUnit::unPercent;
  else if (SameTextAscii(unit, "deg"))
    ;
  else if (SameTextAscii(unit, "grad"))
    value.V *= 0.9;
  else if (SameTextAscii(unit, "rad"))
    value.V *= 180.0 / std::numbers::pi;
  else if (SameTextAscii(unit, "turn"))
    value.V *= 360.0;
  else
    return std::nullopt;
  if (!std::isfinite(value.V)) return std::nullopt;
  return value;
}

// What a component of a function takes: a hue (a number of degrees or an angle), or a
// number and a percentage, 100% being `percent`.
struct TComponent {
  bool Hue = false;
  double Percent = 1;
};

enum class TFunction { fnRGB, fnHSL, fnHWB, fnLab, fnLCH, fnOKLab, fnOKLCH, fnSRGB, fnP3 };

struct TFunctionForm {
  const char* Name;
  TFunction Function;
  TComponent Components[3];
};

// CSS Color 4's reference ranges: 100% is 255 for rgb(), 100 for Lab's L, 125 for its a and
// b, 150 for LCH's C, 1 for OKLab's L, 0.4 for its a and b and for OKLCH's C.
constexpr TComponent kHue{true, 1};
constexpr TFunctionForm kFunctions[] = {
    {"rgb", TFunction::fnRGB, {{false, 255}, {false, 255}, {false, 255}}},
    {"rgba", TFunction::fnRGB, {{false, 255}, {false, 255}, {false, 255}}},
    {"hsl", TFunction::fnHSL, {kHue, {false, 100}, {false, 100}}},
    {"hsla", TFunction::fnHSL, {kHue, {false, 100}, {false, 100}}},
    {"hwb", TFunction::fnHWB, {kHue, {false, 100}, {false, 100}}},
    {"lab", TFunction::fnLab, {{false, 100}, {false, 125}, {false, 125}}},
    {"lch", TFunction::fnLCH, {{false, 100}, {false, 150}, kHue}},
    {"oklab", TFunction::fnOKLab, {{false, 1}, {false, 0.4}, {false, 0.4}}},
    {"oklch", TFunction::fnOKLCH, {{false, 1}, {false, 0.4}, kHue}},
};
// color(SPACE r g b): the spaces an sRGB color is written in, 100% being 1.
constexpr TFunctionForm kColorSpaces[] = {
    {"srgb", TFunction::fnSRGB, {{false, 1}, {false, 1}, {false, 1}}},
    {"display-p3", TFunction::fnP3, {{false, 1}, {false, 1}, {false, 1}}},
};

// The text between the parentheses as tokens: runs of other characters, and "," and "/"
// each on its own, spaces between them dropped.
std::vector<std::string_view> Tokens(std::string_view inner) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < inner.size()) {
    if (IsSpace(inner[i])) {
      ++i;
    } else if (inner[i] == ',' || inner[i] == '/') {
      tokens.push_back(inner.substr(i++, 1));
    } else {
      const std::size_t start = i;
      while (i < inner.size() && !IsSpace(inner[i]) && inner[i] != ',' && inner[i] != '/') ++i;
      tokens.push_back(inner.substr(start, i - start));
    }
  }
  return tokens;
}

bool Punctuation(std::string_view token) { return token == "," || token == "/"; }

double Clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }

TRGB8 FunctionColor(TFunction function, const TValue (&v)[3], const double (&x)[3]) {
  const bool hueNone[3] = {v[0].Unit == TUnit::unNone, v[1].Unit == TUnit::unNone,
                           v[2].Unit == TUnit::unNone};
  switch (function) {
    case TFunction::fnRGB: {
      auto step = [](double c) { return static_cast<int>(std::lround(Clamp(c, 0, 255))); };
      return {step(x[0]), step(x[1]), step(x[2])};
    }
    case TFunction::fnHSL: return FromHSL({x[0], x[1], x[2], hueNone[0]});
    case TFunction::fnHWB: return FromHWB({x[0], x[1], x[2], hueNone[0]});
    case TFunction::fnLab: return FromLab({Clamp(x[0], 0, 100), x[1], x[2]});
    case TFunction::fnLCH:
      return FromLCH({Clamp(x[0], 0, 100), std::max(x[1], 0.0), x[2], hueNone[2]});
    case TFunction::fnOKLab: return FromOKLab({Clamp(x[0], 0, 1), x[1], x[2]});
    case TFunction::fnOKLCH:
      return FromOKLCH({Clamp(x[0], 0, 1), std::max(x[1], 0.0), x[2], hueNone[2]});
    case TFunction::fnSRGB: return RGB8FromSRGB(x[0], x[1], x[2]);
    case TFunction::fnP3: return FromDisplayP3({x[0], x[1], x[2]});
  }
  return {};
}

// `inner` is the text between the parentheses: three components separated by commas (and
// an alpha after a fourth comma) or by spaces (and an alpha after "/"). A missing
// component is reported as the ")" found in its place.
TColorParse ParseFunction(const TFunctionForm& form, std::string_view inner) {
  const std::vector<std::string_view> tokens = Tokens(inner);
  const bool commas = tokens.size() > 1 && tokens[1] == ",";
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < tokens.size() ? tokens[k] : std::string_view(")"); };
  TValue values[3];
  double x[3];
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && commas) {
      if (at(i) != ",") return Bad(at(i));
      ++i;
    }
    const std::string_view token = at(i);
    if (i >= tokens.size() || Punctuation(token)) return Bad(token);
    const std::optional<TValue> value = ParseValue(token);
    const TComponent& c = form.Components[k];
    if (!value || (c.Hue && value->Unit == TUnit::unPercent) ||
        (!c.Hue && value->Unit == TUnit::unAngle))
      return Bad(token);
    values[k] = *value;
    x[k] = value->Unit == TUnit::unPercent ? value->V * c.Percent / 100.0 : value->V;
    ++i;
  }
  if (i < tokens.size()) {
    if (tokens[i] != (commas ? "," : "/")) return Bad(tokens[i]);
    ++i;
    const std::string_view token = at(i);
    if (i >= tokens.size() || Punctuation(token)) return Bad(token);
    const std::optional<TValue> alpha = ParseValue(token);
    if (!alpha || alpha->Unit == TUnit::unAngle) return Bad(token);
    if (++i < tokens.size()) return Bad(tokens[i]);
  }
  return Good(FunctionColor(form.Function, values, x));
}

}  // namespace

TColorParse ParseColorText(std::string_view text, const TNameLookup& lookup) {
  const std::string_view t = TrimView(text);
  if (t.empty()) return Bad(text);
  if (t.front() == '#') {
    const std::optional<TRGB8> c = HexDigits(t.substr(1), true);
    return c ? Good(*c) : Bad(t);
  }
  if (const std::size_t open = t.find('('); open != std::string_view::npos) {
    const std::string_view name = t.substr(0, open);
    for (const TFunctionForm& form : kFunctions) {
      if (!SameTextAscii(name, form.Name)) continue;
      const std::size_t close = t.find(')', open);
      if (close == std::string_view::npos) return Bad(t);
      if (close + 1 < t.size()) return Bad(t.substr(close + 1));
      return ParseFunction(form, t.substr(open + 1, close - open - 1));
    }
    if (SameTextAscii(name, "color")) {
      const std::size_t close = t.find(')', open);
      if (close == std::string_view::npos) return Bad(t);
      if (close + 1 < t.size()) return Bad(t.substr(close + 1));
      const std::string_view inner = t.substr(open + 1, close - open - 1);
      const std::vector<std::string_view> tokens = Tokens(inner);
      if (tokens.empty()) return Bad(")");
      for (const TFunctionForm& form : kColorSpaces)
        if (SameTextAscii(tokens.front(), form.Name)) {
          const std::size_t after = static_cast<std::size_t>(tokens.front().data() - inner.data()) +
                                    tokens.front().size();
          return ParseFunction(form, inner.substr(after));
        }
      return Bad(tokens.front());
    }
  }
  TRGB8 named;
  if (lookup && lookup(t, named)) return Good(named);
  // As the window's hex field takes it.
  if (const std::optional<TRGB8> c = HexDigits(t, false)) return Good(*c);
  return Bad(t);
}

}  // namespace hueglass
