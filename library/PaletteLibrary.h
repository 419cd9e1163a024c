// The set of palettes a user chooses from: Favourites and every .gpl in the palette folders.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "color/FileStamp.h"
#include "color/PaletteFileRead.h"
#include "color/PaletteHeader.h"
#include "library/ChooserOrder.h"
#include "library/PaletteList.h"

namespace hueglass {

struct TLoadError {
  std::string Path;
  std::string Message;   // names the path and the reason
  std::error_code Code;  // the reason, for the caller's own words; empty when unknown
};

enum class TSaveKind {
  skNotModified,  // nothing written: nothing new since the last save
  skSaved,        // written to the Favourites file
  skDiverted,     // the Favourites file was left alone; written beside it instead
};

enum class TDivertCause {
  dcNone,
  dcUnreadable,   // the file could not be read (at start-up or since): never written over
  dcWriteFailed,  // writing it failed, or the user made it read-only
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

// One step of bringing a chooser in line with List(), in the order they were made:
// remove the entry at Index, or insert Text at Index.
struct TChooserChange {
  enum TKind { ccInsert, ccRemove };
  TKind Kind = ccInsert;
  int Index = 0;
  std::string Text;
};

struct TSaveResult {
  TSaveKind Kind = TSaveKind::skNotModified;
  std::string Path;  // the file written, when one was
  // skDiverted: why the Favourites file itself was not written.
  TDivertCause Cause = TDivertCause::dcNone;
  std::error_code Problem;
  std::string ProblemMessage;  // names the Favourites file and the reason
  bool Merged = false;         // another copy's changes were merged into Favourites
};

class TPaletteLibrary {
 public:
  using TTranslate = std::function<std::string(const std::string&)>;

  // exeDir ends with "/"; translate looks up a message id ("Favourites").
  TPaletteLibrary(std::string exeDir, TTranslate translate);

  // Where Favourites lives (default: ExeDir + "Favourites.gpl"), and a file to start from
  // while nothing is there yet (say a read-only one beside the executable). Before
  // LoadPalettes.
  void SetFavouritesPath(std::string path, std::string seedPath = {});

  // The folders LoadPalettes reads, in order; by default only exeDir + "palettes/". A folder
  // reached again under another name (a link, a repeated variable entry) is read once.
  void SetPaletteFolders(std::vector<TPaletteFolder> folders);
  const std::vector<TPaletteFolder>& PaletteFolders() const { return FFolders; }

  // Empties and fills List() at once, every palette read whole; Favourites ends at entry 0,
  // the palettes follow in the chooser's order (ChooserOrder.h). Files that exist but cannot
  // be read are left out and handed back; the rest still load.
  std::vector<TLoadError> LoadPalettes();
  // The same in steps, reading only what the chooser needs of each palette file: reads
  // Favourites now; LoadSome lists the palette folders (its first step) and reads the
  // headers of the files found, and ReadColors a palette's colors when they are wanted.
  void BeginLoad();
  // Reads headers for about `budget` (a block of a file at least: a long file is read over
  // several calls); each palette goes in at its final place in List() at once, so the order
  // of the entries present never differs from the order once all are there. True when every
  // file found is read.
  bool LoadSome(std::chrono::steady_clock::duration budget);
  bool Loading() const { return !FListed || FNextFile < FFiles.size(); }
  std::size_t FilesRead() const { return FNextFile; }
  std::size_t FilesFound() const { return FFiles.size(); }
  // The problems met since the last call (Favourites, the folders, the files read).
  std::vector<TLoadError> TakeLoadErrors();
  // How List() changed since the last call, for a chooser that shows it.
  std::vector<TChooserChange> TakeChooserChanges();
  // Reads the colors of a palette loaded by header only, once: false with the problem in
  // `errors` when the file cannot be read now (the palette stays empty). The file is read
  // as it is now, whatever changed since its header was read.
  bool ReadColors(TGIMPPalette& palette, std::vector<TLoadError>& errors);
  // The same in steps: BeginReadColors starts reading a palette's colors (nothing to do when
  // they are read), dropping a read of another palette still under way (that one is read
  // afresh when next begun); ReadColorsSome reads on for about `budget` and is true once no
  // read is under way: then the colors are in the palette, or the problem in `errors` (the
  // palette stays empty). A load or a reload drops a read under way.
  void BeginReadColors(TGIMPPalette& palette);
  bool ReadColorsSome(std::chrono::steady_clock::duration budget, std::vector<TLoadError>& errors);
  // The palette whose colors are being read, or null.
  const TGIMPPalette* ColorsReading() const { return FColorsOf; }
  // Whether `palette`'s colors are in memory (always for Favourites and unknown palettes).
  bool ColorsRead(const TGIMPPalette& palette) const;
  // Reads the palette folders again, headers only, and replaces every entry but Favourites,
  // which stays as it is (with its unsaved changes) at entry 0. A palette whose colors were
  // read and whose file has the same stamp keeps them. Ends a load begun by BeginLoad.
  std::vector<TLoadError> ReloadPaletteFiles();
  // The .gpl files the last load found, the unreadable ones included.
  const std::vector<TPaletteFile>& PaletteFiles() const { return FFiles; }
  // The file a chooser entry's palette was read from; "" for Favourites.
  std::string PalettePath(const TGIMPPalette* palette) const;
  // Saves the Favourites palette (the one LoadPalettes made, whatever its chooser text) when
  // it is modified and holds something not yet written. Another copy of the program may
  // have written the file since this one last read or wrote it: then the three are merged
  // (MergeFavourites) and the palette becomes what was written. The file is never written
  // over when it could not be read or the user took its write bit away; then, and when
  // writing it fails, the palette goes to Favourites.gpl.new (or .new.2, .new.3, ... when
  // an earlier run's file is still there): skDiverted with that path and the reason.
  // Throws only when that file cannot be written either.
  TSaveResult SaveFavourites();
  // Takes in what another copy wrote to the Favourites file since this one last read or
  // wrote it, merged with this copy's unsaved changes (still unsaved after this). True
  // when the palette changed. A file that cannot be read now is left to the next save.
  bool ReloadFavourites();
  // Whether SaveFavourites has something to write.
  bool FavouritesUnsaved() const;

  TPaletteList& List() { return FList; }
  const TPaletteList& List() const { return FList; }
  TGIMPPalette* Favourites() const { return FFavourites; }
  std::string FavouritesPath() const;  // where Favourites lives
  // Where the next save goes: FavouritesPath(), or beside it while that file cannot be read.
  std::string FavouritesSaveTarget() const;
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
  std::error_code FUnreadableCode;
  std::string FUnreadableMessage;
  std::string FFavouritesPath;  // empty: ExeDir + "Favourites.gpl"
  std::string FFavouritesSeed;
  std::optional<TGIMPPalette> FBase;  // the Favourites file as last read or written here
  std::string FWrittenText;           // Favourites as last loaded or written (anywhere)
  std::string FDivertedPath;          // chosen at the first diverted save of this run
  std::vector<TPaletteFolder> FFolders;
  std::vector<TPaletteFile> FFiles;
  // Where each palette of a folder comes from and what the chooser shows for it.
  struct TSource {
    TChooserEntry Entry;  // Entry.Text is the chooser text
    TFileStamp Stamp;     // of the file when its header (or, once read, its colors) was read
    bool ColorsRead = false;
  };
  std::unordered_map<const TGIMPPalette*, TSource> FSources;
  // The palettes by shown name, ignoring case: a group of more shows where each comes from.
  std::map<std::string, std::vector<const TGIMPPalette*>, TFoldedLess> FGroups;
  std::size_t FNextFile = 0;  // the first of FFiles not read yet
  bool FListed = true;        // FFiles holds what the palette folders list
  bool FWhole = false;        // LoadPalettes: each file read whole
  std::vector<TLoadError> FErrors;
  std::vector<TChooserChange> FChanges;
  // Palettes of the load before a reload, by path, kept while their files stay the same.
  struct TReusable {
    TFileStamp Stamp;
    std::unique_ptr<TGIMPPalette> Palette;
  };
  std::unordered_map<std::string, TReusable> FReusable;
  std::unique_ptr<TPaletteHeaderRead> FHeaderRead;  // of FFiles[FNextFile], under way
  std::unique_ptr<TPaletteFileRead> FColorsRead;    // of FColorsOf's file, under way
  TGIMPPalette* FColorsOf = nullptr;

  void ResetPalettes();
  void LoadFavourites(std::vector<TLoadError>& errors);
  std::vector<TPaletteFile> ListPaletteFiles(std::vector<TLoadError>& errors) const;
  void LoadNextFile(std::chrono::steady_clock::duration budget);
  void Place(const TPaletteFile& file, const TPaletteHeader& header);
  void DropColorsRead();
  int PlaceOf(const TChooserEntry& entry) const;
  void Place(std::unique_ptr<TGIMPPalette> palette, TSource source);
  std::string DivertedPath() const;
  std::optional<TGIMPPalette> ReadFavouritesFile() const;
  void AdoptWritten(const TGIMPPalette& written);
  TSaveResult Divert(TGIMPPalette& palette, TDivertCause cause, std::error_code problem,
                     std::string message);
};

}  // namespace hueglass
