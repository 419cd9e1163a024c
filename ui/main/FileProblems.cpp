/*
 * Turns a std::error_code from reading or writing a palette file into a sentence in the user's
 * language. FileProblemText picks a message id by the code's category: palette errors through
 * PaletteProblem, generic and system errors through SystemProblem. The ids are only marked with N_
 * and are translated by Tr once chosen. A code with no id keeps the category's own message, and an
 * empty code gives the caller's English fallback.
 */
#include "ui/main/FileProblems.h"

#include <cerrno>

#include "color/PaletteFileError.h"
#include "platform/Translation.h"

namespace hueglass {

namespace {

// Gives null for a value outside the enumerators, which the cast from code.value() can produce, so
// the caller falls back to the category's message.
const char* PaletteProblem(TPaletteErrc e) {
  switch (e) {
    case TPaletteErrc::peNotRegular: return N_("not a regular file");
    case TPaletteErrc::peNotAPalette:
      return N_("not a GIMP palette: its first line is not \"GIMP Palette\"");
    case TPaletteErrc::peWriteProtected: return N_("the file is read-only");
    case TPaletteErrc::peTooLarge:
      return N_(
          "larger than 256 MB, too large to be a palette: split it into smaller "
          "palettes");
    case TPaletteErrc::peTooManyColors:
      return N_(
          "more than 16,777,216 colors, too many to be a palette: split it into "
          "smaller palettes");
    case TPaletteErrc::peLineTooLong:
      return N_("a line longer than 65,536 bytes: not a palette, or a damaged one");
  }
  return nullptr;
}

// The errors a palette file meets in practice; anything rarer keeps the system's text.
const char* SystemProblem(int value) {
  // Several numbers share one text where the user can do nothing different about them, such as
  // EACCES and EPERM.
  switch (value) {
    case EACCES:
    case EPERM: return N_("permission denied");
    case EISDIR: return N_("a folder is in the way");
#ifdef EDQUOT  // a quota is a full disk to the user; Windows has no such error number
    case EDQUOT:
#endif
    case ENOSPC: return N_("the disk is full");
    case EROFS: return N_("the file system is read-only");
    case ENOENT: return N_("no such file or folder");
    case ENOTDIR: return N_("a part of the path is not a folder");
    case ELOOP: return N_("too many symbolic links");
    case ENAMETOOLONG: return N_("the name is too long");
    case EIO: return N_("input/output error");
    case EMFILE:
    case ENFILE: return N_("too many open files");
  }
  return nullptr;
}

}  // namespace

QString FileProblemText(const std::error_code& code, const std::string& fallback) {
  // No error code at all: the caller's message is shown as UTF-8, untranslated.
  if (!code) return QString::fromUtf8(fallback);
  const char* msgid = nullptr;
  // Categories compare by identity, so only codes made with PaletteCategory() are read as
  // TPaletteErrc values.
  if (code.category() == PaletteCategory())
    msgid = PaletteProblem(static_cast<TPaletteErrc>(code.value()));
  else if (code.category() == std::generic_category() || code.category() == std::system_category())
    msgid = SystemProblem(code.value());
  // Translation happens here, at the one place a message id is used.
  if (msgid) return Tr(msgid);
  // The system's message comes in the local 8-bit encoding, hence fromLocal8Bit rather than
  // fromUtf8.
  return QString::fromLocal8Bit(code.message());
}

}  // namespace hueglass
