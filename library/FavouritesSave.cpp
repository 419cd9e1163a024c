// Favourites on disk, shared by several copies of the program: saving under a lock with
// what others wrote merged in, saving beside the file when it cannot be written, taking in
// what others wrote, and bringing back what was saved beside it.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "color/NativeFile.h"
#include "color/PaletteFileError.h"
#include "color/PathText.h"
#include "library/Favourites.h"
#include "library/FavouritesMerge.h"
#include "library/FileLock.h"
#include "library/LoadError.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDiverted = 1000;
// A file whose last line is still being written gets this long to be finished.
constexpr int kTornRetries = 4;
constexpr std::chrono::milliseconds kTornPause{50};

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

// Inside a catch block: the save failed with the error being handled, writing `path` unless
// the error names its own file.
void SetWriteFailure(TSaveResult& result, const std::string& path) {
  TLoadError error = CaughtLoadError(path);
  result.Kind = TSaveKind::skFailed;
  result.Path = std::move(error.Path);
  result.WriteProblem = error.Code;
  result.WriteMessage = std::move(error.Message);
}

// The data folder is made when first needed; a failure is the save's, naming its file.
void CreateParentFolders(const std::string& path) {
  const fs::path parent = PathOf(path).parent_path();
  std::error_code ec;
  if (parent.empty() || fs::is_directory(parent, ec)) return;
  fs::create_directories(parent, ec);
  if (ec) throw TPaletteFileError(ec, "cannot save palette", path);
}

// The file's last line when it does not end with a newline ("" when it does, or is
// empty); nullopt when the file is no longer the one `stamp` describes.
std::optional<std::string> UnendedLine(const std::string& path, const TFileStamp& stamp) {
  int fd = -1;
  if (native::OpenToRead(path, fd) != 0) return std::nullopt;
  native::TEntryStatus st;
  std::optional<std::string> line;
  if (native::StatusOf(fd, st) == 0 && st.Kind == native::TEntryKind::ekRegular &&
      st.Stamp == stamp) {
    // Only the last block is kept: a longer line is no color line worth holding.
    constexpr std::size_t kTail = 4096;
    std::string tail;
    char buf[kTail];
    std::size_t got = 0;
    int err = 0;
    while ((err = native::Read(fd, buf, sizeof buf, got)) == 0 && got > 0) {
      tail.append(buf, got);
      if (tail.size() > kTail) tail.erase(0, tail.size() - kTail);
    }
    if (err == 0) {
      line.emplace();
      if (!tail.empty() && tail.back() != '\n') {
        const std::size_t nl = tail.rfind('\n');
        *line = nl == std::string::npos ? tail : tail.substr(nl + 1);
      }
    }
  }
  native::Close(fd);
  return line;
}

// Whether `line` is a color line that reads as `entry`.
bool IsLineOf(const std::string& line, const TGIMPColor& entry) {
  TGIMPPalette one;
  one.LoadFromText("GIMP Palette\n" + line + "\n");
  return one.Count() == 1 && one.Item(0).R == entry.R && one.Item(0).G == entry.G &&
         one.Item(0).B == entry.B && std::string_view(one.Item(0).Name) == entry.Name;
}

int CountOfEntry(const TGIMPPalette& p, const TGIMPColor& e) {
  return static_cast<int>(std::count_if(p.Entries().begin(), p.Entries().end(), [&](auto& x) {
    return x.R == e.R && x.G == e.G && x.B == e.B && x.Name.View() == e.Name.View();
  }));
}

// "Favourites.gpl.new" is 1, "Favourites.gpl.new.N" is N; anything else 0.
int DivertedNumber(const std::string& name, const std::string& base) {
  if (name == base) return 1;
  if (name.size() <= base.size() + 1 || name.compare(0, base.size() + 1, base + ".") != 0) return 0;
  const std::string digits = name.substr(base.size() + 1);
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; }))
    return 0;
  const int n = std::stoi(digits);
  return n >= 2 ? n : 0;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 20 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The writer's process id when `name` is a temporary file that a save of `file` (or of a
// palette diverted beside it, file.new or file.new.N) makes: ".<file>[.new[.N]].tmp<pid>-<n>"
// (TGIMPPalette::SaveToFile); 0 for any other name.
unsigned long LeftoverWriter(std::string_view name, const std::string& file) {
  if (name.size() <= file.size() + 1 || name[0] != '.' || name.substr(1, file.size()) != file)
    return 0;
  std::string_view rest = name.substr(1 + file.size());
  if (rest.substr(0, 4) == ".new") {
    rest.remove_prefix(4);
    if (rest.substr(0, 4) != ".tmp") {
      const std::size_t dot = rest.find('.', 1);
      if (rest.empty() || rest[0] != '.' || dot == std::string_view::npos ||
          !AllDigits(rest.substr(1, dot - 1)))
        return 0;
      rest.remove_prefix(dot);
    }
  }
  if (rest.substr(0, 4) != ".tmp") return 0;
  rest.remove_prefix(4);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
      !AllDigits(rest.substr(dash + 1)))
    return 0;
  try {
    return std::stoul(std::string(rest.substr(0, dash)));
  } catch (const std::exception&) {
    return 0;  // out of range: no process of ours
  }
}

}  // namespace

// What the Favourites file holds now.
struct TFavourites::TOnDisk {
  bool Present = false;  // false: nothing (or a directory) is there
  bool Empty = false;    // 0 bytes: it holds nothing to lose
  TGIMPPalette Palette;  // the file, a color line still being written held back
};

std::string TFavourites::SaveTarget() const {
  if (!FUnreadable) return FPath;
  if (!FDivertedPath.empty()) return FDivertedPath;
  // Not taken before the first save: another copy may take it first, and this one the next.
  try {
    return FreeDivertedPath();
  } catch (const std::exception&) {
    return FPath + ".new";
  }
}

// Throws when the file cannot be read.
TFavourites::TOnDisk TFavourites::ReadOnDisk() const {
  TOnDisk disk;
  for (int attempt = 0;; ++attempt) {
    std::error_code ec;
    const fs::file_status st = fs::status(PathOf(FPath), ec);
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::directory) return disk;
    disk.Present = true;
    if (st.type() == fs::file_type::regular && fs::file_size(PathOf(FPath), ec) == 0 && !ec) {
      disk.Empty = true;
      return disk;
    }
    TFileStamp stamp;
    disk.Palette = TGIMPPalette();
    disk.Palette.LoadFromFile(FPath, stamp);
    const std::optional<std::string> unended = UnendedLine(FPath, stamp);
    if (unended && unended->empty()) return disk;
    if (attempt < kTornRetries) {
      std::this_thread::sleep_for(kTornPause);
      continue;
    }
    // Still unended (or changing): a color line that a merge would take in waits until
    // the file ends with a newline, so that a line cut short never becomes a favourite.
    const int n = disk.Palette.Count();
    if (n > 0) {
      const TGIMPColor& last = disk.Palette.Item(n - 1);
      const bool lastLine = !unended || IsLineOf(*unended, last);
      if (lastLine && CountOfEntry(disk.Palette, last) > CountOfEntry(BaseOrEmpty(FBase), last))
        disk.Palette.DeleteEntry(n - 1);
    }
    disk.Palette.Modified = false;
    return disk;
  }
}

// The palette now mirrors the file, so that the next comparison sees only real changes.
void TFavourites::AdoptWritten(const TGIMPPalette& written) {
  *FPalette = written.Clone();
  FBase = written.Clone();
  FWrittenText = written.SaveToText();
}

TSaveResult TFavourites::Save() { return SaveWithin(std::chrono::milliseconds(0), false); }

TSaveResult TFavourites::SaveLast(std::chrono::milliseconds wait) { return SaveWithin(wait, true); }

TSaveResult TFavourites::SaveWithin(std::chrono::milliseconds wait, bool last) {
  if (!Unsaved()) return {};
  // Whatever happens, what was taken in from beside the file is saved with this attempt;
  // an attempt that waits for the lock has done nothing yet.
  const bool returnDue = FReturnDue;
  FReturnDue = false;
  try {
    TSaveResult result = SaveUnguarded(wait, last);
    if (result.Kind == TSaveKind::skWaiting) FReturnDue = returnDue;
    return result;
  } catch (const std::exception&) {
    TSaveResult result;
    SetWriteFailure(result, FPath);
    return result;
  }
}

TSaveResult TFavourites::SaveUnguarded(std::chrono::milliseconds wait, bool last) {
  if (FUnreadable)
    return Divert(*FPalette, TDivertCause::dcUnreadable, FUnreadableCode, FUnreadableMessage);

  // Held from reading the file to renaming the new one over it, so that no other copy
  // merges from a file that this one is replacing.
  {
    std::error_code ec;
    fs::create_directories(PathOf(FPath).parent_path(), ec);  // the lock file's folder
  }
  const TFileLock lock(FPath + ".lock", wait);
  if (lock.HeldElsewhere()) {
    // Never written over unlocked: that copy may be about to rename its merge over ours.
    if (last)
      return Divert(*FPalette, TDivertCause::dcLocked, lock.Problem(),
                    FPath + ".lock: held by another program");
    TSaveResult result;
    result.Kind = TSaveKind::skWaiting;
    result.Path = FPath;
    return result;
  }
  if (!lock.Held() && !FLockNoted) {
    FLockNoted = true;
    FLockNotice = FPath + ".lock: " + lock.Problem().message() +
                  "; Favourites is saved without a lock, so copies of the program that save "
                  "at the same moment may lose each other's changes";
  }
  if (FLeftoversDue) RemoveLeftovers();

  TOnDisk disk;
  try {
    disk = ReadOnDisk();
  } catch (const std::exception&) {
    // Whatever took its place is not ours to write over: this run saves beside it.
    const TLoadError error = CaughtLoadError(FPath);
    FUnreadable = true;
    FUnreadableCode = error.Code;
    FUnreadableMessage = error.Message;
    return Divert(*FPalette, TDivertCause::dcUnreadable, FUnreadableCode, FUnreadableMessage);
  }
  const bool theirs = disk.Present && !disk.Empty;
  const bool changedThere = theirs && (!FBase || disk.Palette.SaveToText() != FBase->SaveToText());
  TGIMPPalette merged =
      changedThere ? Merge(BaseOrEmpty(FBase), *FPalette, disk.Palette) : FPalette->Clone();
  const bool refilled = disk.Empty && FBase && FBase->Count() > 0;
  if (theirs) FBase = std::move(disk.Palette);

  std::error_code problem;
  std::string message;
  try {
    if (native::IsWriteProtected(FPath))
      throw TPaletteFileError(TPaletteErrc::peWriteProtected, "cannot save palette", FPath);
    CreateParentFolders(FPath);
    merged.SaveToFile(FPath);
  } catch (const std::system_error&) {
    TLoadError error = CaughtLoadError(FPath);
    problem = error.Code;
    message = std::move(error.Message);
  }
  if (problem) {
    TSaveResult result = Divert(merged, TDivertCause::dcWriteFailed, problem, std::move(message));
    result.Merged = changedThere;
    return result;
  }
  AdoptWritten(AsWritten(merged));
  TSaveResult result;
  result.Kind = TSaveKind::skSaved;
  result.Path = FPath;
  result.Merged = changedThere;
  result.Refilled = refilled;
  RemoveReturned(result);
  return result;
}

// Writes `palette` (Favourites, or what it became by a merge) beside the Favourites file;
// Favourites becomes what was written, or, when that fails too, stays in memory as it is.
TSaveResult TFavourites::Divert(TGIMPPalette& palette, TDivertCause cause, std::error_code problem,
                                std::string message) {
  if (&palette != FPalette) *FPalette = palette.Clone();
  TSaveResult result;
  result.Cause = cause;
  result.Problem = problem;
  result.ProblemMessage = std::move(message);
  try {
    // A second save in the same run (session end, then exit) reuses this run's file.
    if (FDivertedPath.empty()) FDivertedPath = FreeDivertedPath();
    result.Path = FDivertedPath;
    CreateParentFolders(FDivertedPath);
    FPalette->SaveToFile(FDivertedPath);
  } catch (const std::exception&) {
    SetWriteFailure(result, result.Path.empty() ? FPath + ".new" : result.Path);
    return result;
  }
  FWrittenText = FPalette->SaveToText();
  result.Kind = TSaveKind::skDiverted;
  return result;
}

// The palettes taken in from beside the file are in it now: their files go, unless they
// changed since (another copy saved there again; the next reload takes that in).
void TFavourites::RemoveReturned(TSaveResult& result) {
  for (const TDiverted& d : FReturning) {
    if (FileStampOf(d.Path) != d.Stamp) continue;
    std::error_code ec;
    if (fs::remove(PathOf(d.Path), ec) || !ec) result.Returned.push_back(d.Path);
    if (d.Path == FDivertedPath) FDivertedPath.clear();
  }
  FReturning.clear();
}

bool TFavourites::Reload() {
  if (!FPalette || FUnreadable) return false;
  TOnDisk disk;
  try {
    disk = ReadOnDisk();
  } catch (const std::exception&) {
    return false;  // the next save finds it and saves beside it
  }
  bool changed = false;
  if (disk.Empty) {
    // Emptied under us: nothing there to lose, so the favourites here go back into it.
    if (FBase && FBase->Count() > 0) {
      FWrittenText.clear();
      FPalette->Modified = true;
    }
  } else if (disk.Present && (!FBase || disk.Palette.SaveToText() != FBase->SaveToText())) {
    const std::string before = FPalette->SaveToText();
    const bool unsaved = Unsaved();
    TGIMPPalette merged = Merge(BaseOrEmpty(FBase), *FPalette, disk.Palette);
    const std::string theirText = disk.Palette.SaveToText();
    // Unsaved changes that survive the merge stay due for the next save.
    merged.Modified = FPalette->Modified || (unsaved && merged.SaveToText() != theirText);
    *FPalette = std::move(merged);
    FBase = std::move(disk.Palette);
    FWrittenText = theirText;
    changed = FPalette->SaveToText() != before;
  }
  return TakeInDiverted(nullptr) || changed;
}

// Takes in every palette an earlier save put beside the file (this run's own too). True
// when Favourites changed.
bool TFavourites::TakeInDiverted(std::vector<TLoadError>* errors) {
  if (FUnreadable) return false;
  const fs::path file = PathOf(FPath);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string base = TextOf(file.filename()) + ".new";
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const int n = DivertedNumber(TextOf(it->path().filename()), base);
    std::error_code typeEc;
    if (n > 0 && it->symlink_status(typeEc).type() == fs::file_type::regular)
      found.emplace_back(n, it->path());
  }
  std::sort(found.begin(), found.end());
  bool changed = false;
  for (const auto& [n, path] : found) {
    const std::string p = TextOf(path);
    const bool known = std::any_of(FReturning.begin(), FReturning.end(), [&](const TDiverted& d) {
      return d.Path == p && d.Stamp == FileStampOf(p);
    });
    if (known) continue;
    TGIMPPalette diverted;
    TFileStamp stamp;
    std::vector<TLoadError> unreported;
    if (!TryFileStep(p, errors ? *errors : unreported, [&] { diverted.LoadFromFile(p, stamp); }))
      continue;
    TGIMPPalette united = Unite(*FPalette, diverted);
    if (united.SaveToText() != FPalette->SaveToText()) {
      united.Modified = true;
      *FPalette = std::move(united);
      changed = true;
    }
    std::erase_if(FReturning, [&](const TDiverted& d) { return d.Path == p; });
    FReturning.push_back(TDiverted{p, stamp});
    FReturnDue = true;
  }
  return changed;
}

// Temporary files of saves whose process is gone (killed between writing and renaming),
// beside Favourites and beside the file it is a link to. Called only while no other copy
// holds the lock, so no copy on another machine sharing the folder is saving meanwhile
// either (its process id means nothing here).
void TFavourites::RemoveLeftovers() {
  FLeftoversDue = false;
  std::vector<fs::path> files{PathOf(FPath)};
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(files[0], ec))) {
    const fs::path real = fs::canonical(files[0], ec);
    if (!ec) files.push_back(real);
  }
  const unsigned long self = native::ProcessId();
  for (const fs::path& file : files) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = TextOf(file.filename());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const unsigned long writer = LeftoverWriter(TextOf(it->path().filename()), name);
      std::error_code typeEc;
      if (writer == 0 || writer == self ||
          it->symlink_status(typeEc).type() != fs::file_type::regular || !ProcessGone(writer))
        continue;
      std::error_code removeEc;
      fs::remove(it->path(), removeEc);
    }
  }
}

std::string TFavourites::FreeDivertedPath() const {
  // Favourites.gpl.new, or the first free Favourites.gpl.new.N: a file diverted in an
  // earlier run may still wait there.
  const std::string base = FPath + ".new";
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
