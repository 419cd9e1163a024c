#include "library/LibraryIndex.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "color/Text.h"

namespace hueglass {

namespace {

unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

bool ContainsFolded(std::string_view hay, std::string_view foldedNeedle) {
  if (foldedNeedle.size() > hay.size()) return false;
  const std::size_t last = hay.size() - foldedNeedle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    std::size_t j = 0;
    while (j < foldedNeedle.size() &&
           Fold(hay[i + j]) == static_cast<unsigned char>(foldedNeedle[j]))
      ++j;
    if (j == foldedNeedle.size()) return true;
  }
  return false;
}

// A hex prefix as (value of its digits, how many): "#ff6" -> (0xFF6, 3); false when the text
// is not 1..6 hex digits after an optional "#".
bool HexPrefix(std::string_view text, std::uint32_t& value, int& digits) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                        ? c - '0'
                                                        : Fold(c) - 'a' + 10);
  }
  digits = static_cast<int>(text.size());
  return true;
}

}  // namespace

TRGB8 EntryRGB(const TGIMPColor& entry) {
  const TColor c = entry.ToColor();
  return {RedOf(c), GreenOf(c), BlueOf(c)};
}

bool HasOwnName(const TGIMPColor& entry) {
  const std::string_view name = TrimView(entry.Name.View());
  return !name.empty() && name != "Untitled";
}

void TLibraryIndex::AddPalette(const TGIMPPalette& palette) {
  FPalettes.push_back(&palette);
  const auto slot = static_cast<std::uint32_t>(FPalettes.size());
  FIndex.Reserve(FIndex.Size() + static_cast<std::size_t>(palette.Count()));
  for (int i = 0; i < palette.Count(); ++i) {
    const TGIMPColor& e = palette.Item(i);
    FIndex.Add(slot, static_cast<std::uint32_t>(i), EntryRGB(e), HasOwnName(e));
  }
}

const TGIMPPalette* TLibraryIndex::Slot(std::uint32_t slot) const {
  return slot == 0 ? FLive : FPalettes[slot - 1];
}

std::vector<TLibraryHit> TLibraryIndex::Nearest(const TRGB8& color, std::size_t k,
                                                bool namedOnly) const {
  TNearestList best(k);
  for (const TNearestHit& hit : FIndex.Nearest(color, k, namedOnly)) best.Offer(hit);
  if (FLive != nullptr) {
    // Favourites is small and changes: compared here, with the tree's own arithmetic.
    TNearestIndex live;
    for (int i = 0; i < FLive->Count(); ++i) {
      const TGIMPColor& e = FLive->Item(i);
      live.Add(0, static_cast<std::uint32_t>(i), EntryRGB(e), HasOwnName(e));
    }
    for (const TNearestHit& hit : live.Scan(color, k, namedOnly)) best.Offer(hit);
  }
  std::vector<TLibraryHit> hits;
  for (const TNearestHit& hit : best.Hits())
    hits.push_back({Slot(hit.Palette), static_cast<int>(hit.Entry), hit.DeltaE});
  return hits;
}

std::vector<TLibraryHit> TLibraryIndex::Find(std::string_view text, std::size_t limit) const {
  std::vector<TLibraryHit> hits;
  if (text.empty()) return hits;
  std::string needle(text.size(), ' ');
  std::transform(text.begin(), text.end(), needle.begin(),
                 [](char c) { return static_cast<char>(Fold(c)); });
  std::uint32_t prefix = 0;
  int digits = 0;
  const bool hex = HexPrefix(text, prefix, digits);
  const int shift = 4 * (6 - digits);
  auto search = [&](const TGIMPPalette* palette) {
    if (palette == nullptr) return;
    for (int i = 0; i < palette->Count() && hits.size() < limit; ++i) {
      const TGIMPColor& e = palette->Item(i);
      bool match = ContainsFolded(e.Name.View(), needle);
      if (!match && hex) {
        const TRGB8 c = EntryRGB(e);
        const auto value = static_cast<std::uint32_t>(c.R << 16 | c.G << 8 | c.B);
        match = value >> shift == prefix;
      }
      if (match) hits.push_back({palette, i, 0});
    }
  };
  search(FLive);
  for (const TGIMPPalette* palette : FPalettes) search(palette);
  return hits;
}

}  // namespace hueglass
