#include "color/GIMPPalette.h"

#include <memory>
#include <stdexcept>

#include "color/Text.h"

namespace hueglass {

int TGIMPPalette::Count() const { return static_cast<int>(Entries.size()); }

TGIMPColor& TGIMPPalette::Item(int i) { return *Entries.at(static_cast<std::size_t>(i)); }

const TGIMPColor& TGIMPPalette::Item(int i) const { return *Entries.at(static_cast<std::size_t>(i)); }

int TGIMPPalette::IndexOfValue(TColor v) const {
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i]->ToColor() == v) return static_cast<int>(i);
  return -1;
}

int TGIMPPalette::IndexOfColor(const TGIMPColor& e) const { return IndexOfValue(e.ToColor()); }

void TGIMPPalette::AddColor(const TGIMPColor& e) {
  if (IndexOfColor(e) >= 0) return;
  auto entry = std::make_unique<TGIMPColor>();
  entry->R = e.R;
  entry->G = e.G;
  entry->B = e.B;
  entry->HighByte = e.HighByte;
  entry->Name = e.Name;
  Entries.push_back(std::move(entry));
  Modified = true;
}

void TGIMPPalette::AddNamedColor(TColor c, const std::string& name) {
  TGIMPColor scratch;
  scratch.AssignColor(c);
  scratch.Name = TrimView(name).empty() ? std::string("Untitled") : name;
  AddColor(scratch);
}

void TGIMPPalette::DeleteEntry(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= Entries.size())
    throw std::out_of_range("palette entry index out of range");
  Entries.erase(Entries.begin() + i);
  Modified = true;
}

}  // namespace hueglass
