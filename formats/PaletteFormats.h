// Every palette format the program reads, and reading a file as the format its bytes say it
// is. A file's extension only orders the readers tried; its content decides. The library
// reads through here, so every format reaches the chooser, the grid, find and the nearest
// colors alike.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "color/FileStamp.h"
#include "color/PaletteHeader.h"
#include "formats/PaletteImport.h"

namespace hueglass {

class TPaletteFileRead;

// How many of a file's first bytes a reader's test is shown.
inline constexpr std::size_t PaletteHeadBytes = 4096;

// One format's reader. Is: the file's first bytes (up to PaletteHeadBytes) say it is one;
// Read: the whole file's bytes as a palette, throwing TPaletteFileError with peNotAPalette
// when it is none.
struct TPaletteReader {
  TPaletteFormat Format;
  const char* Name;        // as --palettes prints it: "gpl", "soc", ...
  const char* Extensions;  // the file names it is tried first for: ".soc" or ".txt .pal"
  bool (*Is)(std::string_view head);
  TPaletteImport (*Read)(std::string_view bytes);
};

// Every reader, in the order they are tried after those the extension names.
std::span<const TPaletteReader> PaletteReaders();
const TPaletteReader* ReaderOf(TPaletteFormat format);
const char* FormatName(TPaletteFormat format);

// Whether a palette folder lists the file: its extension (any letter case) is one in
// `extensions` (".soc .xml"), or, for "", one that any reader names.
bool IsPaletteFileName(std::string_view fileName, std::string_view extensions = {});
// The file name without an extension that a reader names ("blues.soc" -> "blues").
std::string_view WithoutPaletteExtension(std::string_view fileName);

// The reader for a file of that name whose first bytes are `head`: the readers its
// extension names first, then the rest; null when none says it is its format.
const TPaletteReader* ReaderFor(std::string_view fileName, std::string_view head);

// Reads `bytes` (a whole file of that name) as the format they say; throws
// TPaletteFileError(peNotAPalette, naming `path`) when no reader takes them. A .gpl is read
// as the GIMP palette reader reads it.
TPaletteImport ReadPaletteBytes(std::string_view bytes, const std::string& path);

// Any palette file, read whole: false (nothing changed) for a missing path or a directory;
// throws what TGIMPPalette::LoadFromFile throws, in the same cases (size limits included).
bool ReadPaletteFile(const std::string& path, TPaletteImport& result, TFileStamp& stamp);

// ReadPaletteFile a step at a time, for the library: a .gpl in TPaletteFileRead's steps (or,
// headersOnly, TPaletteHeaderRead's: its name only), any other file read in blocks and then
// parsed whole (other formats are small; a header read of one reads it whole, for its name
// and for what had to be approximated or skipped).
class TPaletteImportRead {
 public:
  TPaletteImportRead(std::string path, bool headersOnly);
  ~TPaletteImportRead();
  TPaletteImportRead(const TPaletteImportRead&) = delete;
  TPaletteImportRead& operator=(const TPaletteImportRead&) = delete;

  // Reads on for about `budget`; true once done. Throws what ReadPaletteFile throws.
  bool Step(std::chrono::steady_clock::duration budget);
  // Once done: whether there was a file (false for a missing path or a directory), what it
  // holds (a header read: Palette.Name and no colors for a .gpl, the colors too for the
  // others), and its stamp.
  bool Found() const { return FFound; }
  TPaletteImport& Import() { return FImport; }
  const TFileStamp& Stamp() const { return FStamp; }
  const std::string& Path() const { return FPath; }

 private:
  enum class TPhase { ipHead, ipGpl, ipGplHeader, ipRead, ipDone };
  std::string FPath;
  bool FHeadersOnly;
  TPhase FPhase = TPhase::ipHead;
  bool FFound = false;
  int FFd = -1;
  std::string FBytes;
  TPaletteImport FImport;
  TFileStamp FStamp;
  std::unique_ptr<TPaletteFileRead> FGpl;
  std::unique_ptr<TPaletteHeaderRead> FGplHeader;

  void ReadHead();
  bool ReadBlock();  // true at the end
  void Finish();
};

}  // namespace hueglass
