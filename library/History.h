// The history of taken colors: a palette kept like Favourites (library/Favourites.h), in
// History.gpl beside Favourites.gpl, with each color taken put at the front under the local
// time it was taken, a repeat moved there, at most HistoryLimit entries.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "color/GIMPPalette.h"
#include "library/Favourites.h"

namespace hueglass {

inline constexpr int HistoryLimit = 500;
inline constexpr const char* HistoryFileName = "History.gpl";
inline constexpr const char* HistoryPaletteName = "History";  // the file's name line

// Recent keeping with the history's limit.
TKeeping HistoryKeeping();
// Makes `history` keep the history: its keeping and the name of its file when started empty.
void MakeHistory(TFavourites& history);

// "YYYY-MM-DD HH:MM" in local time.
std::string HistoryEntryName(std::time_t when);
// The color taken at `when` goes to the front of `history`.
TAddition TakeIntoHistory(TFavourites& history, TColor color, std::time_t when);

// For a program that takes one color and ends (hueglass --pick): the history at `path`
// (`seed` as TFavourites::SetPath takes it) read, the color put in front and saved at once.
// Problems reading it go to `errors`; the result says how the save went.
TSaveResult KeepTakenColor(const std::string& path, const std::string& seed, TColor color,
                           std::time_t when, std::vector<TLoadError>& errors);

// History.gpl in the folder of `favouritesPath` (so: by the same rules as Favourites).
std::string HistoryPathBeside(const std::string& favouritesPath);

// The three-way merge of a recent list (entries matched by color and name). The entries new
// on a side are those at its front that do not follow `base`'s order (a color taken, or
// moved to the front); they come first, the two sides' interleaved by the time in their
// names, newest first (on equal or unreadable times `ours` first: it is the copy saving
// now, so its colors were taken after those already on disk). Then the older entries that
// neither side removed, in the order of `theirs`. A color new on either side is kept once,
// where it is newest. When `ours` has new entries and `limit` > 0, the entries beyond
// `limit` go; otherwise the length stays (a hand-made file of more is trimmed only by a new
// color). Name and Columns as MergeFavourites takes them.
TGIMPPalette MergeRecent(const TGIMPPalette& base, const TGIMPPalette& ours,
                         const TGIMPPalette& theirs, int limit);

}  // namespace hueglass
