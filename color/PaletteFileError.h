// The error a palette file raises: a system error code, or one of the palette's own, and
// the path it concerns, so that a caller can name both in its own words.
#pragma once

#include <string>
#include <system_error>
#include <type_traits>

namespace hueglass {

enum class TPaletteErrc {
  peNotRegular = 1,  // a FIFO, a device, a socket: opening it could hang
  peNotAPalette,     // the first line does not begin with "GIMP Palette"
  peWriteProtected,  // the user took the file's write bit away: it is not replaced
  peTooLarge,        // larger than MaxPaletteFileSize: not read at all
  peTooManyColors,   // more than MaxPaletteColors colors
  peLineTooLong,     // a line longer than MaxPaletteLineBytes
};

const std::error_category& PaletteCategory();
std::error_code make_error_code(TPaletteErrc e);

class TPaletteFileError : public std::system_error {
 public:
  // what() is "<action> '<path>': <reason>".
  TPaletteFileError(std::error_code code, const std::string& action, std::string path);
  const std::string& Path() const noexcept { return FPath; }

 private:
  std::string FPath;
};

}  // namespace hueglass

template <>
struct std::is_error_code_enum<hueglass::TPaletteErrc> : std::true_type {};
