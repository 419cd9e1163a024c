#include "library/FavouritesMerge.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace hueglass {

namespace {

using TKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;

TKey KeyOf(const TGIMPColor& e) { return {e.R, e.G, e.B, e.Name}; }

std::map<TKey, int> Counts(const TGIMPPalette& p) {
  std::map<TKey, int> counts;
  for (const TGIMPColor& e : p.Entries()) ++counts[KeyOf(e)];
  return counts;
}

int CountOf(const std::map<TKey, int>& counts, const TKey& key) {
  const auto it = counts.find(key);
  return it == counts.end() ? 0 : it->second;
}

// How many entries of one key the merge keeps. Changes in the same direction are the
// same change (both added the color, both removed it); opposite ones add up.
int MergedCount(int base, int ours, int theirs) {
  const int dOurs = ours - base;
  const int dTheirs = theirs - base;
  int merged;
  if (dOurs >= 0 && dTheirs >= 0)
    merged = base + std::max(dOurs, dTheirs);
  else if (dOurs <= 0 && dTheirs <= 0)
    merged = base + std::min(dOurs, dTheirs);
  else
    merged = base + dOurs + dTheirs;
  return std::max(0, merged);
}

}  // namespace

TGIMPPalette MergeFavourites(const TGIMPPalette& base, const TGIMPPalette& ours,
                             const TGIMPPalette& theirs) {
  const std::map<TKey, int> baseCounts = Counts(base);
  const std::map<TKey, int> ourCounts = Counts(ours);
  const std::map<TKey, int> theirCounts = Counts(theirs);

  std::map<TKey, int> wanted;
  for (const auto* counts : {&baseCounts, &ourCounts, &theirCounts})
    for (const auto& [key, n] : *counts)
      wanted[key] =
          MergedCount(CountOf(baseCounts, key), CountOf(ourCounts, key), CountOf(theirCounts, key));

  // Their entries first, each key up to the number the merge keeps.
  std::vector<const TGIMPColor*> result;
  std::map<TKey, int> placed;
  for (const TGIMPColor& e : theirs.Entries()) {
    const TKey key = KeyOf(e);
    if (placed[key] < wanted[key]) {
      ++placed[key];
      result.push_back(&e);
    }
  }

  // Then the entries only ours holds: the last occurrences of a key in ours are the new
  // ones. Each goes behind the nearest earlier entry of ours already placed, skipping
  // what ours does not know (their additions), so that both copies' new colors stay in
  // the order they were added.
  std::map<TKey, int> seen;
  const auto ourEntries = ours.Entries();
  for (std::size_t i = 0; i < ourEntries.size(); ++i) {
    const TGIMPColor& e = ourEntries[i];
    const TKey key = KeyOf(e);
    const int occurrence = ++seen[key];
    const int extra = wanted[key] - placed[key];
    if (extra <= 0 || occurrence <= CountOf(ourCounts, key) - extra) continue;

    std::size_t at = 0;
    for (std::size_t j = i; j-- > 0;) {
      const TKey before = KeyOf(ourEntries[j]);
      const auto it = std::find_if(result.begin(), result.end(),
                                   [&](const TGIMPColor* r) { return KeyOf(*r) == before; });
      if (it != result.end()) {
        at = static_cast<std::size_t>(it - result.begin()) + 1;
        break;
      }
    }
    while (at < result.size() && CountOf(ourCounts, KeyOf(*result[at])) == 0) ++at;
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), &e);
    ++placed[key];
  }

  TGIMPPalette merged;
  merged.Modified = ours.Modified;
  merged.Name = ours.Name != base.Name ? ours.Name : theirs.Name;
  merged.Columns = ours.Columns != base.Columns ? ours.Columns : theirs.Columns;
  for (const TGIMPColor* e : result) merged.AppendEntry(*e);
  return merged;
}

TGIMPPalette UniteFavourites(const TGIMPPalette& current, const TGIMPPalette& diverted) {
  // Against an empty base both sides only added: each color is kept as often as the side
  // that has it more often holds it.
  TGIMPPalette base;
  base.Name = diverted.Name;
  base.Columns = diverted.Columns;
  TGIMPPalette united = MergeFavourites(base, diverted, current);
  united.Modified = current.Modified;
  return united;
}

}  // namespace hueglass
