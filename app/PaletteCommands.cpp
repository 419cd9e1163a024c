/*
 * Runs --convert and --palettes without a window. Both set up translated messages first, read
 * palette files by their content through ReadAnyPaletteFile, and report each failure as one line
 * on standard error. Reason keeps the path from being named twice in those lines. RunConvert
 * checks the output format and that output and input differ before reading anything, then writes
 * atomically. RunPalettes loads the library and lists Favourites first, then every palette file
 * sorted by shown name, as tab-separated lines or a JSON array.
 */
#include "PaletteCommands.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "color/DirectionIsolation.h"
#include "color/PaletteFileError.h"
#include "color/PathText.h"
#include "color/SaveFile.h"
#include "color/ShownArgument.h"
#include "formats/PaletteFormats.h"
#include "formats/PaletteWriters.h"
#include "formats/Utf16.h"
#include "library/ChooserOrder.h"
#include "library/LibraryLoader.h"
#include "library/PaletteLibrary.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/TextDomain.h"

namespace hueglass {

namespace {

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string Tr(const char* msgid) { return TranslateText(msgid); }

// `text` with "%1" and "%2" filled in.
std::string Args(const std::string& text, std::string_view one, std::string_view two) {
  std::string out = ArgText(text, one);
  // Only the first "%2" is replaced. Text without one comes back with just %1 filled.
  const std::size_t at = out.find("%2");
  if (at != std::string::npos) out.replace(at, 2, two);
  return out;
}

// The reason of a failure, without the path the caller names itself.
std::string Reason(const std::exception& e) {
  // A palette file error carries its path itself, so only its error code's message is used. Any
  // other exception gives its what() text.
  if (const auto* file = dynamic_cast<const TPaletteFileError*>(&e)) return file->code().message();
  return e.what();
}

// Sets up translated messages from the environment's locale. Each command calls it before its
// first Tr.
void UseTexts() {
  InitExeDir();
  UseEnvironmentLocale();
  BindTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
}

// Keeps everything after the last / or \. With neither, npos + 1 wraps to 0 and the whole path is
// kept: "a/b.gpl" gives "b.gpl", and "b.gpl" stays "b.gpl".
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string Stem(const std::string& path) {
  const std::string name = FileName(path);
  const std::size_t dot = name.rfind('.');
  // A leading dot is no extension: ".gpl" stays ".gpl", "warm.gpl" becomes "warm" and "a.b.gpl"
  // becomes "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Any palette file, by its content; a missing path or a folder is no palette either.
TPaletteImport ReadAnyPaletteFile(const std::string& path) {
  TPaletteImport result;
  TFileStamp stamp;
  if (!ReadPaletteFile(path, result, stamp)) {
    std::error_code ec;
    // ReadPaletteFile gives no reason, so one is chosen: EISDIR for a folder, otherwise ENOENT. A
    // failed is_directory check sets ec, returns false and so counts as not a folder.
    const int err = std::filesystem::is_directory(PathOf(path), ec) ? EISDIR : ENOENT;
    throw TPaletteFileError(std::error_code(err, std::generic_category()), "cannot read palette",
                            path);
  }
  return result;
}

}  // namespace

int RunConvert(std::string_view in, std::string_view out) {
  UseTexts();
  const std::string inPath(in), outPath(out);
  // The format comes from the output's extension alone and is checked before anything is read.
  const std::optional<TPaletteFormat> format = WrittenFormatOfPath(outPath);
  if (!format) {
    Say(ArgText(Tr("hueglass: --convert: \"%1\" names no format palettes are written in "
                   "(.gpl, .ase, .aco, .soc, .css, .json)"),
                ShownArgument(outPath)));
    return 2;
  }
  std::error_code ec;
  // When `out` does not exist yet, equivalent sets ec and returns false, and the conversion goes
  // on. Only two paths naming one existing file stop it here.
  if (std::filesystem::equivalent(PathOf(inPath), PathOf(outPath), ec)) {
    Say(ArgText(Tr("hueglass: --convert: \"%1\" would be written over the file read"),
                ShownArgument(outPath)));
    return 2;
  }
  TPaletteImport palette;
  try {
    palette = ReadAnyPaletteFile(inPath);
  } catch (const std::exception& e) {
    Say(Args(Tr("hueglass: --convert: \"%1\" is no palette: %2"), ShownArgument(inPath),
             Reason(e)));
    return 2;
  }
  // A palette without a name of its own takes the input's stem, so "warm.aco" is written with the
  // name "warm".
  if (palette.Palette.Name.empty()) palette.Palette.Name = Stem(inPath);
  for (const std::string& problem : palette.Problems)
    Say(Args(Tr("hueglass: --convert: \"%1\": %2"), ShownArgument(inPath), problem));
  try {
    SaveFileAtomically(outPath, WritePalette(*format, palette.Palette));
  } catch (const std::exception& e) {
    Say(Args(Tr("hueglass: --convert: cannot write \"%1\": %2"), ShownArgument(outPath),
             Reason(e)));
    // Status 1 is used only for a failed write; every input problem above returns 2.
    return 1;
  }
  return 0;
}

namespace {

struct TListed {
  std::string Name, File, Format;
  int Colors = 0, Approximate = 0, Skipped = 0;
  std::vector<std::string> Problems;
};

// Never throws. A file that cannot be read is still listed, with no format, 0 colors and the
// reason as its one problem.
TListed ListFile(const std::string& path) {
  TListed out;
  out.File = path;
  TChooserEntry entry;
  entry.FileName = FileName(path);
  try {
    const TPaletteImport palette = ReadAnyPaletteFile(path);
    entry.Name = palette.Palette.Name;
    out.Format = FormatName(palette.Format);
    out.Colors = palette.Palette.Count();
    out.Approximate = static_cast<int>(palette.Approximate.size());
    out.Skipped = palette.Skipped;
    out.Problems = palette.Problems;
  } catch (const std::exception& e) {
    out.Problems.push_back(Reason(e));
  }
  // Set after the try, so a failed read gets a shown name too. The entry always carries the file
  // name.
  out.Name = ShownName(entry);
  return out;
}

// A field of a line: tabs and line ends would split it, direction controls turn it around.
std::string Field(const std::string& text) {
  std::string out;
  // Bytes below 0x20 (tab, line ends, other controls) become spaces, so each field stays within
  // its column and line.
  for (const char c : ValidUtf8(text)) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return IsolateDirection(out);
}

}  // namespace

int RunPalettes(bool json) {
  UseTexts();
  const TFileLocations files = ProgramFiles();
  TPaletteLibrary library(ExeDir, TranslateText);
  const TFavouritesPlace favourites = files.Favourites();
  library.Favourites().SetPath(favourites.Path, favourites.Seed);
  library.SetPaletteFolders(files.PaletteFolders());
  TLibraryLoader loader(library, "");
  loader.Load();
  loader.Finish(false);

  std::vector<TListed> listed;
  // Favourites come first, and only when the library has them. In JSON the name is the fixed
  // "Favourites"; in text it is the library's FavouritesText.
  if (const TGIMPPalette* fav = library.Favourites().Palette()) {
    TListed f;
    f.Name = json ? std::string("Favourites") : library.FavouritesText();
    f.File = library.Favourites().Path();
    f.Format = FormatName(TPaletteFormat::pfGpl);
    f.Colors = fav->Count();
    listed.push_back(std::move(f));
  }
  std::vector<TListed> found;
  for (const TPaletteFile& file : library.PaletteFiles()) found.push_back(ListFile(file.Path));
  // Natural order by shown name, with ties broken by path. The result then does not depend on the
  // order in which folders list their files.
  std::stable_sort(found.begin(), found.end(), [](const TListed& a, const TListed& b) {
    const int byName = CompareNatural(a.Name, b.Name);
    return byName != 0 ? byName < 0 : a.File < b.File;
  });
  for (TListed& f : found) listed.push_back(std::move(f));

  std::string out;
  if (json) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const TListed& f : listed) {
      nlohmann::ordered_json problems = nlohmann::ordered_json::array();
      for (const std::string& p : f.Problems) problems.push_back(ValidUtf8(p));
      array.push_back({{"name", ValidUtf8(f.Name)},
                       {"file", ValidUtf8(f.File)},
                       {"format", f.Format.empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(f.Format)},
                       {"colors", f.Colors},
                       {"approximate", f.Approximate},
                       {"skipped", f.Skipped},
                       {"problems", problems}});
    }
    out = array.dump(2) + "\n";
  } else {
    for (const TListed& f : listed) {
      // Text lines leave out the approximate and skipped counts, which only JSON carries.
      out += Field(f.Name) + "\t" + (f.Format.empty() ? "-" : f.Format) + "\t" +
             std::to_string(f.Colors) + "\t" + Field(f.File);
      for (const std::string& p : f.Problems) out += "\t" + Field(p);
      out += "\n";
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // If the buffered text cannot be flushed, the status is 1 even though the list was built.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace hueglass
