// All of the library's background work in one place: the first load of the palette folders,
// the reload after they changed, the colors of the palette the user chose and the index for
// the nearest colors and find. A caller (the window's one timer, the command line) hands in
// requests, runs Step while Next() says there is work, and applies the events it takes.
// Priorities, first to last: the chosen palette's colors (the user waits for them), the
// headers of a load or reload (the chooser), the index (built on a thread of its own).
// No step holds its caller longer than its budget, whatever the files hold.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "library/IndexBuild.h"
#include "library/LibraryIndex.h"
#include "library/LoadError.h"
#include "library/PaletteLibrary.h"

namespace hueglass {

struct TLoaderEvent {
  enum TKind {
    leChooserChanged,  // Changes: how List() changed, as a load places each palette
    leProgress,        // a load step read headers (FilesRead and FilesFound of the library)
    leReloaded,        // a reload replaced every entry but Favourites at once
    leLoaded,          // the load or reload is complete; Problems: what could not be read
    leColorsRead,      // Palette's colors are in, or its problem is in Problems (it stays empty)
    leIndexReady,      // Index() answers
    leIndexDropped,    // Index() is null: its palettes went with a reload
  };
  TKind Kind = leProgress;
  std::vector<TChooserChange> Changes;
  std::vector<TLoadError> Problems;
  TGIMPPalette* Palette = nullptr;
};

class TLibraryLoader {
 public:
  using TBudget = std::chrono::steady_clock::duration;
  // What to do next: nothing, a step now, or a step a little later (only the index's own
  // thread works meanwhile).
  enum class TNext { nxIdle, nxNow, nxSoon };
  static constexpr auto SoonInterval = std::chrono::milliseconds(15);

  // cachePath: the index cache (IndexCache.h); "" for none.
  TLibraryLoader(TPaletteLibrary& library, std::string cachePath);
  ~TLibraryLoader();  // cancels the index build; returns within one of its steps
  TLibraryLoader(const TLibraryLoader&) = delete;
  TLibraryLoader& operator=(const TLibraryLoader&) = delete;

  // ---- requests ----
  // Reads Favourites now (its problems come with leLoaded) and the folders in steps.
  void Load();
  // The folders changed: read again in steps; List() stays until the step that completes it.
  void Reload();
  // The palette chosen: its colors, before anything else (nothing to do when they are in).
  void ReadColors(TGIMPPalette& palette);
  // Build the index once the library is loaded, and again after each reload.
  void SetWantIndex(bool want);

  // ---- running ----
  TNext Next() const;
  void Step(TBudget budget);
  // Runs every main-thread step to the end at once; withIndex: also waits for the index.
  void Finish(bool withIndex);
  std::vector<TLoaderEvent> TakeEvents();

  bool Loading() const;  // headers of a load or reload still to read
  const TLibraryIndex* Index() const { return FIndex.get(); }
  const TGIMPPalette* ColorsReading() const { return FLibrary.ColorsReading(); }
  // The last build's figures (for the benchmarks).
  const TIndexBuildStats& IndexStats() const { return FIndexStats; }

 private:
  TPaletteLibrary& FLibrary;
  std::string FCachePath;
  bool FLoading = false;  // a load or reload is under way
  bool FWantIndex = false;
  bool FIndexDue = false;  // a build is to start once the library is loaded
  std::unique_ptr<TLibraryIndex> FIndex;
  std::unique_ptr<TIndexBuild> FBuild;
  std::vector<std::unique_ptr<TIndexBuild>> FRetired;  // cancelled, ending on their own
  TIndexBuildStats FIndexStats;
  std::vector<TLoaderEvent> FEvents;

  void StepColors(TBudget budget);
  void StepHeaders(TBudget budget);
  void StepIndex();
  void StartIndex();
  void DropIndex();
  void EndRetired();
  void Emit(TLoaderEvent::TKind kind) { FEvents.push_back(TLoaderEvent{kind, {}, {}, nullptr}); }
};

}  // namespace hueglass
