// The UTF-16 (big-endian) names of the Adobe formats, to and from the UTF-8 of a palette.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hueglass {

// `bytes` as big-endian UTF-16 code units (an odd last byte is ignored), up to the first
// NUL; a surrogate without its partner becomes U+FFFD.
std::string Utf8FromUtf16BE(std::string_view bytes);

// `text` in big-endian UTF-16, at most `maxUnits` code units (cut before a character that
// would not fit whole); bytes that are no UTF-8 become U+FFFD and NUL a space, so that the
// name cannot end early for a reader.
std::string Utf16BEFromUtf8(std::string_view text, std::size_t maxUnits);

// `text` with every byte that is no UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Appends code point `cp` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace hueglass
