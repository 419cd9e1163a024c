// The set of palettes a user chooses from: Favourites and every palette file in the palette
// folders, of any format formats/ reads.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "color/FileStamp.h"
#include "color/PaletteFileRead.h"
#include "color/PaletteHeader.h"
#include "formats/PaletteFormats.h"
#include "library/ChooserOrder.h"
#include "library/Favourites.h"
#include "library/History.h"
#include "library/LoadError.h"
#include "library/OwnPalettes.h"
#include "library/PaletteList.h"

namespace hueglass {

// A folder whose palette files the chooser lists. Palette folders are only read.
struct TPaletteFolder {
  TPaletteFolder() = default;
  TPaletteFolder(std::string dir, std::string origin, std::string extensions = {},
                 bool system = false)
      : Dir(std::move(dir)),
        Origin(std::move(origin)),
        Extensions(std::move(extensions)),
        System(system) {}

  std::string Dir;     // ends with "/"
  std::string Origin;  // who the folder belongs to ("Inkscape"), shown to tell same names apart
  // The file names it lists (".soc .xml"); "" for every format's (IsPaletteFileName).
  std::string Extensions;
  // The system's: a file in it that is no palette (another program's file of a palette's
  // name) is passed over without a word; in the user's own folders it is a problem.
  bool System = false;
};

// What a palette's file told beside its colors, for the chooser's and the grid's hints.
struct TPaletteNotes {
  TPaletteFormat Format = TPaletteFormat::pfGpl;
  int Approximated = 0;               // colors converted from CMYK or clipped into sRGB
  int Skipped = 0;                    // entries with no color to show
  std::vector<std::string> Problems;  // TPaletteImport's, in English
  // Indexes into the palette, once its colors are read (empty before).
  std::vector<int> Approximate;
  std::vector<int> Spot;
};

// A file found in a palette folder.
struct TPaletteFile {
  std::string Path;        // folder + name
  std::string Name;        // without the folder: "blues.gpl"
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

class TPaletteLibrary {
 public:
  using TTranslate = std::function<std::string(const std::string&)>;

  // exeDir ends with "/"; translate looks up a message id ("Favourites").
  TPaletteLibrary(std::string exeDir, TTranslate translate);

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
  // Whether a reload begun by BeginReload is under way (LoadSome carries it on).
  bool Reloading() const { return FReload != nullptr; }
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
  // read and whose file has the same stamp keeps them (the same object). Ends a load begun
  // by BeginLoad.
  std::vector<TLoadError> ReloadPaletteFiles();
  // The same in LoadSome's steps: List() stays as it is, and a palette's colors may still be
  // read, until every header is read; then the entries are replaced at once, in the step
  // that completes it, which makes no chooser changes (the chooser is filled afresh). A load
  // under way ends, keeping what it placed until then; a reload under way starts over. The
  // problems come from TakeLoadErrors once complete.
  void BeginReload();
  // The palette files the last load found, the unreadable ones included.
  const std::vector<TPaletteFile>& PaletteFiles() const { return FFiles; }
  // The file a chooser entry's palette was read from; "" for Favourites.
  std::string PalettePath(const TGIMPPalette* palette) const;
  // The stamp of that file when the library last read it (no file for Favourites).
  TFileStamp PaletteStamp(const TGIMPPalette* palette) const;
  // What its file told beside the colors; null for Favourites and unknown palettes.
  const TPaletteNotes* PaletteNotes(const TGIMPPalette* palette) const;
  TPaletteList& List() { return FList; }
  const TPaletteList& List() const { return FList; }
  // Favourites, at entry 0 once loaded (its path defaults to ExeDir + "Favourites.gpl";
  // set it before LoadPalettes).
  TFavourites& Favourites() { return FFavourites; }
  const TFavourites& Favourites() const { return FFavourites; }
  std::string PalettesDir() const;     // the first palette folder
  std::string FavouritesText() const;  // the chooser text: translation of "Favourites"

  // The palettes kept as Favourites is (saved, merged, undone: TFavourites): Favourites at
  // entry 0, History at entry 1 (its path defaults to ExeDir + "History.gpl"), then the
  // palettes of the user's own (OwnPalettes(), whose folder is not read as a palette
  // folder), by name; the palette folders' palettes follow. Set the paths before loading.
  TFavourites& History() { return FHistory; }
  const TFavourites& History() const { return FHistory; }
  std::string HistoryText() const;  // the chooser text: translation of "History"
  TOwnPalettes& OwnPalettes() { return FOwn; }
  int KeptCount() const { return 2 + FOwn.Count(); }
  // The kept palette that is `palette`, or nullptr for a palette folder's.
  TFavourites* KeptOf(const TGIMPPalette* palette);
  // A palette of one's own, made (a copy of `from`'s entries, or empty) and saved; it is
  // in List() at its place. `made` receives it (also when the save failed: it is retried).
  TSaveResult CreateOwnPalette(const std::string& name, const TGIMPPalette* from,
                               TGIMPPalette*& made);
  TSaveResult RenameOwnPalette(TFavourites& palette, const std::string& name);
  // Out of List() once `dispose` moved its file away; false when it could not.
  bool DeleteOwnPalette(TFavourites& palette,
                        const std::function<bool(const std::string&)>& dispose);

 private:
  std::string FExeDir;
  TTranslate FTranslate;
  TPaletteList FList;
  TFavourites FFavourites;  // its palette is owned by FList
  TFavourites FHistory;     // so is this one's
  TOwnPalettes FOwn;        // and theirs
  std::vector<TPaletteFolder> FFolders;
  std::vector<TPaletteFile> FFiles;
  // Where each palette of a folder comes from and what the chooser shows for it.
  struct TSource {
    TChooserEntry Entry;  // Entry.Text is the chooser text
    TFileStamp Stamp;     // of the file when its header (or, once read, its colors) was read
    bool ColorsRead = false;
    TPaletteNotes Notes;
  };
  // What a header read gives: the name and stamp, and the notes of a file read whole.
  struct THead {
    TPaletteHeader Header;
    TPaletteNotes Notes;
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
    TPaletteNotes Notes;
  };
  std::unordered_map<std::string, TReusable> FReusable;
  std::unique_ptr<TPaletteImportRead> FHeaderRead;  // of FFiles[FNextFile], under way
  // A reload's files and what their headers say (none: not listed), read before any entry
  // is replaced.
  struct TReload {
    bool Listed = false;
    std::vector<TPaletteFile> Files;
    std::vector<std::optional<THead>> Headers;
    std::unique_ptr<TPaletteImportRead> Read;  // of Files[Headers.size()], under way
  };
  std::unique_ptr<TReload> FReload;
  std::unique_ptr<TPaletteImportRead> FColorsRead;  // of FColorsOf's file, under way
  TGIMPPalette* FColorsOf = nullptr;

  void ResetPalettes();
  void PlaceOwnPalettes(std::vector<std::unique_ptr<TGIMPPalette>> added);
  void FollowOwnPalettes();
  std::vector<TPaletteFile> ListPaletteFiles(std::vector<TLoadError>& errors) const;
  void LoadNextFile(std::chrono::steady_clock::duration budget);
  bool StepHeader(const TPaletteFile& file, std::unique_ptr<TPaletteImportRead>& read,
                  std::chrono::steady_clock::duration budget, std::optional<THead>& header);
  bool ReloadSome(std::chrono::steady_clock::duration budget);
  void ApplyReload();
  void Place(const TPaletteFile& file, const THead& header);
  void DropColorsRead();
  bool StepColors(TPaletteImportRead& read, TGIMPPalette& palette,
                  std::chrono::steady_clock::duration budget, std::vector<TLoadError>& errors);
  int PlaceOf(const TChooserEntry& entry) const;
  void Place(std::unique_ptr<TGIMPPalette> palette, TSource source);
};

}  // namespace hueglass
