// The colors nearest to a given one by CIEDE2000 among many (a whole library), without
// comparing against each: a k-d tree over CIE Lab whose boxes are pruned with a lower bound
// of CIEDE2000, and the exact difference computed for the candidates that remain. The
// Lab of the points and of the query are computed here alike, so that equal colors meet.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "color/ColorSpaces.h"

namespace hueglass {

struct TNearestHit {
  std::uint32_t Palette = 0;  // the caller's numbers, handed back as given
  std::uint32_t Entry = 0;
  double DeltaE = 0;
};

class TNearestIndex {
 public:
  // 24 bytes a color: Lab as floats, the palette and entry numbers (one bit says "named"),
  // and the color itself, which tells an exact match without rounding in the way.
  struct TPoint {
    float L, A, B;
    std::uint32_t Palette;
    std::uint32_t EntryAndNamed;
    std::uint32_t RGB;  // 0xRRGGBB
  };
  static constexpr std::uint32_t kNamedBit = 0x80000000u;
  static constexpr std::uint32_t kMaxEntry = kNamedBit - 1;

  void Reserve(std::size_t count) { FPoints.reserve(count); }
  // Entries above kMaxEntry are not taken.
  void Add(std::uint32_t palette, std::uint32_t entry, const TRGB8& color, bool named);
  // The same with the color's Lab as StoredLab gives it (computed before, or kept).
  void Add(std::uint32_t palette, std::uint32_t entry, const TRGB8& color, bool named,
           const float (&lab)[3]);
  static void StoredLab(const TRGB8& color, float (&lab)[3]);
  // Orders the points into the tree; call after the last Add, before querying. Stops early,
  // leaving the index unusable, once `cancel` is set.
  void Build(const std::atomic<bool>* cancel = nullptr);
  std::size_t Size() const { return FPoints.size(); }
  // The points, in the tree's order once built.
  const std::vector<TPoint>& Points() const { return FPoints; }
  // Puts the points in `order` (indexes into Points() as added), a tree built before from
  // the same points: no ordering to do. False, and nothing changed, when `order` is not a
  // permutation of the points.
  bool Adopt(const std::vector<std::uint32_t>& order);
  std::size_t MemoryBytes() const { return FPoints.capacity() * sizeof(TPoint); }

  // The k nearest to `query`, nearest first; equal distances in the order of (palette,
  // entry). namedOnly: only points added as named.
  // An equal color is 0 from it, any other its CIEDE2000 difference.
  std::vector<TNearestHit> Nearest(const TRGB8& query, std::size_t k, bool namedOnly) const;
  // The same by comparing with every point: what Nearest must equal.
  std::vector<TNearestHit> Scan(const TRGB8& query, std::size_t k, bool namedOnly) const;

 private:
  std::vector<TPoint> FPoints;
  bool FBuilt = false;

  struct TSearch;
  void Build(std::size_t lo, std::size_t hi, int axis, const std::atomic<bool>* cancel);
  void Search(TSearch& s, std::size_t lo, std::size_t hi, int axis, float (&lo3)[3],
              float (&hi3)[3]) const;
};

// Keeps the k best hits ordered by (DeltaE, Palette, Entry).
class TNearestList {
 public:
  explicit TNearestList(std::size_t k) : FK(k) {}
  void Offer(const TNearestHit& hit);
  // Everything further than this cannot enter; infinite while fewer than k are held.
  double Worst() const;
  const std::vector<TNearestHit>& Hits() const { return FHits; }
  std::vector<TNearestHit> Take() { return std::move(FHits); }

 private:
  std::size_t FK;
  std::vector<TNearestHit> FHits;
};

static_assert(sizeof(TNearestIndex::TPoint) == 24);

}  // namespace hueglass
