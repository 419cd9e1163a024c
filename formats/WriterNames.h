// How the text writers make a palette's names fit their format.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

// `name` as UTF-8 that XML 1.0 may hold: bytes that are no UTF-8 become U+FFFD, control
// characters (but tab and line ends) and U+FFFE, U+FFFF a space.
std::string XmlSafeName(std::string_view name);

// Whether code point `cp` changes the direction of the text around it or is a line or
// paragraph separator: never put into an identifier, where nobody would see it.
bool IsInvisibleControl(char32_t cp);

// "#rrggbb".
std::string HexOf(int r, int g, int b);

}  // namespace hueglass
