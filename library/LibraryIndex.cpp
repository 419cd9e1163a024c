/*
 * Holds the searchable library: the colors of each palette are appended into flat arrays addressed
 * by one global entry number (packed RGB, cumulative name ends, names and a lowercased copy), and
 * each is added to FTree. A TSlot gives each palette's key and first entry; slot numbers start at
 * 1. Slot 0 stands for the live Favourites palette, which is never stored but scanned again on
 * each query. Nearest merges tree and live hits. NearestColors builds on Nearest to group distinct
 * colors and count where each occurs. Find walks the folded name text and the RGB array together
 * in library order.
 */
#include "library/LibraryIndex.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "color/Text.h"

namespace hueglass {

namespace {

// Only ASCII A–Z change; other bytes, UTF-8 included, pass through, so folded offsets match those
// of FNames.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::uint32_t Packed(const TRGB8& c) {
  // For example, (255,102,0) packs to 0xFF6600.
  return static_cast<std::uint32_t>((c.R & 0xFF) << 16 | (c.G & 0xFF) << 8 | (c.B & 0xFF));
}

TRGB8 Unpacked(std::uint32_t rgb) {
  return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
          static_cast<int>(rgb & 0xFF)};
}

// A hex prefix as (value of its digits, how many): "#ff6" -> (0xFF6, 3); false when the text
// is not 1..6 hex digits after an optional "#".
bool HexPrefix(std::string_view text, std::uint32_t& value, int& digits) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Fold maps 'F' and 'f' to the same digit value, 15.
    value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                        ? c - '0'
                                                        : Fold(c) - 'a' + 10);
  }
  digits = static_cast<int>(text.size());
  return true;
}

// The first place at or after `from` where `needle` occurs in `hay`; npos for none. memmem
// where there is one: a whole library's names are searched at every keystroke.
std::size_t Search(std::string_view hay, std::size_t from, std::string_view needle) {
#if defined(__GLIBC__)
  // A `from` past the end gives npos, as string_view::find does, instead of passing memmem an
  // underflowed length.
  if (from > hay.size()) return std::string_view::npos;
  const void* at = memmem(hay.data() + from, hay.size() - from, needle.data(), needle.size());
  return at == nullptr ? std::string_view::npos
                       : static_cast<std::size_t>(static_cast<const char*>(at) - hay.data());
#else
  return hay.find(needle, from);
#endif
}

bool ContainsFolded(std::string_view hay, std::string_view foldedNeedle) {
  std::string folded(hay);
  std::transform(folded.begin(), folded.end(), folded.begin(), Fold);
  return folded.find(foldedNeedle) != std::string::npos;
}

}  // namespace

TRGB8 EntryRGB(const TGIMPColor& entry) {
  const TColor c = entry.ToColor();
  return {RedOf(c), GreenOf(c), BlueOf(c)};
}

bool HasOwnName(std::string_view name) {
  name = TrimView(name);
  // Blank names and "Untitled" count as unnamed, which namedOnly queries leave out.
  return !name.empty() && name != "Untitled";
}

// Keeps the arrays in step: one RGB word, one cumulative end, and three Lab floats per entry, so
// name i is Names[NameEnds[i-1], NameEnds[i]).
void TIndexedPalette::Add(const TRGB8& color, std::string_view name) {
  RGB.push_back(Packed(color));
  Names.append(name);
  NameEnds.push_back(static_cast<std::uint32_t>(Names.size()));
  float lab[3];
  TNearestIndex::StoredLab(color, lab);
  Lab.insert(Lab.end(), lab, lab + 3);
}

TIndexedPalette TIndexedPalette::Of(const TGIMPPalette& palette) {
  TIndexedPalette part;
  part.RGB.reserve(static_cast<std::size_t>(palette.Count()));
  part.NameEnds.reserve(static_cast<std::size_t>(palette.Count()));
  part.Lab.reserve(3 * static_cast<std::size_t>(palette.Count()));
  for (int i = 0; i < palette.Count(); ++i)
    part.Add(EntryRGB(palette.Item(i)), palette.Item(i).Name.View());
  return part;
}

// Appended as they come: the vectors grow geometrically, so the cost stays linear in the
// colors however many palettes there are.
void TLibraryIndex::AddPalette(const TGIMPPalette* key, const TIndexedPalette& part) {
  // `first` is the global number of this palette's first entry; the slot is 1-based because 0 is
  // the live palette.
  const std::size_t first = FRGB.size();
  FSlots.push_back({key, first});
  const auto slot = static_cast<std::uint32_t>(FSlots.size());
  const std::size_t nameBase = FNames.size();
  FNames.append(part.Names);
  FFolded.append(part.Names);
  // Only the bytes just appended are folded.
  for (std::size_t i = nameBase; i < FFolded.size(); ++i) FFolded[i] = Fold(FFolded[i]);
  // Lab taken from a cache is used when it holds three floats per color; otherwise it is computed
  // from the RGB.
  const bool haveLab = part.Lab.size() == 3 * part.Count();
  // Entries past kMaxEntry are not indexed, since the tree keeps entry numbers within that mask.
  for (std::size_t i = 0; i < part.Count() && i <= TNearestIndex::kMaxEntry; ++i) {
    FRGB.push_back(part.RGB[i]);
    FNameEnds.push_back(nameBase + part.NameEnds[i]);
    float lab[3];
    if (haveLab)
      std::copy_n(part.Lab.begin() + static_cast<std::ptrdiff_t>(3 * i), 3, lab);
    else
      TNearestIndex::StoredLab(Unpacked(part.RGB[i]), lab);
    FTree.Add(slot, static_cast<std::uint32_t>(i), Unpacked(part.RGB[i]), HasOwnName(part.Name(i)),
              lab);
  }
}

void TLibraryIndex::Reserve(std::size_t colors, std::size_t nameBytes) {
  FRGB.reserve(colors);
  FNameEnds.reserve(colors);
  FTree.Reserve(colors);
  FNames.reserve(nameBytes);
  FFolded.reserve(nameBytes);
}

// Maps each tree point, in the tree's order, back to its global entry. For example, entry 3 of a
// slot starting at 10 maps to 13; this is what the cache stores.
std::vector<std::uint32_t> TLibraryIndex::TreeOrder() const {
  std::vector<std::uint32_t> order;
  order.reserve(FTree.Size());
  for (const TNearestIndex::TPoint& p : FTree.Points())
    order.push_back(static_cast<std::uint32_t>(FSlots[p.Palette - 1].First +
                                               (p.EntryAndNamed & TNearestIndex::kMaxEntry)));
  return order;
}

void TLibraryIndex::Build(const std::atomic<bool>* cancel) { FTree.Build(cancel); }

std::size_t TLibraryIndex::MemoryBytes() const {
  return FTree.MemoryBytes() + FRGB.capacity() * sizeof(std::uint32_t) +
         FNameEnds.capacity() * sizeof(std::size_t) + FNames.capacity() + FFolded.capacity() +
         FSlots.capacity() * sizeof(TSlot);
}

std::string_view TLibraryIndex::NameAt(std::size_t global) const {
  // Entry 0's name starts at 0; any other starts where the previous one ended.
  const std::size_t begin = global == 0 ? 0 : FNameEnds[global - 1];
  return std::string_view(FNames).substr(begin, FNameEnds[global] - begin);
}

TLibraryHit TLibraryIndex::HitOf(std::uint32_t slot, std::uint32_t entry, double deltaE) const {
  TLibraryHit hit;
  hit.Entry = static_cast<int>(entry);
  hit.DeltaE = deltaE;
  // Slot 0 reads its entry from FLive at query time, while other slots read from the arrays.
  if (slot == 0) {
    const TGIMPColor& e = FLive->Item(hit.Entry);
    hit.Palette = FLive;
    hit.Name = e.Name.View();
    hit.Color = EntryRGB(e);
  } else {
    const std::size_t global = FSlots[slot - 1].First + entry;
    hit.Palette = FSlots[slot - 1].Key;
    hit.Name = NameAt(global);
    hit.Color = Unpacked(FRGB[global]);
  }
  return hit;
}

std::vector<TLibraryHit> TLibraryIndex::Nearest(const TRGB8& color, std::size_t k,
                                                bool namedOnly) const {
  TNearestList best(k);
  for (const TNearestHit& hit : FTree.Nearest(color, k, namedOnly)) best.Offer(hit);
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
    hits.push_back(HitOf(hit.Palette, hit.Entry, hit.DeltaE));
  return hits;
}

std::vector<TLibraryIndex::TColorGroup> TLibraryIndex::NearestColors(const TRGB8& color,
                                                                     std::size_t k) const {
  std::vector<TColorGroup> groups;
  if (k == 0) return groups;
  // Hits of the same color come together (the same difference), so asking for more hits
  // until k colors are among them finds the k nearest colors.
  const std::size_t total = FRGB.size() + (FLive != nullptr ? FLive->Count() : 0);
  // With k=3 it asks for 12, then 48, then 192 hits. It stops at k distinct colors, when fewer
  // hits came back than were asked for, or once the library is covered.
  for (std::size_t want = 4 * k;; want *= 4) {
    groups.clear();
    const std::vector<TLibraryHit> hits = Nearest(color, want, false);
    for (const TLibraryHit& hit : hits) {
      // Repeats are skipped, so each group keeps its first hit, which is the nearest.
      if (std::any_of(groups.begin(), groups.end(),
                      [&](const TColorGroup& g) { return g.First.Color == hit.Color; }))
        continue;
      if (groups.size() == k) break;
      groups.push_back({hit, 0, 0});
    }
    if (groups.size() == k || hits.size() < want || want >= total) break;
  }
  // Counted in one pass over the library, palette by palette.
  std::vector<std::uint32_t> packed;
  for (const TColorGroup& g : groups) packed.push_back(Packed(g.First.Color));
  // Palettes grows only when the palette differs from the last one seen for that color. Entries
  // are visited palette by palette, so each palette counts once per color.
  auto count = [&](std::uint32_t rgb, const void* palette, std::vector<const void*>& last) {
    for (std::size_t i = 0; i < packed.size(); ++i)
      if (packed[i] == rgb) {
        ++groups[i].Entries;
        if (last[i] != palette) ++groups[i].Palettes;
        last[i] = palette;
      }
  };
  std::vector<const void*> last(groups.size(), nullptr);
  if (FLive != nullptr)
    for (int i = 0; i < FLive->Count(); ++i) count(Packed(EntryRGB(FLive->Item(i))), FLive, last);
  for (std::size_t s = 0; s < FSlots.size(); ++s) {
    // A slot's entries end where the next slot's begin; the last slot's end at FRGB.size().
    const std::size_t end = s + 1 < FSlots.size() ? FSlots[s + 1].First : FRGB.size();
    for (std::size_t e = FSlots[s].First; e < end; ++e) count(FRGB[e], &FSlots[s], last);
  }
  return groups;
}

// Names are searched in one folded text of the whole library, hexes in one array; the two
// streams of matches are merged in library order.
std::vector<TLibraryHit> TLibraryIndex::Find(std::string_view text, std::size_t limit) const {
  std::vector<TLibraryHit> hits;
  if (text.empty() || limit == 0) return hits;
  std::string needle(text);
  std::transform(needle.begin(), needle.end(), needle.begin(), Fold);
  std::uint32_t prefix = 0;
  int digits = 0;
  const bool hex = HexPrefix(text, prefix, digits);
  // For example, "#ff6" has 3 digits and a shift of 12, and 0xFF6600 >> 12 gives 0xFF6, which
  // matches.
  const int shift = 4 * (6 - digits);

  if (FLive != nullptr) {
    for (int i = 0; i < FLive->Count() && hits.size() < limit; ++i) {
      const TGIMPColor& e = FLive->Item(i);
      // Live hits come before any library hit.
      if (ContainsFolded(e.Name.View(), needle) || (hex && Packed(EntryRGB(e)) >> shift == prefix))
        hits.push_back(HitOf(0, static_cast<std::uint32_t>(i), 0));
    }
  }

  const std::size_t count = FRGB.size();
  std::size_t nextName = 0;  // the first entry whose name may match, from here on
  std::size_t nameMatch = count;
  std::size_t searchedTo = 0;  // FFolded is searched up to here
  auto nextNameMatch = [&](std::size_t from) {
    // The entry holding the next occurrence that lies wholly inside one name.
    while (true) {
      const std::size_t begin = from == 0 ? 0 : FNameEnds[from - 1];
      // The search starts at this entry's name, or past an occurrence already rejected, whichever
      // is later.
      const std::size_t at = Search(FFolded, std::max(begin, searchedTo), needle);
      if (at == std::string_view::npos) return count;
      // The first cumulative end greater than `at` names the entry holding that byte. With ends
      // 3,7, at=3 lies in entry 1.
      const std::size_t entry = static_cast<std::size_t>(
          std::upper_bound(FNameEnds.begin() + static_cast<std::ptrdiff_t>(from), FNameEnds.end(),
                           at) -
          FNameEnds.begin());
      if (entry >= count) return count;
      // The whole occurrence must end within that name; otherwise it crosses into the next one.
      if (at + needle.size() <= FNameEnds[entry]) return entry;
      searchedTo = at + 1;  // across two names: look on
      from = entry;
    }
  };
  nameMatch = nextNameMatch(0);
  std::size_t hexFrom = 0;
  while (hits.size() < limit) {
    std::size_t hexMatch = count;
    if (hex) {
      // Only entries before nameMatch are scanned, since the merge takes the smaller of the two
      // anyway.
      for (std::size_t i = hexFrom; i < std::min(count, nameMatch); ++i)
        if (FRGB[i] >> shift == prefix) {
          hexMatch = i;
          break;
        }
    }
    const std::size_t entry = std::min(nameMatch, hexMatch);
    if (entry >= count) break;
    // The index of the first slot starting after `entry` equals the 1-based slot number of the
    // palette holding it.
    const auto slot = static_cast<std::size_t>(
        std::upper_bound(FSlots.begin(), FSlots.end(), entry,
                         [](std::size_t e, const TSlot& s) { return e < s.First; }) -
        FSlots.begin());
    hits.push_back(HitOf(static_cast<std::uint32_t>(slot),
                         static_cast<std::uint32_t>(entry - FSlots[slot - 1].First), 0));
    // The hex scan resumes past this entry. A name match restarts at the next name, so each entry
    // is reported once.
    hexFrom = entry + 1;
    if (entry == nameMatch) {
      nextName = entry + 1;
      searchedTo = nextName == 0 ? 0 : FNameEnds[nextName - 1];
      nameMatch = nextNameMatch(nextName);
    }
  }
  return hits;
}

}  // namespace hueglass
