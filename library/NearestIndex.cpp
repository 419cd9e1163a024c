#include "library/NearestIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "color/ColorDifference.h"

namespace hueglass {

namespace {

constexpr std::size_t kLeafSize = 8;

float Axis(const TNearestIndex::TPoint& p, int axis) {
  return axis == 0 ? p.L : axis == 1 ? p.A : p.B;
}

bool Before(const TNearestHit& x, const TNearestHit& y) {
  if (x.DeltaE != y.DeltaE) return x.DeltaE < y.DeltaE;
  if (x.Palette != y.Palette) return x.Palette < y.Palette;
  return x.Entry < y.Entry;
}

TLab LabOf(const TNearestIndex::TPoint& p) { return {p.L, p.A, p.B}; }

std::uint32_t Packed(const TRGB8& c) {
  return static_cast<std::uint32_t>((c.R & 0xFF) << 16 | (c.G & 0xFF) << 8 | (c.B & 0xFF));
}

// The query's Lab rounded as the points' are.
TLab QueryLab(const TRGB8& c) {
  float lab[3];
  TNearestIndex::StoredLab(c, lab);
  return {lab[0], lab[1], lab[2]};
}

}  // namespace

void TNearestList::Offer(const TNearestHit& hit) {
  if (FK == 0) return;
  if (FHits.size() == FK && !Before(hit, FHits.back())) return;
  const auto at = std::upper_bound(FHits.begin(), FHits.end(), hit, Before);
  FHits.insert(at, hit);
  if (FHits.size() > FK) FHits.pop_back();
}

double TNearestList::Worst() const {
  return FHits.size() < FK ? std::numeric_limits<double>::infinity() : FHits.back().DeltaE;
}

// What CIEDE2000 can be at the least for a point in a box, from how far the box lies from
// the query in L and in the (a, b) plane. With d the (a, b) distance and d' the (a', b') one
// (d' >= d, as a' scales both a by the same 1 + G >= 1): (dC')^2 + (dH')^2 = d'^2; SL <= 1.76
// for L in 0..100; SC >= SH and SC <= 1 + 0.045 (C'q + d'/2) with C'q <= |(1.5 a, b)| of the
// query; the rotation term leaves at least 1 - sin(60 degrees) of the chroma-hue part.
struct TNearestIndex::TSearch {
  TLab Query;
  std::uint32_t QueryRGB;
  double QueryChromaMax;  // the most the query's C' can be, whatever G is
  bool NamedOnly;
  TNearestList Best;

  double LowerBound(const float (&lo)[3], const float (&hi)[3]) const {
    const double q[3] = {Query.L, Query.A, Query.B};
    double gap[3];
    for (int i = 0; i < 3; ++i)
      gap[i] = q[i] < lo[i] ? lo[i] - q[i] : q[i] > hi[i] ? q[i] - hi[i] : 0.0;
    const double d = std::hypot(gap[1], gap[2]);
    const double l = gap[0] / 1.76;
    const double c = d / (1.0 + 0.045 * QueryChromaMax + 0.0225 * d);
    return std::sqrt(l * l + 0.1339 * c * c) * (1.0 - 1e-6);
  }

  void Consider(const TPoint& p) {
    if (NamedOnly && (p.EntryAndNamed & kNamedBit) == 0) return;
    const double deltaE = p.RGB == QueryRGB ? 0.0 : CIEDE2000(Query, LabOf(p));
    Best.Offer({p.Palette, p.EntryAndNamed & kMaxEntry, deltaE});
  }
};

void TNearestIndex::StoredLab(const TRGB8& color, float (&lab)[3]) {
  const TLab l = ToLab(color);
  lab[0] = static_cast<float>(l.L);
  lab[1] = static_cast<float>(l.A);
  lab[2] = static_cast<float>(l.B);
}

void TNearestIndex::Add(std::uint32_t palette, std::uint32_t entry, const TRGB8& color,
                        bool named) {
  float lab[3];
  StoredLab(color, lab);
  Add(palette, entry, color, named, lab);
}

void TNearestIndex::Add(std::uint32_t palette, std::uint32_t entry, const TRGB8& color, bool named,
                        const float (&lab)[3]) {
  if (entry > kMaxEntry) return;
  FPoints.push_back(
      {lab[0], lab[1], lab[2], palette, entry | (named ? kNamedBit : 0u), Packed(color)});
  FBuilt = false;
}

bool TNearestIndex::Adopt(const std::vector<std::uint32_t>& order) {
  if (order.size() != FPoints.size()) return false;
  std::vector<bool> seen(order.size());
  for (std::uint32_t i : order) {
    if (i >= order.size() || seen[i]) return false;
    seen[i] = true;
  }
  // In place, cycle by cycle (a second copy of millions of points costs its fresh pages):
  // the point at j becomes the one at order[j].
  std::vector<bool> done(order.size());
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (done[start]) continue;
    const TPoint first = FPoints[start];
    std::size_t j = start;
    while (order[j] != start) {
      FPoints[j] = FPoints[order[j]];
      done[j] = true;
      j = order[j];
    }
    FPoints[j] = first;
    done[j] = true;
  }
  FBuilt = true;
  return true;
}

void TNearestIndex::Build(const std::atomic<bool>* cancel) {
  FPoints.shrink_to_fit();
  Build(0, FPoints.size(), 0, cancel);
  FBuilt = true;
}

void TNearestIndex::Build(std::size_t lo, std::size_t hi, int axis,
                          const std::atomic<bool>* cancel) {
  if (hi - lo <= kLeafSize) return;
  // A large part takes a while: a close must not wait for the rest.
  if (cancel != nullptr && hi - lo > 4096 && cancel->load(std::memory_order_relaxed)) return;
  const std::size_t mid = lo + (hi - lo) / 2;
  std::nth_element(
      FPoints.begin() + lo, FPoints.begin() + mid, FPoints.begin() + hi,
      [axis](const TPoint& x, const TPoint& y) { return Axis(x, axis) < Axis(y, axis); });
  const int next = (axis + 1) % 3;
  Build(lo, mid, next, cancel);
  Build(mid + 1, hi, next, cancel);
}

void TNearestIndex::Search(TSearch& s, std::size_t lo, std::size_t hi, int axis, float (&lo3)[3],
                           float (&hi3)[3]) const {
  if (hi - lo <= kLeafSize) {
    for (std::size_t i = lo; i < hi; ++i) s.Consider(FPoints[i]);
    return;
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  const TPoint& split = FPoints[mid];
  const float at = Axis(split, axis);
  const double q = axis == 0 ? s.Query.L : axis == 1 ? s.Query.A : s.Query.B;
  const int next = (axis + 1) % 3;
  // Points before mid lie at or below `at`, points after it at or above.
  const bool lowFirst = q < at;
  for (int side = 0; side < 2; ++side) {
    const bool low = (side == 0) == lowFirst;
    const float saved = low ? hi3[axis] : lo3[axis];
    (low ? hi3[axis] : lo3[axis]) = at;
    if (s.LowerBound(lo3, hi3) <= s.Best.Worst()) {
      if (low)
        Search(s, lo, mid, next, lo3, hi3);
      else
        Search(s, mid + 1, hi, next, lo3, hi3);
    }
    (low ? hi3[axis] : lo3[axis]) = saved;
    if (side == 0) s.Consider(split);
  }
}

std::vector<TNearestHit> TNearestIndex::Nearest(const TRGB8& color, std::size_t k,
                                                bool namedOnly) const {
  if (!FBuilt) return Scan(color, k, namedOnly);
  const TLab query = QueryLab(color);
  TSearch s{query, Packed(color), std::hypot(1.5 * query.A, query.B), namedOnly, TNearestList(k)};
  constexpr float inf = std::numeric_limits<float>::infinity();
  float lo3[3] = {-inf, -inf, -inf}, hi3[3] = {inf, inf, inf};
  Search(s, 0, FPoints.size(), 0, lo3, hi3);
  return s.Best.Take();
}

std::vector<TNearestHit> TNearestIndex::Scan(const TRGB8& color, std::size_t k,
                                             bool namedOnly) const {
  TSearch s{QueryLab(color), Packed(color), 0, namedOnly, TNearestList(k)};
  for (const TPoint& p : FPoints) s.Consider(p);
  return s.Best.Take();
}

}  // namespace hueglass
