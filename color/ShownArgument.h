// A user's argument inside a one-line message: a message names what it refuses, and the
// message stays one short line whatever the argument holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hueglass {

inline constexpr std::size_t kShownArgumentChars = 60;

// At most kShownArgumentChars characters of `text` (a byte that is no UTF-8 counting as
// one), then "…" when there were more. Control characters, the line and paragraph
// separators, the direction controls and bytes that are no UTF-8 are written as escapes
// ("\n", "\t", "\x01", "\u2028"), a backslash and a double quote as "\\" and "\"", so
// that the text cannot break the line, reorder it or end its quotes.
std::string ShownArgument(std::string_view text);

// The most characters of a name (of a color or a palette) that are shown, in a window or
// on the command line: every real name fits, and a name of megabytes costs what a name
// should wherever it appears.
inline constexpr std::size_t kShownNameChars = 256;

// `name` whole when it has at most kShownNameChars characters, else that many and "…"; a
// byte that is no UTF-8 counts as one and is kept. Looks at no more of `name` than it keeps.
std::string CutName(std::string_view name);

// The code point of the UTF-8 sequence at text[i] and its length; a length of 0 when the
// bytes there are no valid sequence (overlong, a surrogate, past U+10FFFF, cut short).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp);

}  // namespace hueglass
