/*
 * Decides what a partly typed color-field text means. ParseTypedComponent reads a whole integer
 * and limits it to 0..255; otherwise it asks IsNumberStart whether the text is only the beginning
 * of a number. ParseTypedHex drops one leading '#' and takes up to six hex digits, and is finished
 * only at three or six.
 */
#include "color/TypedValues.h"

#include <algorithm>
#include <cstdint>

#include "color/Text.h"

namespace hueglass {

namespace {

// Leading spaces, a sign and a radix prefix with no digit yet.
bool IsNumberStart(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  const std::string_view rest = t.substr(i);
  // An empty text or a lone "-" leaves an empty rest and is unfinished; "12a" leaves itself and is
  // invalid.
  return rest.empty() || rest == "$" || rest == "x" || rest == "X" || rest == "0x" || rest == "0X";
}

}  // namespace

TTypedComponent ParseTypedComponent(std::string_view text) {
  TTypedComponent typed;
  std::int32_t v = 0;
  if (TryParseInt(text, v)) {
    typed.State = TTypingState::tsFinished;
    // 300 becomes 255 and -5 becomes 0, each with Limited set.
    typed.Value = std::clamp<std::int32_t>(v, 0, 255);
    typed.Limited = typed.Value != v;
  } else {
    typed.State = IsNumberStart(text) ? TTypingState::tsUnfinished : TTypingState::tsInvalid;
  }
  return typed;
}

TTypedHex ParseTypedHex(std::string_view text) {
  TTypedHex typed;
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  int digits[6];
  // This is checked before the loop, so the six-slot digits array is never written past its end.
  if (text.size() > 6) {
    typed.State = TTypingState::tsInvalid;
    return typed;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) {
      typed.State = TTypingState::tsInvalid;
      return typed;
    }
  }
  // One, two, four or five valid digits keep the default tsUnfinished with Color 0.
  if (text.size() == 6) {
    typed.State = TTypingState::tsFinished;
    typed.Color = RGBColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                           digits[4] * 16 + digits[5]);
  } else if (text.size() == 3) {
    typed.State = TTypingState::tsFinished;
    // Multiplying by 17 doubles a digit: "a" is 10, and 170 is 0xAA.
    typed.Color = RGBColor(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    typed.Short = true;
  }
  return typed;
}

}  // namespace hueglass
