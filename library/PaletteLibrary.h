// The set of palettes a user chooses from: Favourites and every .gpl in palettes/.
#pragma once

#include <functional>
#include <string>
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

struct TSaveResult {
  TSaveKind Kind = TSaveKind::skNotModified;
  std::string Path;  // the file written, when one was
};

class TPaletteLibrary {
 public:
  using TTranslate = std::function<std::string(const std::string&)>;

  // exeDir ends with "/"; translate looks up a message id ("Favourites").
  TPaletteLibrary(std::string exeDir, TTranslate translate);

  // Empties and fills List(); Favourites ends at entry 0. Files that exist but cannot be
  // read are left out and handed back; the rest still load.
  std::vector<TLoadError> LoadPalettes();
  // Saves the Favourites palette (the one LoadPalettes made, whatever its chooser text) when
  // it is modified; write failures throw. When Favourites.gpl existed but could not be read,
  // it is left alone and the palette goes to Favourites.gpl.new (or .new.2, .new.3, ... when
  // an earlier run's file is still there): skDiverted with that path.
  TSaveResult SaveFavourites() const;

  TPaletteList& List() { return FList; }
  const TPaletteList& List() const { return FList; }
  TGIMPPalette* Favourites() const { return FFavourites; }
  std::string FavouritesPath() const;
  std::string PalettesDir() const;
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

  void LoadFavourites(std::vector<TLoadError>& errors);
  std::vector<std::string> ListPaletteFiles(std::vector<TLoadError>& errors) const;
  void LoadPaletteFiles(const std::vector<std::string>& names, std::vector<TLoadError>& errors);
  std::string DivertedPath() const;
};

}  // namespace hueglass
