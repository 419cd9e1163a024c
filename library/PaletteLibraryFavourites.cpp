// The Favourites side of the palette library: saving, with the file shared by several
// copies of the program, and taking in what another copy wrote.
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "color/NativeFile.h"
#include "color/PathText.h"
#include "library/FavouritesMerge.h"
#include "library/PaletteLibrary.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDiverted = 1000;

// The palette exactly as the file that `palette` saves to reads back.
TGIMPPalette AsWritten(const TGIMPPalette& palette) {
  TGIMPPalette written;
  written.LoadFromText(palette.SaveToText());
  written.Modified = palette.Modified;
  return written;
}

const TGIMPPalette& BaseOrEmpty(const std::optional<TGIMPPalette>& base) {
  static const TGIMPPalette empty;
  return base ? *base : empty;
}

// The data folder is made when first needed; a failure is the save's, naming its file.
void CreateParentFolders(const std::string& path) {
  const fs::path parent = PathOf(path).parent_path();
  std::error_code ec;
  if (parent.empty() || fs::is_directory(parent, ec)) return;
  fs::create_directories(parent, ec);
  if (ec) throw TPaletteFileError(ec, "cannot save palette", path);
}

}  // namespace

std::string TPaletteLibrary::FavouritesSaveTarget() const {
  if (!FFavouritesUnreadable) return FavouritesPath();
  if (!FDivertedPath.empty()) return FDivertedPath;
  // Not taken before the first save: another copy may take it first, and this one the next.
  try {
    return DivertedPath();
  } catch (const std::exception&) {
    return FavouritesPath() + ".new";
  }
}

bool TPaletteLibrary::FavouritesUnsaved() const {
  return FFavourites && FFavourites->Modified && FFavourites->SaveToText() != FWrittenText;
}

// nullopt when nothing (or a directory) is there; throws when the file cannot be read.
std::optional<TGIMPPalette> TPaletteLibrary::ReadFavouritesFile() const {
  const std::string path = FavouritesPath();
  std::error_code ec;
  const fs::file_type type = fs::status(PathOf(path), ec).type();
  if (type == fs::file_type::not_found || type == fs::file_type::directory) return std::nullopt;
  TGIMPPalette theirs;
  theirs.LoadFromFile(path);
  return theirs;
}

// The palette now mirrors the file, so that the next comparison sees only real changes.
void TPaletteLibrary::AdoptWritten(const TGIMPPalette& written) {
  *FFavourites = CopyOfPalette(written);
  FBase = CopyOfPalette(written);
  FWrittenText = written.SaveToText();
}

TSaveResult TPaletteLibrary::SaveFavourites() {
  if (!FavouritesUnsaved()) return {};
  if (FFavouritesUnreadable)
    return Divert(*FFavourites, TDivertCause::dcUnreadable, FUnreadableCode, FUnreadableMessage);

  // Another copy may have written the file since this one last read or wrote it.
  std::optional<TGIMPPalette> theirs;
  try {
    theirs = ReadFavouritesFile();
  } catch (const std::exception& e) {
    // Whatever took its place is not ours to write over: this run saves beside it.
    const auto* systemError = dynamic_cast<const std::system_error*>(&e);
    FFavouritesUnreadable = true;
    FUnreadableCode = systemError ? systemError->code() : std::error_code();
    FUnreadableMessage = e.what();
    return Divert(*FFavourites, TDivertCause::dcUnreadable, FUnreadableCode, FUnreadableMessage);
  }
  const bool changedThere = theirs && (!FBase || theirs->SaveToText() != FBase->SaveToText());
  TGIMPPalette merged =
      changedThere ? MergeFavourites(BaseOrEmpty(FBase), *FFavourites, *theirs)
                   : CopyOfPalette(*FFavourites);
  if (theirs) FBase = std::move(theirs);

  const std::string path = FavouritesPath();
  std::error_code problem;
  std::string message;
  // A file the user may not write is not replaced, although a rename over it would work.
  if (native::IsWriteProtected(path)) {
    const TPaletteFileError error(TPaletteErrc::peWriteProtected, "cannot save palette", path);
    problem = error.code();
    message = error.what();
  } else {
    try {
      CreateParentFolders(path);
      merged.SaveToFile(path);
    } catch (const std::system_error& e) {
      problem = e.code();
      message = e.what();
    }
  }
  if (problem) {
    TSaveResult result = Divert(merged, TDivertCause::dcWriteFailed, problem, std::move(message));
    result.Merged = changedThere;
    return result;
  }
  AdoptWritten(AsWritten(merged));
  TSaveResult result;
  result.Kind = TSaveKind::skSaved;
  result.Path = path;
  result.Merged = changedThere;
  return result;
}

// Writes `palette` (Favourites, or what it became by a merge) beside the Favourites file;
// Favourites becomes what was written.
TSaveResult TPaletteLibrary::Divert(TGIMPPalette& palette, TDivertCause cause,
                                    std::error_code problem, std::string message) {
  // A second save in the same run (session end, then exit) reuses this run's file.
  if (FDivertedPath.empty()) FDivertedPath = DivertedPath();
  CreateParentFolders(FDivertedPath);
  palette.SaveToFile(FDivertedPath);
  if (&palette != FFavourites) *FFavourites = CopyOfPalette(palette);
  FWrittenText = FFavourites->SaveToText();
  TSaveResult result;
  result.Kind = TSaveKind::skDiverted;
  result.Path = FDivertedPath;
  result.Cause = cause;
  result.Problem = problem;
  result.ProblemMessage = std::move(message);
  return result;
}

bool TPaletteLibrary::ReloadFavourites() {
  if (!FFavourites || FFavouritesUnreadable) return false;
  std::optional<TGIMPPalette> theirs;
  try {
    theirs = ReadFavouritesFile();
  } catch (const std::exception&) {
    return false;  // the next save finds it and saves beside it
  }
  if (!theirs || (FBase && theirs->SaveToText() == FBase->SaveToText())) return false;

  const std::string before = FFavourites->SaveToText();
  const bool unsaved = FavouritesUnsaved();
  TGIMPPalette merged = MergeFavourites(BaseOrEmpty(FBase), *FFavourites, *theirs);
  const std::string theirText = theirs->SaveToText();
  // Unsaved changes that survive the merge stay due for the next save.
  merged.Modified = FFavourites->Modified || (unsaved && merged.SaveToText() != theirText);
  *FFavourites = std::move(merged);
  FBase = std::move(theirs);
  FWrittenText = theirText;
  return FFavourites->SaveToText() != before;
}

std::string TPaletteLibrary::DivertedPath() const {
  // Favourites.gpl.new, or the first free Favourites.gpl.new.N: a file diverted in an
  // earlier run may still wait there for the user.
  const std::string base = FavouritesPath() + ".new";
  for (int n = 1; n <= kMaxDiverted; ++n) {
    std::string candidate = n == 1 ? base : base + "." + std::to_string(n);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(PathOf(candidate), ec);
    // Anything but "taken" ends the search; an unusable directory then fails the save.
    if (st.type() == fs::file_type::not_found || ec) return candidate;
  }
  throw std::runtime_error(base + ": no free name for the favourites of this run");
}

}  // namespace hueglass
