#include "color/ColorParse.h"

#include <cctype>

#include "color/Text.h"

namespace hueglass {

namespace {

TColorParse Bad(std::string_view part) {
  TColorParse result;
  result.Bad = std::string(part);
  return result;
}

TColorParse ParseHex(std::string_view text) {
  const std::string_view digits = text.substr(1);
  if (digits.size() != 3 && digits.size() != 6) return Bad(text);
  int v[6];
  for (std::size_t i = 0; i < digits.size(); ++i)
    if ((v[i] = HexDigit(digits[i])) < 0) return Bad(text);
  TColorParse result;
  result.Ok = true;
  if (digits.size() == 3)
    result.Color = {v[0] * 17, v[1] * 17, v[2] * 17};
  else
    result.Color = {v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
  return result;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

TColorParse ParseRGB(std::string_view text) {
  // After "rgb(": three whole numbers 0..255 separated by commas, then ")".
  std::string_view rest = text.substr(4);
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    std::size_t n = 0;
    while (n < rest.size() && n < 4 && std::isdigit(static_cast<unsigned char>(rest[n]))) ++n;
    std::size_t end = n;
    while (end < rest.size() && rest[end] != ',' && rest[end] != ')' && !IsSpace(rest[end])) ++end;
    const std::string_view number = rest.substr(0, end);
    if (n == 0 || n != end) return Bad(number.empty() ? text : number);
    int value = 0;
    for (char c : number) value = value * 10 + (c - '0');
    if (value > 255) return Bad(number);
    channel[i] = value;
    rest.remove_prefix(end);
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    const char want = i < 2 ? ',' : ')';
    if (rest.empty() || rest.front() != want) return Bad(rest.empty() ? text : rest);
    rest.remove_prefix(1);
  }
  if (!TrimView(rest).empty()) return Bad(rest);
  TColorParse result;
  result.Ok = true;
  result.Color = {channel[0], channel[1], channel[2]};
  return result;
}

}  // namespace

TColorParse ParseColorText(std::string_view text, const TNameLookup& lookup) {
  const std::string_view t = TrimView(text);
  if (t.empty()) return Bad(text);
  if (t.front() == '#') return ParseHex(t);
  if (t.size() >= 4 && SameTextAscii(t.substr(0, 4), "rgb(")) return ParseRGB(t);
  TColorParse result;
  if (lookup && lookup(t, result.Color)) {
    result.Ok = true;
    return result;
  }
  return Bad(t);
}

}  // namespace hueglass
