// Palettes of the user's own, beside Favourites: every .gpl in one folder (the data
// folder's palettes/), each kept as Favourites is (library/Favourites.h: saved under a lock,
// merged with another copy's changes, undo), made, copied, renamed and deleted here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color/GIMPPalette.h"
#include "library/Favourites.h"
#include "library/LoadError.h"

namespace hueglass {

// A palette name as a file name of its folder, ".gpl" added: path separators, the
// characters Windows refuses in names and control characters become "_", leading dots
// (so "..") become "_", trailing dots and blanks go, a name Windows reserves (CON, NUL,
// COM1, LPT1, ... with any extension) gets a "_" before it, a long name is cut at a
// character's end; an empty result is "Palette".
std::string OwnPaletteFileName(std::string_view name);

class TOwnPalettes {
 public:
  // The folder, ending with "/"; "" for none (nothing can be made then). Before Load.
  void SetFolder(std::string dir) { FFolder = std::move(dir); }
  const std::string& Folder() const { return FFolder; }

  // Reads every .gpl in the folder, each one kept; the palettes go to the chooser list,
  // in the order of Item(). Problems go to `errors` (an unreadable file is listed empty
  // and never written over, as Favourites is).
  std::vector<std::unique_ptr<TGIMPPalette>> Load(std::vector<TLoadError>& errors);
  int Count() const { return static_cast<int>(FItems.size()); }
  // In the chooser's order: by name (CompareNatural), then by file.
  TFavourites& Item(int i) { return *FItems.at(static_cast<std::size_t>(i)); }
  const TFavourites& Item(int i) const { return *FItems.at(static_cast<std::size_t>(i)); }
  int IndexOf(const TGIMPPalette* palette) const;  // or -1
  TFavourites* Find(const TGIMPPalette* palette);

  // A new palette called `name` (blank: "Palette"), its file a name made from it that no
  // file in the folder has yet ("Blues 2" for a second "Blues"), holding a copy of the
  // entries of `from` (none for nullptr); saved at once. `palette` receives it for the
  // chooser list; the result says how the save went. Throws std::logic_error without a folder.
  TSaveResult Create(const std::string& name, const TGIMPPalette* from,
                     std::unique_ptr<TGIMPPalette>& palette);
  // Gives the palette a new name and the file made from it: the new file is written
  // first, the old one removed once it is. The palette stays where Item() puts it.
  TSaveResult Rename(TFavourites& palette, const std::string& name);
  // Takes the palette out (the caller drops it from the chooser list) once `dispose` moved
  // its file away (to the trash): false, and nothing changes, when it could not.
  bool Delete(TFavourites& palette, const std::function<bool(const std::string&)>& dispose);

  // The folder changed (another copy, a file manager): files new there are read and handed
  // back in `added`, palettes whose file went (with nothing unsaved) are handed back in
  // `removed` for the caller to drop, the others take in what changed. True when any
  // palette changed.
  bool Follow(std::vector<std::unique_ptr<TGIMPPalette>>& added,
              std::vector<const TGIMPPalette*>& removed, std::vector<TLoadError>& errors);

 private:
  std::string FFolder;
  std::vector<std::unique_ptr<TFavourites>> FItems;

  std::string FreePath(const std::string& name, std::string& given) const;
  std::unique_ptr<TGIMPPalette> LoadOne(const std::string& path, std::vector<TLoadError>& errors);
  void Sort();
};

}  // namespace hueglass
