/*
 * Holds the chooser's entries as a vector of text and owned palette pairs, in the order the calls
 * leave them. Add keeps an ascending order, while Append, Insert, Move and SetText ignore it.
 * Every index-taking accessor goes through at(), so an index out of range throws std::out_of_range
 * instead of touching memory.
 */
#include "library/PaletteList.h"

#include <algorithm>
#include <utility>

namespace hueglass {

int TPaletteList::Count() const { return static_cast<int>(FItems.size()); }

int TPaletteList::Add(std::string text, std::unique_ptr<TGIMPPalette> palette) {
  // A null palette becomes an empty one, so every entry owns a palette and Palette(i) can always
  // dereference it.
  if (!palette) palette = std::make_unique<TGIMPPalette>();
  // Before the first entry that is not below the new text: in a sorted list that is the
  // sorted place, ahead of equal texts; after renames it is still a well-defined place.
  const auto at = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& item) {
    // Example: with texts "alpha", "Blue" and "green", adding "blue" stops at "Blue" (equal
    // ignoring case), inserts at index 1 and returns 1.
    return CompareTextIgnoringCase(item.Text, text) >= 0;
  });
  const auto inserted = FItems.insert(at, TItem{std::move(text), std::move(palette)});
  return static_cast<int>(inserted - FItems.begin());
}

int TPaletteList::Append(std::string text, std::unique_ptr<TGIMPPalette> palette) {
  if (!palette) palette = std::make_unique<TGIMPPalette>();
  FItems.push_back(TItem{std::move(text), std::move(palette)});
  return Count() - 1;
}

int TPaletteList::Insert(int i, std::string text, std::unique_ptr<TGIMPPalette> palette) {
  if (!palette) palette = std::make_unique<TGIMPPalette>();
  // Out-of-range indexes are clamped: -3 inserts first, and Count() + 5 inserts last.
  i = std::clamp(i, 0, Count());
  FItems.insert(FItems.begin() + i, TItem{std::move(text), std::move(palette)});
  return i;
}

const std::string& TPaletteList::Text(int i) const { return FItems.at(i).Text; }

void TPaletteList::SetText(int i, std::string text) { FItems.at(i).Text = std::move(text); }

TGIMPPalette& TPaletteList::Palette(int i) { return *FItems.at(i).Palette; }

const TGIMPPalette& TPaletteList::Palette(int i) const { return *FItems.at(i).Palette; }

void TPaletteList::Move(int from, int to) {
  if (from == to) return;
  TItem item = std::move(FItems.at(from));
  FItems.erase(FItems.begin() + from);
  // The target is clamped against the shortened list. Example: with three items, Move(0, 2) erases
  // item 0, leaving two, and inserts it at 2, so it ends last.
  FItems.insert(FItems.begin() + std::clamp(to, 0, Count()), std::move(item));
}

int TPaletteList::IndexOf(std::string_view text) const {
  const auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& item) {
    return CompareTextIgnoringCase(item.Text, text) == 0;
  });
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TPaletteList::IndexOfPalette(const TGIMPPalette* palette) const {
  const auto it = std::find_if(FItems.begin(), FItems.end(),
                               [&](const TItem& item) { return item.Palette.get() == palette; });
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TPaletteList::Delete(int i) {
  // at() throws for a bad index before erase, which would be undefined behaviour for it.
  FItems.at(i);  // range check
  FItems.erase(FItems.begin() + i);
}

std::unique_ptr<TGIMPPalette> TPaletteList::Take(int i) {
  // The palette is moved out before the entry is erased, so the caller gets ownership and the list
  // does not free it.
  std::unique_ptr<TGIMPPalette> palette = std::move(FItems.at(i).Palette);
  FItems.erase(FItems.begin() + i);
  return palette;
}

void TPaletteList::Clear() { FItems.clear(); }

}  // namespace hueglass
