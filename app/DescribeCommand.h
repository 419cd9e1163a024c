// hueglass --describe COLOR [--json]: what the program knows of a color, on standard output,
// without a window or a display.
#pragma once

namespace hueglass {

// Whether the command line asks for --describe.
bool WantsDescribe(int argc, const char* const* argv);
// Prints the description; 0, or 2 (one line on standard error) when COLOR is not understood.
int RunDescribe(int argc, const char* const* argv);

}  // namespace hueglass
