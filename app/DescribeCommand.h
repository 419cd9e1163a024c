// hueglass --describe COLOR [--json]: what the program knows of a color, on standard output,
// without a window or a display.
#pragma once

#include <string_view>

namespace hueglass {

// Prints the description of `colorText` (as text for a person, in the user's language and
// number format, or as JSON, the same in every language); 0, or 2 with one line on standard
// error when the color is not understood.
// `severity` (0 ... 1) is that of the color-vision deficiencies shown.
int RunDescribe(std::string_view colorText, bool json, double severity = 1);

}  // namespace hueglass
