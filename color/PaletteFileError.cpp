/*
 * Gives the palette's own codes a named category with fixed messages, and builds the exception
 * that pairs any error code with its path. Argument-dependent lookup finds make_error_code when a
 * TPaletteErrc becomes an error_code.
 */
#include "color/PaletteFileError.h"

#include <utility>

namespace hueglass {

namespace {

class TPaletteCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "palette"; }
  std::string message(int value) const override {
    // A value outside the enum reaches the generic message below.
    switch (static_cast<TPaletteErrc>(value)) {
      case TPaletteErrc::peNotRegular: return "not a regular file";
      case TPaletteErrc::peNotAPalette:
        return "not a GIMP palette (the first line is not \"GIMP Palette\")";
      case TPaletteErrc::peWriteProtected: return "the file is write-protected";
      case TPaletteErrc::peTooLarge: return "larger than 256 MB, too large to be a palette";
      case TPaletteErrc::peTooManyColors:
        return "more than 16,777,216 colors, too many to be a palette";
      case TPaletteErrc::peLineTooLong:
        return "a line longer than 65,536 bytes, too long to be a palette's";
    }
    return "unknown palette error";
  }
};

}  // namespace

const std::error_category& PaletteCategory() {
  // A function-local static yields a single category object, built on first use; error_code
  // comparisons go by its address.
  static const TPaletteCategory category;
  return category;
}

std::error_code make_error_code(TPaletteErrc e) { return {static_cast<int>(e), PaletteCategory()}; }

// The text passed on is "<action> '<path>'", and std::system_error adds the code's message to it.
TPaletteFileError::TPaletteFileError(std::error_code code, const std::string& action,
                                     std::string path)
    : std::system_error(code, action + " '" + path + "'"), FPath(std::move(path)) {}

}  // namespace hueglass
