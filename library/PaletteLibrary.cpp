#include "library/PaletteLibrary.h"

#include "library/ChooserOrder.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "color/PaletteHeader.h"
#include "color/PathText.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFavouritesText = "Favourites";  // message id
constexpr const char* kHistoryText = "History";        // message id

TLoadError MakeError(const std::string& path, const std::error_code& ec) {
  return TLoadError{path, path + ": " + ec.message(), ec};
}

// What an import tells beside its colors.
TPaletteNotes NotesOf(TPaletteImport& import) {
  TPaletteNotes notes;
  notes.Format = import.Format;
  notes.Approximated = static_cast<int>(import.Approximate.size());
  notes.Skipped = import.Skipped;
  notes.Problems = std::move(import.Problems);
  notes.Approximate = std::move(import.Approximate);
  notes.Spot = std::move(import.Spot);
  return notes;
}

// Another program's file of a palette's name in a folder of the system's: passed over.
bool Unlisted(const TPaletteFolder& folder, const std::error_code& code) {
  return folder.System && code == TPaletteErrc::peNotAPalette;
}

// Loads one file into `palette`; a failure is handed back instead of thrown.
bool TryLoad(TGIMPPalette& palette, const std::string& path, TFileStamp& stamp,
             TPaletteNotes& notes, const TPaletteFolder& folder, std::vector<TLoadError>& errors) {
  try {
    TPaletteImport import;
    if (ReadPaletteFile(path, import, stamp)) {
      palette = std::move(import.Palette);
      notes = NotesOf(import);
    }
    return true;
  } catch (const std::system_error& e) {
    if (Unlisted(folder, e.code())) return false;
    errors.push_back(TLoadError{path, e.what(), e.code()});
  } catch (const std::exception& e) {
    errors.push_back(TLoadError{path, e.what(), {}});
  }
  return false;
}

}  // namespace

TPaletteLibrary::TPaletteLibrary(std::string exeDir, TTranslate translate)
    : FExeDir(std::move(exeDir)),
      FTranslate(std::move(translate)),
      FFavourites(FExeDir + "Favourites.gpl"),
      FHistory(FExeDir + HistoryFileName) {
  MakeHistory(FHistory);
  FFolders.push_back(TPaletteFolder{FExeDir + "palettes/", ""});
}

void TPaletteLibrary::SetPaletteFolders(std::vector<TPaletteFolder> folders) {
  FFolders = std::move(folders);
}

std::string TPaletteLibrary::PalettesDir() const {
  return FFolders.empty() ? std::string() : FFolders.front().Dir;
}

std::string TPaletteLibrary::PalettePath(const TGIMPPalette* palette) const {
  if (const int own = FOwn.IndexOf(palette); own >= 0) return FOwn.Item(own).Path();
  const auto it = FSources.find(palette);
  return it == FSources.end() ? std::string() : it->second.Entry.Path;
}

TFileStamp TPaletteLibrary::PaletteStamp(const TGIMPPalette* palette) const {
  if (const int own = FOwn.IndexOf(palette); own >= 0) return FileStampOf(FOwn.Item(own).Path());
  const auto it = FSources.find(palette);
  return it == FSources.end() ? TFileStamp() : it->second.Stamp;
}

const TPaletteNotes* TPaletteLibrary::PaletteNotes(const TGIMPPalette* palette) const {
  const auto it = FSources.find(palette);
  return it == FSources.end() ? nullptr : &it->second.Notes;
}

std::string TPaletteLibrary::FavouritesText() const {
  return FTranslate ? FTranslate(kFavouritesText) : std::string(kFavouritesText);
}

std::string TPaletteLibrary::HistoryText() const {
  return FTranslate ? FTranslate(kHistoryText) : std::string(kHistoryText);
}

TFavourites* TPaletteLibrary::KeptOf(const TGIMPPalette* palette) {
  if (!palette) return nullptr;
  if (palette == FFavourites.Palette()) return &FFavourites;
  if (palette == FHistory.Palette()) return &FHistory;
  return FOwn.Find(palette);
}

// The own palettes at entries 2 ... in FOwn's order, under their names; `added` are new.
void TPaletteLibrary::PlaceOwnPalettes(std::vector<std::unique_ptr<TGIMPPalette>> added) {
  for (int k = 0; k < FOwn.Count(); ++k) {
    TGIMPPalette* palette = FOwn.Item(k).Palette();
    const std::string text =
        palette->Name.empty() ? TextOf(PathOf(FOwn.Item(k).Path()).stem()) : palette->Name;
    const int at = FList.IndexOfPalette(palette);
    if (at >= 0) {
      FList.Move(at, 2 + k);
      FList.SetText(2 + k, text);
      continue;
    }
    for (auto& p : added)
      if (p.get() == palette) FList.Insert(2 + k, text, std::move(p));
  }
}

// Another copy (or a file manager) changed the folder of one's own palettes.
void TPaletteLibrary::FollowOwnPalettes() {
  std::vector<std::unique_ptr<TGIMPPalette>> added;
  std::vector<const TGIMPPalette*> removed;
  FOwn.Follow(added, removed, FErrors);
  for (const TGIMPPalette* gone : removed)
    if (const int at = FList.IndexOfPalette(gone); at >= 0) FList.Delete(at);
  PlaceOwnPalettes(std::move(added));
}

TSaveResult TPaletteLibrary::CreateOwnPalette(const std::string& name, const TGIMPPalette* from,
                                              TGIMPPalette*& made) {
  std::unique_ptr<TGIMPPalette> palette;
  TSaveResult result = FOwn.Create(name, from, palette);
  made = palette.get();
  std::vector<std::unique_ptr<TGIMPPalette>> added;
  added.push_back(std::move(palette));
  PlaceOwnPalettes(std::move(added));
  return result;
}

TSaveResult TPaletteLibrary::RenameOwnPalette(TFavourites& palette, const std::string& name) {
  TSaveResult result = FOwn.Rename(palette, name);
  PlaceOwnPalettes({});
  return result;
}

bool TPaletteLibrary::DeleteOwnPalette(TFavourites& palette,
                                       const std::function<bool(const std::string&)>& dispose) {
  const TGIMPPalette* shown = palette.Palette();
  if (!FOwn.Delete(palette, dispose)) return false;
  if (const int at = FList.IndexOfPalette(shown); at >= 0) FList.Delete(at);
  return true;
}

std::vector<TLoadError> TPaletteLibrary::LoadPalettes() {
  FWhole = true;
  BeginLoad();
  LoadSome(std::chrono::steady_clock::duration::max());
  FWhole = false;
  FChanges.clear();
  return TakeLoadErrors();
}

void TPaletteLibrary::ResetPalettes() {
  DropColorsRead();
  FHeaderRead.reset();
  FSources.clear();
  FGroups.clear();
  FFiles.clear();
  FNextFile = 0;
  FListed = true;
  FChanges.clear();
}

void TPaletteLibrary::BeginLoad() {
  FReload.reset();
  FList.Clear();
  ResetPalettes();
  FReusable.clear();
  FErrors.clear();

  // Favourites is kept by pointer: its chooser text says nothing about which entry it is.
  FList.Add(FavouritesText(), FFavourites.Load(FErrors));
  FList.Append(HistoryText(), FHistory.Load(FErrors));
  PlaceOwnPalettes(FOwn.Load(FErrors));
  FListed = false;
}

bool TPaletteLibrary::LoadSome(std::chrono::steady_clock::duration budget) {
  if (FReload) return ReloadSome(budget);
  const auto start = std::chrono::steady_clock::now();
  if (!FListed) {
    FFiles = ListPaletteFiles(FErrors);
    FListed = true;
  }
  auto spent = std::chrono::steady_clock::duration::zero();
  while (Loading()) {
    LoadNextFile(budget - spent);
    spent = std::chrono::steady_clock::now() - start;
    if (spent >= budget) break;
  }
  if (!Loading()) FReusable.clear();
  return !Loading();
}

std::vector<TLoadError> TPaletteLibrary::TakeLoadErrors() {
  std::vector<TLoadError> errors;
  errors.swap(FErrors);
  return errors;
}

std::vector<TChooserChange> TPaletteLibrary::TakeChooserChanges() {
  std::vector<TChooserChange> changes;
  changes.swap(FChanges);
  return changes;
}

bool TPaletteLibrary::ColorsRead(const TGIMPPalette& palette) const {
  const auto it = FSources.find(&palette);
  return it == FSources.end() || it->second.ColorsRead;
}

// Whole, at once; a stepwise read of another palette under way goes on undisturbed.
bool TPaletteLibrary::ReadColors(TGIMPPalette& palette, std::vector<TLoadError>& errors) {
  const std::size_t before = errors.size();
  if (FColorsOf == &palette) {
    ReadColorsSome(std::chrono::steady_clock::duration::max(), errors);
    return errors.size() == before;
  }
  const auto it = FSources.find(&palette);
  if (it == FSources.end() || it->second.ColorsRead) return true;
  it->second.ColorsRead = true;  // once: a file unreadable now is reported once
  TPaletteImportRead read(it->second.Entry.Path, false);
  return StepColors(read, palette, std::chrono::steady_clock::duration::max(), errors);
}

void TPaletteLibrary::BeginReadColors(TGIMPPalette& palette) {
  if (FColorsOf == &palette) return;
  DropColorsRead();
  const auto it = FSources.find(&palette);
  if (it == FSources.end() || it->second.ColorsRead) return;
  it->second.ColorsRead = true;  // once: a file unreadable now is reported once
  FColorsOf = &palette;
  FColorsRead = std::make_unique<TPaletteImportRead>(it->second.Entry.Path, false);
}

bool TPaletteLibrary::ReadColorsSome(std::chrono::steady_clock::duration budget,
                                     std::vector<TLoadError>& errors) {
  if (!FColorsRead) return true;
  const std::size_t before = errors.size();
  if (!StepColors(*FColorsRead, *FColorsOf, budget, errors) && errors.size() == before)
    return false;
  FColorsRead.reset();
  FColorsOf = nullptr;
  return true;
}

// Reads on; true once `palette` holds the colors. A problem ends the read, in `errors`.
bool TPaletteLibrary::StepColors(TPaletteImportRead& read, TGIMPPalette& palette,
                                 std::chrono::steady_clock::duration budget,
                                 std::vector<TLoadError>& errors) {
  try {
    if (!read.Step(budget)) return false;
    // The file is read as it is now: a file gone since its header was read leaves an empty
    // palette, as reading it whole does.
    TSource& source = FSources.at(&palette);
    palette = std::move(read.Import().Palette);
    source.Stamp = read.Stamp();
    if (read.Found()) source.Notes = NotesOf(read.Import());
    return true;
  } catch (const std::system_error& e) {
    errors.push_back(TLoadError{read.Path(), e.what(), e.code()});
  } catch (const std::exception& e) {
    errors.push_back(TLoadError{read.Path(), e.what(), {}});
  }
  return false;
}

void TPaletteLibrary::DropColorsRead() {
  if (!FColorsRead) return;
  if (const auto it = FSources.find(FColorsOf); it != FSources.end()) it->second.ColorsRead = false;
  FColorsRead.reset();
  FColorsOf = nullptr;
}

std::vector<TLoadError> TPaletteLibrary::ReloadPaletteFiles() {
  BeginReload();
  LoadSome(std::chrono::steady_clock::duration::max());
  return TakeLoadErrors();
}

void TPaletteLibrary::BeginReload() {
  // A load under way stops where it is: the reload lists every file again, and meets again
  // what is still wrong with them. Favourites' problems stay: it is not read again.
  std::erase_if(FErrors, [this](const TLoadError& e) { return e.Path != FFavourites.Path(); });
  FHeaderRead.reset();
  FListed = true;
  FNextFile = FFiles.size();
  FReusable.clear();
  FReload = std::make_unique<TReload>();
}

// The headers of the files listed afresh, then the entries replaced at once.
bool TPaletteLibrary::ReloadSome(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  TReload& reload = *FReload;
  if (!reload.Listed) {
    reload.Files = ListPaletteFiles(FErrors);
    reload.Headers.reserve(reload.Files.size());
    reload.Listed = true;
  }
  auto spent = std::chrono::steady_clock::duration::zero();
  while (reload.Headers.size() < reload.Files.size()) {
    std::optional<THead> header;
    if (!StepHeader(reload.Files[reload.Headers.size()], reload.Read, budget - spent, header))
      return false;
    reload.Headers.push_back(std::move(header));
    spent = std::chrono::steady_clock::now() - start;
    if (spent >= budget && reload.Headers.size() < reload.Files.size()) return false;
  }
  ApplyReload();
  return true;
}

// Palettes whose colors were read wait in FReusable for their file's header: the same
// stamp gives them back their place.
void TPaletteLibrary::ApplyReload() {
  const std::unique_ptr<TReload> reload = std::move(FReload);
  DropColorsRead();
  for (int i = FList.Count() - 1; i >= 0; --i) {
    const TGIMPPalette* palette = &FList.Palette(i);
    if (KeptOf(palette)) continue;
    const auto it = FSources.find(palette);
    if (it != FSources.end() && it->second.ColorsRead) {
      TReusable& kept = FReusable[it->second.Entry.Path];
      kept.Stamp = it->second.Stamp;
      kept.Notes = std::move(it->second.Notes);
      kept.Palette = FList.Take(i);
    } else {
      FList.Delete(i);
    }
  }
  ResetPalettes();
  FollowOwnPalettes();
  FFiles = std::move(reload->Files);
  for (std::size_t i = 0; i < FFiles.size(); ++i)
    if (reload->Headers[i]) Place(FFiles[i], *reload->Headers[i]);
  FNextFile = FFiles.size();
  FReusable.clear();
  FChanges.clear();
}

// The files of a palette format's name in each palette folder (those the folder lists),
// folder by folder, each folder in the order it lists them.
std::vector<TPaletteFile> TPaletteLibrary::ListPaletteFiles(std::vector<TLoadError>& errors) const {
  std::vector<TPaletteFile> files;
  std::set<fs::path> seen;
  for (std::size_t folder = 0; folder < FFolders.size(); ++folder) {
    const std::string& dir = FFolders[folder].Dir;
    if (!FOwn.Folder().empty() && dir == FOwn.Folder()) continue;  // kept, not listed
    std::error_code ec;
    fs::directory_iterator it(PathOf(dir), ec);
    if (ec) {
      if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        errors.push_back(MakeError(dir, ec));
      continue;
    }
    const fs::path real = fs::canonical(PathOf(dir), ec);
    if (!ec && !seen.insert(real).second) continue;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      std::string name = TextOf(it->path().filename());
      if (name != "." && name != ".." && IsPaletteFileName(name, FFolders[folder].Extensions))
        files.push_back(TPaletteFile{dir + name, std::move(name), folder});
    }
    if (ec) errors.push_back(MakeError(dir, ec));
  }
  return files;
}

// The next file of FFiles goes into a palette of its own, at its place in the chooser, once
// its header is read (over several calls for a long file); an unreadable file is not listed.
// A directory (or a file gone since the listing) is listed empty, as reading it whole leaves
// a palette.
void TPaletteLibrary::LoadNextFile(std::chrono::steady_clock::duration budget) {
  const TPaletteFile& file = FFiles[FNextFile];
  if (FWhole) {
    ++FNextFile;
    TSource source{
        TChooserEntry{{}, file.Name, FFolders[file.Folder].Origin, file.Path, 0, {}}, {}, true, {}};
    std::unique_ptr<TGIMPPalette> palette = std::make_unique<TGIMPPalette>();
    if (!TryLoad(*palette, file.Path, source.Stamp, source.Notes, FFolders[file.Folder], FErrors))
      return;
    source.Entry.Name = palette->Name;
    Place(std::move(palette), std::move(source));
    return;
  }
  std::optional<THead> header;
  if (!StepHeader(file, FHeaderRead, budget, header)) return;
  ++FNextFile;
  if (header) Place(file, *header);
}

// Reads on the header of `file` through `read` (made at the first step); true once done:
// then `header` holds it, or it stays empty and the problem is in FErrors.
bool TPaletteLibrary::StepHeader(const TPaletteFile& file,
                                 std::unique_ptr<TPaletteImportRead>& read,
                                 std::chrono::steady_clock::duration budget,
                                 std::optional<THead>& header) {
  if (!read) read = std::make_unique<TPaletteImportRead>(file.Path, true);
  try {
    if (!read->Step(budget)) return false;
    // A palette file read whole for its header (not a .gpl) gives its notes now; its colors
    // are read again when the palette is chosen.
    if (read->Found()) {
      header = THead{TPaletteHeader{read->Import().Palette.Name, read->Stamp()},
                     NotesOf(read->Import())};
      // Indexes name colors that are not kept.
      header->Notes.Approximate.clear();
      header->Notes.Spot.clear();
    }
  } catch (const std::system_error& e) {
    if (!Unlisted(FFolders[file.Folder], e.code()))
      FErrors.push_back(TLoadError{file.Path, e.what(), e.code()});
  } catch (const std::exception& e) {
    FErrors.push_back(TLoadError{file.Path, e.what(), {}});
  }
  read.reset();
  return true;
}

void TPaletteLibrary::Place(const TPaletteFile& file, const THead& head) {
  const TPaletteHeader& header = head.Header;
  TSource source{TChooserEntry{{}, file.Name, FFolders[file.Folder].Origin, file.Path, 0, {}},
                 header.Stamp, false, head.Notes};
  source.Entry.Name = header.Name;
  std::unique_ptr<TGIMPPalette> palette = std::make_unique<TGIMPPalette>();
  palette->Name = header.Name;
  // Colors read before a reload stay while the file is the same, with their notes.
  if (const auto kept = FReusable.find(file.Path);
      kept != FReusable.end() && kept->second.Stamp == header.Stamp) {
    palette = std::move(kept->second.Palette);
    source.Notes = std::move(kept->second.Notes);
    FReusable.erase(kept);
    source.ColorsRead = true;
  }
  Place(std::move(palette), std::move(source));
}

// Where `entry` goes among the palettes present (after the kept ones).
int TPaletteLibrary::PlaceOf(const TChooserEntry& entry) const {
  int low = KeptCount();
  int high = FList.Count();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (ChooserBefore(FSources.at(&FList.Palette(mid)).Entry, entry))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// A palette whose shown name another one has already changes the texts of both: those
// already there whose text changes are taken out and put in again at their new place.
void TPaletteLibrary::Place(std::unique_ptr<TGIMPPalette> palette, TSource source) {
  const TGIMPPalette* key = palette.get();
  const std::string shown = ShownName(source.Entry);
  std::vector<const TGIMPPalette*>& group = FGroups[shown];
  TSource& added = FSources.emplace(key, std::move(source)).first->second;
  if (group.empty()) {
    added.Entry.Text = shown;
  } else {
    std::vector<TChooserEntry*> entries;
    std::vector<std::string> before;
    for (const TGIMPPalette* member : group) {
      entries.push_back(&FSources.at(member).Entry);
      before.push_back(entries.back()->Text);
    }
    entries.push_back(&added.Entry);
    NameChooserGroup(entries);
    std::vector<std::unique_ptr<TGIMPPalette>> renamed;
    for (std::size_t k = 0; k < group.size(); ++k) {
      if (entries[k]->Text == before[k]) continue;
      const int from = FList.IndexOfPalette(group[k]);
      FChanges.push_back(TChooserChange{TChooserChange::ccRemove, from, {}});
      renamed.push_back(FList.Take(from));
    }
    for (std::unique_ptr<TGIMPPalette>& member : renamed) {
      const TChooserEntry& entry = FSources.at(member.get()).Entry;
      const int at = FList.Insert(PlaceOf(entry), entry.Text, std::move(member));
      FChanges.push_back(TChooserChange{TChooserChange::ccInsert, at, entry.Text});
    }
  }
  group.push_back(key);
  const int at = FList.Insert(PlaceOf(added.Entry), added.Entry.Text, std::move(palette));
  FChanges.push_back(TChooserChange{TChooserChange::ccInsert, at, added.Entry.Text});
}

}  // namespace hueglass
