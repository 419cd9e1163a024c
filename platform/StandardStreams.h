// Text for the user on standard output and standard error: UTF-8 bytes in the program on
// every system, each call written through at once, so that what goes to both streams keeps
// its order. On Windows a console is given the text through its wide calls, whatever its
// code page; a pipe or a file gets the UTF-8 bytes (StandardStreamsPosix.cpp,
// StandardStreamsWindows.cpp; the build picks one).
#pragma once

#include <string_view>
#include <system_error>

namespace hueglass {

// Empty on success, else why the text could not be written (closed, full).
std::error_code WriteStandardOutput(std::string_view utf8);
std::error_code WriteStandardError(std::string_view utf8);

}  // namespace hueglass
