// The set of palettes a user chooses from: Favourites and every .gpl in the palette folders.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/PaletteList.h"

namespace hueglass {

struct TLoadError {
  std::string Path;
  std::string Message;  // names the path and the reason
};

enum class TSaveKind {
  skNotModified,  // nothing written
  skSaved,        // written to Favourites.gpl
  skDiverted,     // Favourites.gpl could not be read this run; written beside it instead
};

// A folder whose .gpl files the chooser lists. Palette folders are only read.
struct TPaletteFolder {
  std::string Dir;     // ends with "/"
  std::string Origin;  // who the folder belongs to ("Inkscape"), shown to tell same names apart
};

// A file found in a palette folder.
struct TPaletteFile {
  std::string Path;  // folder + name
  std::string Name;  // without the folder: "blues.gpl"
  std::size_t Folder = 0;  // index into PaletteFolders()
};

struct TSaveResult {
  TSaveKind Kind = TSaveKind::skNotModified;
  std::string Path;  // the file written, when one was
};

class TPaletteLibrary {
 public:
  using TTranslate = std::function<std::string(const std::string&)>;

  // exeDir ends with "/"; translate looks up a message id ("Favourites").
  TPaletteLibrary(std::string exeDir, TTranslate translate);

  // The folders LoadPalettes reads, in order; by default only exeDir + "palettes/". A folder
  // reached again under another name (a link, a repeated variable entry) is read once.
  void SetPaletteFolders(std::vector<TPaletteFolder> folders);
  const std::vector<TPaletteFolder>& PaletteFolders() const { return FFolders; }

  // Empties and fills List(); Favourites ends at entry 0, the palettes follow in the
  // chooser's order (ChooserOrder.h). Files that exist but cannot be read are left out and
  // handed back; the rest still load.
  std::vector<TLoadError> LoadPalettes();
  // Reads the palette folders again and replaces every entry but Favourites, which stays
  // as it is (with its unsaved changes) at entry 0.
  std::vector<TLoadError> ReloadPaletteFiles();
  // The .gpl files the last load found, the unreadable ones included.
  const std::vector<TPaletteFile>& PaletteFiles() const { return FFiles; }
  // The file a chooser entry's palette was read from; "" for Favourites.
  std::string PalettePath(const TGIMPPalette* palette) const;
  // Saves the Favourites palette (the one LoadPalettes made, whatever its chooser text) when
  // it is modified; write failures throw. When Favourites.gpl existed but could not be read,
  // it is left alone and the palette goes to Favourites.gpl.new (or .new.2, .new.3, ... when
  // an earlier run's file is still there): skDiverted with that path.
  TSaveResult SaveFavourites() const;

  TPaletteList& List() { return FList; }
  const TPaletteList& List() const { return FList; }
  TGIMPPalette* Favourites() const { return FFavourites; }
  std::string FavouritesPath() const;
  std::string PalettesDir() const;  // the first palette folder
  std::string FavouritesText() const;  // the chooser text: translation of "Favourites"
  // True after LoadPalettes found Favourites.gpl present but unreadable.
  bool FavouritesUnreadable() const { return FFavouritesUnreadable; }

 private:
  std::string FExeDir;
  TTranslate FTranslate;
  TPaletteList FList;
  TGIMPPalette* FFavourites = nullptr;  // owned by FList
  bool FFavouritesUnreadable = false;
  mutable std::string FDivertedPath;  // chosen at the first diverted save of this run
  std::vector<TPaletteFolder> FFolders;
  std::vector<TPaletteFile> FFiles;
  std::unordered_map<const TGIMPPalette*, std::string> FPalettePaths;

  void LoadFavourites(std::vector<TLoadError>& errors);
  std::vector<TPaletteFile> ListPaletteFiles(std::vector<TLoadError>& errors) const;
  void LoadPaletteFiles(const std::vector<TPaletteFile>& files, std::vector<TLoadError>& errors);
  std::string DivertedPath() const;
};

}  // namespace hueglass
