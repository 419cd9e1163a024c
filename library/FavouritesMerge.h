// Two copies of the program share one Favourites file: a three-way merge of the copy's
// palette against the version it last read or wrote, and the file as it is now.
#pragma once

#include "color/GIMPPalette.h"

namespace hueglass {

// Entries are matched by color and name (R, G, B and Name as the file holds them). What
// `theirs` added stays, what `ours` removed goes, what `ours` added joins; a change both
// made counts once. The result follows the order of `theirs`; an entry that only `ours`
// has goes after the entry it follows in `ours`, behind what `theirs` added there.
// Name and Columns are ours where ours changed them, else theirs.
TGIMPPalette MergeFavourites(const TGIMPPalette& base, const TGIMPPalette& ours,
                             const TGIMPPalette& theirs);

// `current` with every entry of `diverted` that it lacks (a palette saved beside the
// Favourites file, whose own base is unknown: nothing in it counts as removed). The result
// keeps the order, name and columns of `current`; an entry taken in goes after the entry
// it follows in `diverted`.
TGIMPPalette UniteFavourites(const TGIMPPalette& current, const TGIMPPalette& diverted);

}  // namespace hueglass
