// Favourites in memory: reading the file, adding, removing and bringing back.
#include "library/Favourites.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "color/PathText.h"
#include "color/Text.h"
#include "library/FileLock.h"
#include "library/LoadError.h"

namespace hueglass {

namespace fs = std::filesystem;

namespace {

// Loads `path` into `palette`; a failure is handed back instead of thrown.
bool TryLoad(TGIMPPalette& palette, const std::string& path, std::vector<TLoadError>& errors) {
  return TryFileStep(path, errors, [&] { palette.LoadFromFile(path); });
}

}  // namespace

// The file's name line, untranslated.
void TFavourites::StartEmpty(TGIMPPalette& palette) const {
  palette = TGIMPPalette();
  palette.Name = FEmptyName;
  palette.Columns = 0;
}

TFavourites::TFavourites(std::string path) : FPath(std::move(path)) {}

void TFavourites::SetPath(std::string path, std::string seedPath) {
  FPath = std::move(path);
  FSeed = std::move(seedPath);
}

std::unique_ptr<TGIMPPalette> TFavourites::Load(std::vector<TLoadError>& errors) {
  FUnreadable = false;
  FUnreadableCode.clear();
  FUnreadableMessage.clear();
  FBase.reset();
  FWrittenText.clear();
  FDivertedPath.clear();
  FReturning.clear();
  FReturnDue = false;
  FRemovalsAndRenames.clear();
  // What saves killed midway left goes now, unless another copy is saving this moment: then
  // at the first save, under the lock. No lock file is made for this.
  FLeftoversDue = true;
  {
    std::error_code lockEc;
    std::optional<TFileLock> lock;
    if (fs::exists(fs::symlink_status(PathOf(FPath + ".lock"), lockEc)))
      lock.emplace(FPath + ".lock", std::chrono::milliseconds(0));
    if (!lock || !lock->HeldElsewhere()) RemoveLeftovers();
  }
  auto palette = std::make_unique<TGIMPPalette>();
  FPalette = palette.get();

  std::error_code ec;
  const fs::file_status st = fs::status(PathOf(FPath), ec);
  const bool nothing =
      st.type() == fs::file_type::not_found || st.type() == fs::file_type::directory;
  if (nothing ||
      (st.type() == fs::file_type::regular && fs::file_size(PathOf(FPath), ec) == 0 && !ec)) {
    // Nothing there yet: start from the seed, if any; the file is made when first needed.
    // An emptied file holds nothing either, and is not the first run: no seed then.
    std::error_code seedEc;
    const fs::file_type seed = FSeed.empty() || !nothing ? fs::file_type::not_found
                                                         : fs::status(PathOf(FSeed), seedEc).type();
    if (st.type() == fs::file_type::not_found && seed != fs::file_type::not_found &&
        seed != fs::file_type::directory) {
      if (TryLoad(*FPalette, FSeed, errors)) {
        FBase = FPalette->Clone();
        TakeInDiverted(&errors);
        return palette;
      }
    }
    // Made at the first change: a copy that changed nothing writes nothing, not even at exit.
    StartEmpty(*FPalette);
    TakeInDiverted(&errors);
    return palette;
  }
  if (ec) {
    errors.push_back(LoadErrorOf(FPath, ec));
  } else if (TryLoad(*FPalette, FPath, errors)) {
    FBase = FPalette->Clone();
    FWrittenText = FPalette->SaveToText();
    TakeInDiverted(&errors);
    return palette;
  }
  // The file is there but unreadable: start empty and never write over it this run.
  StartEmpty(*FPalette);
  FUnreadable = true;
  FUnreadableCode = errors.back().Code;
  FUnreadableMessage = errors.back().Message;
  return palette;
}

TAddition TFavourites::Add(TColor color, const std::string& name) {
  TGIMPColor added;
  added.AssignColor(color);
  if (!Trim(name).empty()) added.Name = name;
  const int existing = FPalette->IndexOfColor(added);
  if (existing >= 0) return TAddition{existing, false};
  FPalette->AddColor(added);
  return TAddition{FPalette->Count() - 1, true};
}

void TFavourites::Remove(int i) {
  TRestoration removed;
  removed.Kind = TRestoration::rkRestored;
  removed.Entry = FPalette->Item(i);
  removed.Index = i;
  FPalette->DeleteEntry(i);
  FRemovalsAndRenames.push_back(std::move(removed));
}

bool TFavourites::Rename(int i, const std::string& name) {
  TGIMPColor& e = FPalette->Item(i);
  const std::string given = Trim(name).empty() ? std::string() : name;
  if (e.Name == given) return false;
  TRestoration renamed;
  renamed.Kind = TRestoration::rkRenamed;
  renamed.Entry = e;
  renamed.Index = i;
  e.Name = given;
  FPalette->Modified = true;
  FRemovalsAndRenames.push_back(std::move(renamed));
  return true;
}

void TFavourites::Clear() {
  TRestoration cleared;
  cleared.Kind = TRestoration::rkUncleared;
  cleared.Cleared = std::make_shared<const TGIMPPalette>(FPalette->Clone());
  while (FPalette->Count() > 0) FPalette->DeleteEntry(FPalette->Count() - 1);
  FPalette->Modified = true;
  FRemovalsAndRenames.push_back(std::move(cleared));
}

TRestoration TFavourites::Undo() {
  if (FRemovalsAndRenames.empty()) return {};
  TRestoration restored = std::move(FRemovalsAndRenames.back());
  FRemovalsAndRenames.pop_back();
  if (restored.Kind == TRestoration::rkUncleared) {
    // What was taken since the clear is newer: it stays first, each color once.
    const int before = FPalette->Count();
    if (before == 0) {
      *FPalette = restored.Cleared->Clone();
    } else {
      for (const TGIMPColor& e : restored.Cleared->Entries())
        if (FPalette->IndexOfValue(e.ToColor()) < 0) FPalette->AppendEntry(e);
    }
    restored.Index = FPalette->Count() - before;
    FPalette->Modified = true;
    return restored;
  }
  if (restored.Kind == TRestoration::rkRenamed) {
    // The favourite may have moved since (removals, another copy's changes): found by color.
    restored.Index = FPalette->IndexOfColor(restored.Entry);
    if (restored.Index < 0) {
      restored.Kind = TRestoration::rkRenamedGone;
      return restored;
    }
    FPalette->Item(restored.Index).Name = restored.Entry.Name;
    FPalette->Modified = true;
    return restored;
  }
  const int existing = FPalette->IndexOfColor(restored.Entry);
  if (existing >= 0) {
    restored.Kind = TRestoration::rkPresent;
    restored.Index = existing;
    return restored;
  }
  restored.Index = std::min(restored.Index, FPalette->Count());
  FPalette->InsertEntry(restored.Index, restored.Entry);
  FPalette->Modified = true;
  return restored;
}

bool TFavourites::Unsaved() const {
  return FPalette && (FReturnDue || (FPalette->Modified && FPalette->SaveToText() != FWrittenText));
}

std::string TFavourites::TakeLockNotice() {
  std::string notice;
  notice.swap(FLockNotice);
  return notice;
}

}  // namespace hueglass
