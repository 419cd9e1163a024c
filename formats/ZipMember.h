// One member of a zip archive held in memory, read with minizip (its unzip half over zlib)
// under the palette files' size limit, so that a member inflating without end (a zip bomb)
// is refused rather than held.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

// The first bytes are a zip archive's local file header.
bool IsZip(std::string_view head);

enum class TZipRead {
  zrOk,        // the member whole
  zrNotAZip,   // no archive could be opened (no central directory: not a zip, or cut short)
  zrNoMember,  // the archive holds no member of that name
  zrDamaged,   // the member's data ended early or failed its check: `bytes` holds what came
};

// The member `name` (exact, letter case included) of `zip` into `bytes`. A member larger
// than MaxPaletteFileSize, as said or as it inflates, throws TPaletteFileError(peTooLarge).
TZipRead ReadZipMember(std::string_view zip, const char* name, std::string& bytes);

}  // namespace hueglass
