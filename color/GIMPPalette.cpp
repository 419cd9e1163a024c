/*
 * Copying, indexed access, lookup by color value, and adding and removing palette entries.
 * AddColor and AddNamedColor skip a color already present and set Modified. AppendEntry and
 * InsertEntry store the entry as given and leave Modified alone, while DeleteEntry sets it.
 */
#include "color/GIMPPalette.h"

#include <stdexcept>

#include "color/Text.h"

namespace hueglass {

TGIMPPalette TGIMPPalette::Clone() const {
  TGIMPPalette copy;
  copy.Modified = Modified;
  copy.Name = Name;
  copy.Columns = Columns;
  copy.FEntries = FEntries;  // a copied name owns its bytes
  return copy;
}

int TGIMPPalette::Count() const { return static_cast<int>(FEntries.size()); }

// at() throws std::out_of_range for a negative or too-large index.
TGIMPColor& TGIMPPalette::Item(int i) { return FEntries.at(static_cast<std::size_t>(i)); }

const TGIMPColor& TGIMPPalette::Item(int i) const {
  return FEntries.at(static_cast<std::size_t>(i));
}

// This is a linear scan by ToColor value: it returns the first match, or -1.
int TGIMPPalette::IndexOfValue(TColor v) const {
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].ToColor() == v) return static_cast<int>(i);
  return -1;
}

int TGIMPPalette::IndexOfColor(const TGIMPColor& e) const { return IndexOfValue(e.ToColor()); }

void TGIMPPalette::AddColor(const TGIMPColor& e) {
  // Only the color value is compared, so an equal color with another name is not added.
  if (IndexOfColor(e) >= 0) return;
  // Only R, G, B, HighByte and Name are copied; other fields keep their defaults.
  TGIMPColor entry;
  entry.R = e.R;
  entry.G = e.G;
  entry.B = e.B;
  entry.HighByte = e.HighByte;
  entry.Name = e.Name;
  FEntries.push_back(std::move(entry));
  Modified = true;
}

void TGIMPPalette::AddNamedColor(TColor c, const std::string& name) {
  TGIMPColor scratch;
  scratch.AssignColor(c);
  // A blank or all-whitespace name is stored as "Untitled".
  scratch.Name = TrimView(name).empty() ? std::string("Untitled") : name;
  AddColor(scratch);
}

void TGIMPPalette::AppendEntry(const TGIMPColor& e) { FEntries.push_back(e); }

void TGIMPPalette::InsertEntry(int i, const TGIMPColor& e) {
  // An index equal to Count() is allowed and appends at the end.
  if (i < 0 || static_cast<std::size_t>(i) > FEntries.size())
    throw std::out_of_range("palette entry index out of range");
  FEntries.insert(FEntries.begin() + i, e);
}

void TGIMPPalette::DeleteEntry(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= FEntries.size())
    throw std::out_of_range("palette entry index out of range");
  FEntries.erase(FEntries.begin() + i);
  Modified = true;
}

}  // namespace hueglass
