#include "library/PaletteLibrary.h"

#include "library/ChooserOrder.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "library/FavouritesMerge.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFavouritesText = "Favourites";  // message id and untranslated name

// The wildcard "*.gpl", letter case ignored.
bool MatchesPaletteWildcard(const std::string& name) {
  constexpr std::string_view ext = ".gpl";
  return name.size() >= ext.size() &&
         CompareTextIgnoringCase(std::string_view(name).substr(name.size() - ext.size()), ext) == 0;
}

TLoadError MakeError(const std::string& path, const std::error_code& ec) {
  return TLoadError{path, path + ": " + ec.message(), ec};
}

// Loads one file into `palette`; a failure is handed back instead of thrown.
bool TryLoad(TGIMPPalette& palette, const std::string& path, std::vector<TLoadError>& errors) {
  try {
    palette.LoadFromFile(path);
    return true;
  } catch (const std::system_error& e) {
    errors.push_back(TLoadError{path, e.what(), e.code()});
  } catch (const std::exception& e) {
    errors.push_back(TLoadError{path, e.what(), {}});
  }
  return false;
}

}  // namespace

TPaletteLibrary::TPaletteLibrary(std::string exeDir, TTranslate translate)
    : FExeDir(std::move(exeDir)), FTranslate(std::move(translate)) {
  FFolders.push_back(TPaletteFolder{FExeDir + "palettes/", ""});
}

void TPaletteLibrary::SetPaletteFolders(std::vector<TPaletteFolder> folders) {
  FFolders = std::move(folders);
}

std::string TPaletteLibrary::FavouritesPath() const {
  return FFavouritesPath.empty() ? FExeDir + "Favourites.gpl" : FFavouritesPath;
}

void TPaletteLibrary::SetFavouritesPath(std::string path, std::string seedPath) {
  FFavouritesPath = std::move(path);
  FFavouritesSeed = std::move(seedPath);
}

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
  FUnreadableCode.clear();
  FUnreadableMessage.clear();
  FBase.reset();
  FWrittenText.clear();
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
    // Nothing there yet: start from the seed, if any; the file is made when first needed.
    std::error_code seedEc;
    const fs::file_type seed = FFavouritesSeed.empty()
                                   ? fs::file_type::not_found
                                   : fs::status(FFavouritesSeed, seedEc).type();
    if (st.type() == fs::file_type::not_found && seed != fs::file_type::not_found &&
        seed != fs::file_type::directory) {
      if (TryLoad(*FFavourites, FFavouritesSeed, errors)) {
        FBase = CopyOfPalette(*FFavourites);
        return;
      }
      *FFavourites = TGIMPPalette();
    }
    FFavourites->Name = kFavouritesText;
    FFavourites->Columns = 0;
    FFavourites->Modified = true;  // so that an empty file is written at exit
    return;
  }
  if (ec) {
    errors.push_back(MakeError(path, ec));
  } else if (TryLoad(*FFavourites, path, errors)) {
    FBase = CopyOfPalette(*FFavourites);
    FWrittenText = FFavourites->SaveToText();
    return;
  }
  // The file is there but unreadable: start empty and never write over it this run.
  *FFavourites = TGIMPPalette();
  FFavourites->Name = kFavouritesText;
  FFavouritesUnreadable = true;
  FUnreadableCode = errors.back().Code;
  FUnreadableMessage = errors.back().Message;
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

}  // namespace hueglass
