/*
 * Reads a palette file whole and picks its reader from the file's content. ReadWhole refuses
 * anything that is not an existing regular file of at most MaxPaletteFileSize bytes.
 * ReadAnyPaletteFile then tests the first 4096 bytes against each format in turn, and the first
 * match parses all the bytes. Every failure leaves as a TPaletteFileError that carries kAction and
 * the path.
 */
#include "AnyPaletteFile.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "color/NativeFile.h"
#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"
#include "color/PaletteTag.h"
#include "formats/AcoFormat.h"
#include "formats/AseFormat.h"
#include "formats/JascFormat.h"
#include "formats/PaintNetFormat.h"

namespace hueglass {

namespace {

constexpr const char* kAction = "cannot read palette";

[[noreturn]] void Refuse(std::error_code code, const std::string& path) {
  throw TPaletteFileError(code, kAction, path);
}

std::string ReadWhole(const std::string& path) {
  native::TEntryStatus st;
  // The path is checked before it is opened: a directory gives EISDIR, and any other non-regular
  // entry gives peNotRegular.
  if (const int err = native::StatusOf(path, st)) Refuse({err, std::generic_category()}, path);
  if (st.Kind == native::TEntryKind::ekDirectory) Refuse({EISDIR, std::generic_category()}, path);
  if (st.Kind != native::TEntryKind::ekRegular) Refuse(TPaletteErrc::peNotRegular, path);
  if (st.Size > MaxPaletteFileSize) Refuse(TPaletteErrc::peTooLarge, path);
  int fd = -1;
  if (const int err = native::OpenToRead(path, fd)) Refuse({err, std::generic_category()}, path);
  std::string bytes;
  // The opened descriptor is checked again, so what is read is a regular file even if the entry
  // changed after the path was checked.
  int err = native::StatusOf(fd, st);
  if (err == 0 && st.Kind != native::TEntryKind::ekRegular) {
    native::Close(fd);
    Refuse(TPaletteErrc::peNotRegular, path);
  }
  char buf[65536];
  // got starts at 1 only to enter the loop, which ends on a read error or a read of 0 bytes. The
  // size is checked after every append, so a file that grew after the status check is still
  // refused.
  for (std::size_t got = 1; err == 0 && got > 0;) {
    err = native::Read(fd, buf, sizeof buf, got);
    bytes.append(buf, got);
    if (static_cast<std::int64_t>(bytes.size()) > MaxPaletteFileSize) {
      native::Close(fd);
      Refuse(TPaletteErrc::peTooLarge, path);
    }
  }
  native::Close(fd);
  if (err != 0) Refuse({err, std::generic_category()}, path);
  return bytes;
}

}  // namespace

TPaletteImport ReadAnyPaletteFile(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  // The order of the tests matters: the first detector that matches wins, and a file with the
  // palette tag is taken as GPL text before any binary format is tried.
  const std::string_view head = std::string_view(bytes).substr(0, 4096);
  try {
    if (HasPaletteTag(head)) {
      TPaletteImport out;
      out.Format = TPaletteFormat::pfGpl;
      out.Palette.LoadFromText(bytes);
      return out;
    }
    if (IsAse(head)) return ReadAse(bytes);
    if (IsAco(head)) return ReadAco(bytes);
    if (IsJasc(head)) return ReadJasc(bytes);
    if (IsPaintNet(head)) return ReadPaintNet(bytes);
  } catch (const TPaletteFileError& e) {
    // A reader's own error is thrown again under this path.
    Refuse(e.code(), path);
  }
  Refuse(TPaletteErrc::peNotAPalette, path);
}

}  // namespace hueglass
