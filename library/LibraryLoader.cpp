#include "library/LibraryLoader.h"

#include <algorithm>
#include <utility>

namespace hueglass {

TLibraryLoader::TLibraryLoader(TPaletteLibrary& library, std::string cachePath)
    : FLibrary(library), FCachePath(std::move(cachePath)) {}

TLibraryLoader::~TLibraryLoader() {
  // Every thread told first, so that they end together.
  if (FBuild) FBuild->Cancel();
  for (const auto& build : FRetired) build->Cancel();
}

void TLibraryLoader::Load() {
  DropIndex();  // Favourites, which it compares live, is read afresh
  FLibrary.BeginLoad();
  FLoading = true;
  FIndexDue = false;
}

void TLibraryLoader::Reload() {
  FLibrary.BeginReload();
  FLoading = true;
}

void TLibraryLoader::ReadColors(TGIMPPalette& palette) { FLibrary.BeginReadColors(palette); }

void TLibraryLoader::SetWantIndex(bool want) {
  FWantIndex = want;
  if (!want) {
    DropIndex();
    FIndexDue = false;
  } else if (!FIndex && !FBuild) {
    FIndexDue = true;  // started once the library is loaded
  }
}

bool TLibraryLoader::Loading() const { return FLoading; }

TLibraryLoader::TNext TLibraryLoader::Next() const {
  if (FLibrary.ColorsReading() != nullptr || FLoading) return TNext::nxNow;
  if (FBuild) return FBuild->Done() ? TNext::nxNow : TNext::nxSoon;
  if (FIndexDue) return TNext::nxNow;
  return FRetired.empty() ? TNext::nxIdle : TNext::nxSoon;
}

// The one place that orders the work.
void TLibraryLoader::Step(TBudget budget) {
  EndRetired();
  if (FLibrary.ColorsReading() != nullptr)
    StepColors(budget);
  else if (FLoading)
    StepHeaders(budget);
  else
    StepIndex();
}

void TLibraryLoader::Finish(bool withIndex) {
  while (FLibrary.ColorsReading() != nullptr || FLoading) Step(TBudget::max());
  if (!withIndex || !FWantIndex) return;
  StepIndex();  // starts it when due
  if (FBuild) {
    FBuild->Wait();
    StepIndex();
  }
}

std::vector<TLoaderEvent> TLibraryLoader::TakeEvents() {
  std::vector<TLoaderEvent> events;
  events.swap(FEvents);
  return events;
}

void TLibraryLoader::StepColors(TBudget budget) {
  TGIMPPalette* palette = const_cast<TGIMPPalette*>(FLibrary.ColorsReading());
  TLoaderEvent event{TLoaderEvent::leColorsRead, {}, {}, palette};
  if (FLibrary.ReadColorsSome(budget, event.Problems)) FEvents.push_back(std::move(event));
}

// A load puts each palette into the chooser as it is read; a reload changes the library only
// in the step that completes it.
void TLibraryLoader::StepHeaders(TBudget budget) {
  const bool reload = FLibrary.Reloading();
  const bool complete = FLibrary.LoadSome(budget);
  if (!reload) {
    std::vector<TChooserChange> changes = FLibrary.TakeChooserChanges();
    if (!changes.empty())
      FEvents.push_back(TLoaderEvent{TLoaderEvent::leChooserChanged, std::move(changes), {}, {}});
  }
  if (!complete) {
    if (!reload) Emit(TLoaderEvent::leProgress);
    return;
  }
  FLoading = false;
  if (reload) {
    DropIndex();  // its palettes are gone
    Emit(TLoaderEvent::leReloaded);
  }
  FEvents.push_back(TLoaderEvent{TLoaderEvent::leLoaded, {}, FLibrary.TakeLoadErrors(), {}});
  FIndexDue = FWantIndex;
}

void TLibraryLoader::StepIndex() {
  if (FBuild && FBuild->Done()) {
    FIndexStats = FBuild->Stats();
    FIndex = FBuild->Take();
    FBuild.reset();
    if (FIndex) Emit(TLoaderEvent::leIndexReady);
  } else if (!FBuild && FIndexDue && !FLoading) {
    StartIndex();
  }
}

void TLibraryLoader::StartIndex() {
  FIndexDue = false;
  std::vector<TIndexSource> sources;
  const TPaletteList& list = FLibrary.List();
  const TGIMPPalette* favourites = FLibrary.Favourites().Palette();
  sources.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    const TGIMPPalette* palette = &list.Palette(i);
    if (palette == favourites) continue;  // compared live at each query
    // The history's names are times, no names of colors.
    if (palette == FLibrary.History().Palette()) continue;
    sources.push_back({palette, FLibrary.PalettePath(palette), FLibrary.PaletteStamp(palette)});
  }
  FBuild = std::make_unique<TIndexBuild>(std::move(sources), FCachePath, favourites);
}

// A build under way is told to stop and left to end on its own thread.
void TLibraryLoader::DropIndex() {
  if (FBuild) {
    FBuild->Cancel();
    FRetired.push_back(std::move(FBuild));
  }
  if (FIndex) {
    FIndex.reset();
    Emit(TLoaderEvent::leIndexDropped);
  }
}

void TLibraryLoader::EndRetired() {
  std::erase_if(FRetired, [](const std::unique_ptr<TIndexBuild>& b) { return b->Done(); });
}

}  // namespace hueglass
