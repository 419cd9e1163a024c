// hueglass --convert IN OUT and hueglass --palettes [--json]: palette files on the command
// line, without a window or a display.
#pragma once

#include <string_view>

namespace hueglass {

// Reads `in` (any format we read, by its content) and writes it at `out` in the format
// out's extension names, atomically. 0 written; 2 with one line on standard error when `in`
// is no palette, the format is unknown or `out` is `in`; 1 when writing failed. What the
// read had to leave out or approximate goes to standard error as well, one line each.
int RunConvert(std::string_view in, std::string_view out);

// Lists the library's palettes: one line each (name, format, colors, file, separated by
// tabs; the problems after, when any), or a JSON array. Files that are no palettes are
// listed too, with 0 colors and their problem.
int RunPalettes(bool json);

}  // namespace hueglass
