// The history of taken colors, and the recent keeping it rests on: a color to the front,
// and two copies' new colors merged in the order they were taken.
#include "library/History.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "color/PathText.h"
#include "color/Text.h"
#include "library/FavouritesMerge.h"

namespace hueglass {

namespace {

using TKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;

TKey KeyOf(const TGIMPColor& e) { return {e.R, e.G, e.B, std::string(e.Name.View())}; }

// "YYYY-MM-DD HH:MM", as HistoryEntryName writes it: such names sort by time.
bool IsTimeName(std::string_view name) {
  if (name.size() != 16) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool ok = i == 4 || i == 7 ? c == '-'
                    : i == 10        ? c == ' '
                    : i == 13        ? c == ':'
                                     : c >= '0' && c <= '9';
    if (!ok) return false;
  }
  return true;
}

// Whether `a` was taken after `b`, as far as their names tell.
bool TakenAfter(const TGIMPColor& a, const TGIMPColor& b) {
  const std::string_view na = a.Name.View();
  const std::string_view nb = b.Name.View();
  return IsTimeName(na) && IsTimeName(nb) && na > nb;
}

// How many entries at the front of `p` are new since `base`: in a recent list every change
// but a removal happens at the front, so what follows them is `base` in its order, less
// what was removed. The longest end of `p` that is such a subsequence of `base` is old; a
// color moved to the front (even under the same name) is new.
std::size_t NewCount(const TGIMPPalette& p, const TGIMPPalette& base) {
  const auto entries = p.Entries();
  const auto old = base.Entries();
  std::size_t i = entries.size();
  std::size_t j = old.size();
  while (i > 0 && j > 0) {
    if (KeyOf(entries[i - 1]) == KeyOf(old[j - 1])) --i;
    --j;
  }
  return i;
}

}  // namespace

TKeeping HistoryKeeping() { return TKeeping{true, HistoryLimit}; }

void MakeHistory(TFavourites& history) {
  history.SetKeeping(HistoryKeeping());
  history.SetEmptyName(HistoryPaletteName);
}

std::string HistoryEntryName(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &when) != 0) return {};
#else
  if (!localtime_r(&when, &local)) return {};
#endif
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

TAddition TakeIntoHistory(TFavourites& history, TColor color, std::time_t when) {
  return history.AddToFront(color, HistoryEntryName(when));
}

TSaveResult KeepTakenColor(const std::string& path, const std::string& seed, TColor color,
                           std::time_t when, std::vector<TLoadError>& errors) {
  TFavourites history(path);
  MakeHistory(history);
  history.SetPath(path, seed);
  const std::unique_ptr<TGIMPPalette> palette = history.Load(errors);
  TakeIntoHistory(history, color, when);
  return history.Save();
}

std::string HistoryPathBeside(const std::string& favouritesPath) {
  const std::filesystem::path folder = PathOf(favouritesPath).parent_path();
  return folder.empty() ? std::string(HistoryFileName) : TextOf(folder / PathOf(HistoryFileName));
}

TGIMPPalette MergeRecent(const TGIMPPalette& base, const TGIMPPalette& ours,
                         const TGIMPPalette& theirs, int limit) {
  const std::size_t ourNewCount = NewCount(ours, base);
  const std::size_t theirNewCount = NewCount(theirs, base);
  const auto ourEntries = ours.Entries();
  const auto theirEntries = theirs.Entries();
  std::vector<const TGIMPColor*> ourNew;
  std::vector<const TGIMPColor*> theirNew;
  for (std::size_t k = 0; k < ourNewCount; ++k) ourNew.push_back(&ourEntries[k]);
  for (std::size_t k = 0; k < theirNewCount; ++k) theirNew.push_back(&theirEntries[k]);

  std::vector<const TGIMPColor*> result;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < ourNew.size() || j < theirNew.size()) {
    const bool theirsNext =
        i == ourNew.size() || (j < theirNew.size() && TakenAfter(*theirNew[j], *ourNew[i]));
    result.push_back(theirsNext ? theirNew[j++] : ourNew[i++]);
  }
  // The older entries: what neither side removed, in the order of theirs.
  std::map<TKey, int> ourOld;
  for (std::size_t k = ourNewCount; k < ourEntries.size(); ++k) ++ourOld[KeyOf(ourEntries[k])];
  for (std::size_t k = theirNewCount; k < theirEntries.size(); ++k) {
    const auto it = ourOld.find(KeyOf(theirEntries[k]));
    if (it == ourOld.end() || it->second == 0) continue;
    --it->second;
    result.push_back(&theirEntries[k]);
  }

  // A color new on either side is there once, at its newest.
  std::set<TColor> newColors;
  std::set<TColor> placed;
  const std::size_t newCount = ourNew.size() + theirNew.size();
  for (std::size_t k = 0; k < newCount; ++k) newColors.insert(result[k]->ToColor());
  TGIMPPalette merged;
  for (const TGIMPColor* e : result) {
    const TColor c = e->ToColor();
    if (newColors.count(c) && !placed.insert(c).second) continue;
    if (!ourNew.empty() && limit > 0 && merged.Count() >= limit) break;
    merged.AppendEntry(*e);
  }
  merged.Modified = ours.Modified;
  merged.Name = ours.Name != base.Name ? ours.Name : theirs.Name;
  merged.Columns = ours.Columns != base.Columns ? ours.Columns : theirs.Columns;
  return merged;
}

TAddition TFavourites::AddToFront(TColor color, const std::string& name) {
  TGIMPColor added;
  added.AssignColor(color);
  if (!Trim(name).empty()) added.Name = name;
  bool present = false;
  for (int i = FPalette->Count(); i-- > 0;) {
    if (FPalette->Item(i).ToColor() != added.ToColor()) continue;
    FPalette->DeleteEntry(i);
    present = true;
  }
  FPalette->InsertEntry(0, added);
  if (FKeeping.Limit > 0)
    while (FPalette->Count() > FKeeping.Limit) FPalette->DeleteEntry(FPalette->Count() - 1);
  FPalette->Modified = true;
  return TAddition{0, !present};
}

TGIMPPalette TFavourites::Merge(const TGIMPPalette& base, const TGIMPPalette& ours,
                                const TGIMPPalette& theirs) const {
  if (!FKeeping.Recent) return MergeFavourites(base, ours, theirs);
  return MergeRecent(base, ours, theirs, FKeeping.Limit);
}

TGIMPPalette TFavourites::Unite(const TGIMPPalette& current, const TGIMPPalette& diverted) const {
  if (!FKeeping.Recent) return UniteFavourites(current, diverted);
  // Nothing of either counts as removed; the times in the names put them in order.
  TGIMPPalette base;
  base.Name = diverted.Name;
  base.Columns = diverted.Columns;
  TGIMPPalette united = MergeRecent(base, current, diverted, 0);
  united.Modified = current.Modified;
  return united;
}

}  // namespace hueglass
