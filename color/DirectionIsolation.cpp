/*
 * Finds Unicode direction controls in UTF-8 text by matching their encoded bytes, and wraps text
 * that holds any in a first-strong isolate whose isolates are balanced. ControlAt classifies the
 * bytes at one offset, HoldsDirectionControl tries every offset, and IsolateDirection uses it
 * first and then copies the text while counting the isolates still open.
 */
#include "color/DirectionIsolation.h"

#include <cstddef>

namespace hueglass {

namespace {

constexpr std::string_view kFSI = "\xE2\x81\xA8";  // U+2068
constexpr std::string_view kPDI = "\xE2\x81\xA9";  // U+2069

enum class TControl { dcNone, dcOther, dcIsolate, dcPopIsolate };

// The control that starts at `at`, and its length in bytes.
TControl ControlAt(std::string_view s, std::size_t at, std::size_t& length) {
  // A position past the end reads as 0, which matches no lead byte, so a control cut off by the
  // end of the text is not reported.
  const auto byte = [&](std::size_t i) {
    return at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0u;
  };
  if (byte(0) == 0xD8 && byte(1) == 0x9C) {  // U+061C ARABIC LETTER MARK
    length = 2;
    return TControl::dcOther;
  }
  if (byte(0) != 0xE2) return TControl::dcNone;
  length = 3;
  const unsigned b1 = byte(1);
  const unsigned b2 = byte(2);
  if (b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F)) return TControl::dcOther;  // LRM, RLM
  if (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) return TControl::dcOther;    // LRE ... RLO
  if (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA8) return TControl::dcIsolate;  // LRI, RLI, FSI
  if (b1 == 0x81 && b2 == 0xA9) return TControl::dcPopIsolate;             // PDI
  return TControl::dcNone;
}

}  // namespace

bool HoldsDirectionControl(std::string_view utf8) {
  std::size_t length = 0;
  // Valid UTF-8 continuation bytes are never 0xD8 or 0xE2, so testing every byte offset finds only
  // real character starts.
  for (std::size_t at = 0; at < utf8.size(); ++at)
    if (ControlAt(utf8, at, length) != TControl::dcNone) return true;
  return false;
}

std::string IsolateDirection(std::string_view utf8) {
  if (!HoldsDirectionControl(utf8)) return std::string(utf8);
  std::string out(kFSI);
  out.reserve(utf8.size() + 4 * kPDI.size());
  std::size_t open = 0;  // isolates begun in the text and not ended yet
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const TControl control = ControlAt(utf8, at, length);
    // ControlAt sets length 3 for any 0xE2 lead byte, even when it returns dcNone, so plain text
    // must step one byte.
    if (control == TControl::dcNone) length = 1;
    if (control == TControl::dcIsolate) ++open;
    if (control == TControl::dcPopIsolate) {
      // An isolate end with no opener in the text is dropped, so it cannot close the outer FSI.
      if (open == 0) {
        at += length;
        continue;
      }
      --open;
    }
    out.append(utf8.substr(at, length));
    at += length;
  }
  // For example, "a" RLI "b" becomes FSI "a" RLI "b" PDI PDI.
  for (; open > 0; --open) out.append(kPDI);
  out.append(kPDI);
  return out;
}

}  // namespace hueglass
