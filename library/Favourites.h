// Favourites: the one palette the user makes, kept in one file that several copies of the
// program share. Adding, removing and bringing back, saving with the changes of other
// copies merged in, and taking in what they wrote.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "color/FileStamp.h"
#include "color/GIMPPalette.h"
#include "library/LoadError.h"

namespace hueglass {

enum class TSaveKind {
  skNotModified,  // nothing written: nothing new since the last save
  skSaved,        // written to the Favourites file
  skDiverted,     // the Favourites file was left alone; written beside it instead
  skFailed,       // nothing could be written: the favourites are only in memory
  skWaiting,      // another copy holds the lock: nothing written, the change waits here
};

enum class TDivertCause {
  dcNone,
  dcUnreadable,   // the file could not be read (at start-up or since): never written over
  dcWriteFailed,  // writing it failed, or the user made it read-only
  dcLocked,       // the last save: another copy held the lock longer than it may wait
};

struct TSaveResult {
  TSaveKind Kind = TSaveKind::skNotModified;
  // The file written; for skFailed the file that could not be written last (the one
  // beside Favourites, or Favourites itself when none beside it was tried).
  std::string Path;
  // skDiverted and skFailed: why the Favourites file itself was not written.
  TDivertCause Cause = TDivertCause::dcNone;
  std::error_code Problem;
  std::string ProblemMessage;  // names the Favourites file and the reason
  // skFailed: why Path could not be written either (empty when Path is Favourites).
  std::error_code WriteProblem;
  std::string WriteMessage;
  bool Merged = false;    // another copy's changes were merged into Favourites
  bool Refilled = false;  // the file had been emptied; it holds the favourites again
  // Files saved beside Favourites earlier, now in it and removed.
  std::vector<std::string> Returned;
};

// What Add did.
struct TAddition {
  int Index = -1;      // the entry with the color
  bool Added = false;  // false: the color was there already, at Index
};

// What Undo brought back.
struct TRestoration {
  // rkPresent: the color is in Favourites again already; rkRenamed: a rename was undone
  // (Entry holds the name given back); rkRenamedGone: the renamed color is gone since;
  // rkUncleared: what Clear emptied is back (Index: how many entries came back).
  enum TKind { rkNothing, rkRestored, rkPresent, rkRenamed, rkRenamedGone, rkUncleared };
  TKind Kind = rkNothing;
  TGIMPColor Entry;  // the removed entry, or the renamed one as it was before
  int Index = -1;    // where it is now (rkRestored, rkPresent)
  std::shared_ptr<const TGIMPPalette> Cleared;  // what Clear emptied
};

// How a palette kept in a shared file takes a color and merges another copy's changes.
// Favourites (the default) adds at the end and keeps a color once; a recent list (the
// history of picks) puts each color at the front, moves a repeat there, keeps at most
// Limit entries after a new color, and merges two copies' new colors in the order taken.
struct TKeeping {
  bool Recent = false;
  int Limit = 0;  // Recent: how many entries a new color leaves at most (0: any number)
};

class TFavourites {
 public:
  explicit TFavourites(std::string path);

  // Before Load: how colors are taken and merged, and the name of a palette started empty
  // ("Favourites" unless set).
  void SetKeeping(TKeeping keeping) { FKeeping = keeping; }
  const TKeeping& Keeping() const { return FKeeping; }
  void SetEmptyName(std::string name) { FEmptyName = std::move(name); }

  // Where Favourites lives, and a file to start from while nothing is there yet (say a
  // read-only one beside the executable). Before Load.
  void SetPath(std::string path, std::string seedPath = {});
  const std::string& Path() const { return FPath; }
  // Where the next save goes: Path(), or beside it while that file cannot be read.
  std::string SaveTarget() const;
  // True after Load found the file present but unreadable: it is never written over.
  bool Unreadable() const { return FUnreadable; }

  // Reads the file (a missing one: the seed; nothing there: empty and due to be written),
  // and every palette that an earlier save put beside it (Favourites.gpl.new, .new.N),
  // which stay until a save has them in Favourites. The palette is handed to the chooser
  // list, which owns it; Palette() points to it from now on. Problems go to `errors`.
  std::unique_ptr<TGIMPPalette> Load(std::vector<TLoadError>& errors);
  TGIMPPalette* Palette() const { return FPalette; }

  // Adds the color (a blank name: without a name) unless an entry has it already.
  TAddition Add(TColor color, const std::string& name);
  // Recent keeping: puts the color named `name` at the front, removes every other entry of
  // that color and then the last ones beyond Limit. Not kept for Undo: a pick is not undone.
  // Added is false when the color was there before (it moved).
  TAddition AddToFront(TColor color, const std::string& name);
  // Empties the palette, kept for Undo as one step (entries taken since stay in front).
  void Clear();
  // Removes entry i, kept for Undo. Throws std::out_of_range for a bad index.
  void Remove(int i);
  // Gives entry i the name (blank: none), kept for Undo. False when it had that name already.
  // Throws std::out_of_range for a bad index.
  bool Rename(int i, const std::string& name);
  // Undoes the last removal (the entry back at its place) or rename (the name before).
  TRestoration Undo();
  bool CanUndo() const { return !FRemovalsAndRenames.empty(); }
  // Whether palettes saved beside the file were taken in and wait for a save.
  bool Returning() const { return FReturnDue; }

  // Whether Save has something to write.
  bool Unsaved() const;
  // Saves when Unsaved(). Under a lock that other copies take too: reads what is on disk,
  // merges what another copy wrote since this one last read or wrote it (MergeFavourites),
  // writes a temporary file and renames it over Favourites; the palette becomes what was
  // written. Never writes the file in place, never over a file that could not be read or
  // whose write bit the user took away: then, and when writing fails, the palette goes
  // beside it (skDiverted), to Favourites.gpl.new or the first free .new.N. Throws
  // nothing: what cannot be done is skFailed, and the next save tries again.
  // Never waits for the lock: while another copy holds it, nothing is written (skWaiting)
  // and the caller tries again shortly. Only where no lock can be had at all (the lock file
  // cannot be made, the file system takes no locks) is the file saved without one.
  TSaveResult Save();
  // The last save of a run: as Save, but waits up to `wait` for another copy's lock, then
  // saves beside the file (skDiverted, dcLocked) rather than write over that copy's file.
  TSaveResult SaveLast(std::chrono::milliseconds wait);
  // Takes in what another copy wrote since this one last read or wrote the file, merged
  // with this copy's unsaved changes (still unsaved after this), and the palettes saved
  // beside it. True when the palette changed. A file that cannot be read now is left to
  // the next save; an emptied one (0 bytes) is due to be written again.
  bool Reload();
  // Once: why no lock could be had at all (the save went on without it), else "". A lock
  // held by another copy is no such problem: see skWaiting.
  std::string TakeLockNotice();

 private:
  struct TOnDisk;
  struct TDiverted {
    std::string Path;
    TFileStamp Stamp;
  };

  std::string FPath;
  std::string FSeed;
  TKeeping FKeeping;
  std::string FEmptyName = "Favourites";
  TGIMPPalette* FPalette = nullptr;  // owned by the chooser list
  bool FUnreadable = false;
  std::error_code FUnreadableCode;
  std::string FUnreadableMessage;
  std::optional<TGIMPPalette> FBase;  // the file as last read or written here
  std::string FWrittenText;           // Favourites as last loaded or written (anywhere)
  std::string FDivertedPath;          // chosen at the first diverted save of this run
  std::vector<TDiverted> FReturning;  // taken in from beside the file, to remove once saved
  bool FReturnDue = false;            // taken in since the last save: save to remove them
  std::vector<TRestoration> FRemovalsAndRenames;  // what Undo brings back, the most recent last
  bool FLockNoted = false;
  std::string FLockNotice;
  bool FLeftoversDue = false;  // temporary files of dead copies' saves wait for the lock

  TOnDisk ReadOnDisk() const;
  void StartEmpty(TGIMPPalette& palette) const;
  // MergeFavourites, or for recent keeping MergeRecent (History.h).
  TGIMPPalette Merge(const TGIMPPalette& base, const TGIMPPalette& ours,
                     const TGIMPPalette& theirs) const;
  TGIMPPalette Unite(const TGIMPPalette& current, const TGIMPPalette& diverted) const;
  bool TakeInDiverted(std::vector<TLoadError>* errors);
  std::string FreeDivertedPath() const;
  void AdoptWritten(const TGIMPPalette& written);
  TSaveResult SaveWithin(std::chrono::milliseconds wait, bool last);
  TSaveResult SaveUnguarded(std::chrono::milliseconds wait, bool last);
  void RemoveLeftovers();
  TSaveResult Divert(TGIMPPalette& palette, TDivertCause cause, std::error_code problem,
                     std::string message);
  void RemoveReturned(TSaveResult& result);
};

}  // namespace hueglass
