#include "library/PaletteLibrary.h"

#include "library/ChooserOrder.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace hueglass {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFavouritesText = "Favourites";  // message id and untranslated name
constexpr int kMaxDiverted = 1000;

// The wildcard "*.gpl", letter case ignored.
bool MatchesPaletteWildcard(const std::string& name) {
  constexpr std::string_view ext = ".gpl";
  return name.size() >= ext.size() &&
         CompareTextIgnoringCase(std::string_view(name).substr(name.size() - ext.size()), ext) == 0;
}

TLoadError MakeError(const std::string& path, const std::error_code& ec) {
  return TLoadError{path, path + ": " + ec.message()};
}

// Loads one file into `palette`; a failure is handed back instead of thrown.
bool TryLoad(TGIMPPalette& palette, const std::string& path, std::vector<TLoadError>& errors) {
  try {
    palette.LoadFromFile(path);
    return true;
  } catch (const std::exception& e) {
    errors.push_back(TLoadError{path, e.what()});
    return false;
  }
}

}  // namespace

TPaletteLibrary::TPaletteLibrary(std::string exeDir, TTranslate translate)
    : FExeDir(std::move(exeDir)), FTranslate(std::move(translate)) {
  FFolders.push_back(TPaletteFolder{FExeDir + "palettes/", ""});
}

void TPaletteLibrary::SetPaletteFolders(std::vector<TPaletteFolder> folders) {
  FFolders = std::move(folders);
}

std::string TPaletteLibrary::FavouritesPath() const { return FExeDir + "Favourites.gpl"; }

std::string TPaletteLibrary::PalettesDir() const {
  return FFolders.empty() ? std::string() : FFolders.front().Dir;
}

std::string TPaletteLibrary::PalettePath(const TGIMPPalette* palette) const {
  const auto it = FPalettePaths.find(palette);
  return it == FPalettePaths.end() ? std::string() : it->second;
}

std::string TPaletteLibrary::FavouritesText() const {
  return FTranslate ? FTranslate(kFavouritesText) : std::string(kFavouritesText);
}

std::vector<TLoadError> TPaletteLibrary::LoadPalettes() {
  std::vector<TLoadError> errors;
  FList.Clear();
  FFavourites = nullptr;
  FFavouritesUnreadable = false;
  FDivertedPath.clear();
  FPalettePaths.clear();

  LoadFavourites(errors);
  FFiles = ListPaletteFiles(errors);
  LoadPaletteFiles(FFiles, errors);
  FList.Move(FList.IndexOfPalette(FFavourites), 0);
  return errors;
}

std::vector<TLoadError> TPaletteLibrary::ReloadPaletteFiles() {
  std::vector<TLoadError> errors;
  for (int i = FList.Count() - 1; i >= 0; --i)
    if (&FList.Palette(i) != FFavourites) FList.Delete(i);
  FPalettePaths.clear();
  FFiles = ListPaletteFiles(errors);
  LoadPaletteFiles(FFiles, errors);
  return errors;
}

// Favourites is kept by pointer: its chooser text says nothing about which entry it is.
void TPaletteLibrary::LoadFavourites(std::vector<TLoadError>& errors) {
  const std::string path = FavouritesPath();
  auto palette = std::make_unique<TGIMPPalette>();
  FFavourites = palette.get();
  FList.Add(FavouritesText(), std::move(palette));

  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::directory) {
    FFavourites->Name = kFavouritesText;
    FFavourites->Columns = 0;
    FFavourites->Modified = true;  // so that an empty file is written at exit
    return;
  }
  if (ec)
    errors.push_back(MakeError(path, ec));
  else if (TryLoad(*FFavourites, path, errors))
    return;
  // The file is there but unreadable: start empty and never write over it this run.
  *FFavourites = TGIMPPalette();
  FFavourites->Name = kFavouritesText;
  FFavouritesUnreadable = true;
}

// The files matching "*.gpl" in each palette folder, folder by folder, each folder in the
// order it lists them.
std::vector<TPaletteFile> TPaletteLibrary::ListPaletteFiles(std::vector<TLoadError>& errors) const {
  std::vector<TPaletteFile> files;
  std::set<fs::path> seen;
  for (std::size_t folder = 0; folder < FFolders.size(); ++folder) {
    const std::string& dir = FFolders[folder].Dir;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
      if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        errors.push_back(MakeError(dir, ec));
      continue;
    }
    const fs::path real = fs::canonical(dir, ec);
    if (!ec && !seen.insert(real).second) continue;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (name != "." && name != ".." && MatchesPaletteWildcard(name))
        files.push_back(TPaletteFile{dir + name, std::move(name), folder});
    }
    if (ec) errors.push_back(MakeError(dir, ec));
  }
  return files;
}

// Each file goes into a palette of its own; the chooser shows them in the order and under
// the texts of ArrangeChooserEntries, after the entries present. An unreadable file is not
// listed.
void TPaletteLibrary::LoadPaletteFiles(const std::vector<TPaletteFile>& files,
                                       std::vector<TLoadError>& errors) {
  std::vector<std::unique_ptr<TGIMPPalette>> loaded;
  std::vector<TChooserEntry> entries;
  for (const TPaletteFile& file : files) {
    auto palette = std::make_unique<TGIMPPalette>();
    if (!TryLoad(*palette, file.Path, errors)) continue;
    entries.push_back(TChooserEntry{palette->Name, file.Name, FFolders[file.Folder].Origin,
                                    file.Path, loaded.size(), {}});
    loaded.push_back(std::move(palette));
  }
  ArrangeChooserEntries(entries);
  for (TChooserEntry& entry : entries) {
    std::unique_ptr<TGIMPPalette>& palette = loaded[entry.Index];
    FPalettePaths.emplace(palette.get(), entry.Path);
    FList.Append(std::move(entry.Text), std::move(palette));
  }
}

TSaveResult TPaletteLibrary::SaveFavourites() const {
  if (!FFavourites || !FFavourites->Modified) return {};
  if (!FFavouritesUnreadable) {
    const std::string path = FavouritesPath();
    FFavourites->SaveToFile(path);
    return TSaveResult{TSaveKind::skSaved, path};
  }
  // A second save in the same run (session end, then exit) reuses this run's file.
  if (FDivertedPath.empty()) FDivertedPath = DivertedPath();
  FFavourites->SaveToFile(FDivertedPath);
  return TSaveResult{TSaveKind::skDiverted, FDivertedPath};
}

std::string TPaletteLibrary::DivertedPath() const {
  // Favourites.gpl.new, or the first free Favourites.gpl.new.N: a file diverted in an
  // earlier run may still wait there for the user.
  const std::string base = FavouritesPath() + ".new";
  for (int n = 1; n <= kMaxDiverted; ++n) {
    std::string candidate = n == 1 ? base : base + "." + std::to_string(n);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(candidate, ec);
    // Anything but "taken" ends the search; an unusable directory then fails the save.
    if (st.type() == fs::file_type::not_found || ec) return candidate;
  }
  throw std::runtime_error(base + ": no free name for the favourites of this run");
}

}  // namespace hueglass
