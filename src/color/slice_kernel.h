// The distance from a focus to a boundary, with the hue slice worked out several bands at a time.
#pragma once

#include <cstdint>

#include "color/boundary_queries.h"

namespace pomvex {

// A boundary's points by hue sector, the bands of each side by side. Holds to the boundary, which
// must not change while this is in use.
struct TBoundaryColumns {
  explicit TBoundaryColumns(const TGamutBoundary& boundary);

  // The bands, and room up to a whole number of vectors; the spare ones are 0.
  static constexpr int kRows = 24;
  using TColumn = std::array<double, kRows>;

  const TGamutBoundary& Boundary;
  alignas(64) std::array<TColumn, kSegments> J{};
  alignas(64) std::array<TColumn, kSegments> A{};
  alignas(64) std::array<TColumn, kSegments> B{};

  // Where the point of a slice through a sector can lie, band by band: it is one of the points of
  // that sector and its two neighbours, or lies between them, so its lightness and its chroma keep
  // within these, a little widened for rounding. Bits of Bounded: the bands whose points are all
  // finite, for which the rest holds.
  alignas(64) std::array<TColumn, kSegments> LeastJ{};
  alignas(64) std::array<TColumn, kSegments> MostJ{};
  alignas(64) std::array<TColumn, kSegments> LeastChroma{};
  alignas(64) std::array<TColumn, kSegments> MostChroma{};
  std::array<uint32_t, kSegments> Bounded{};
};

namespace slice_kernel {

// What the kernel is told of a ray, in the hue slice of a sector.
struct TSliceRay {
  double HueCos, HueSin, SlopeCos, SlopeSin, FocusJ;
  double Margin;  // beyond which a band surely lies off the ray, rounding included
  bool Bounded;   // whether the bounds serve this ray
  TRayPoint Top, Black;
};

// Bits of the edges that the ray may meet (edge e from the point above band e to band e), whether
// it may meet the one from band 0 to black, and the bands between which these run.
struct TSliceEdges {
  uint32_t Edges = 0;
  bool Lowest = true;
  uint32_t Bands = 0;
};

// One slice to work out, into `Points`.
struct TSliceQuery {
  const TBoundaryColumns* Columns;
  int Sector;
  TSliceRay Ray;
  TRayPoint* Points;
};

// From the bits of the bands that surely lie left and right of the ray.
TSliceEdges EdgesToMeet(uint32_t left, uint32_t right, const TRayPoint& top,
                        const TRayPoint& black);

}  // namespace slice_kernel

// BoundaryDistanceFromFocus of the columns' boundary, with the same result. Only the bands next to
// an edge that the ray may meet are worked out: a band whose point lies, for all that the bounds
// tell, clearly on one side of the ray makes no crossing with a neighbour on the same side.
double SliceDistanceFromFocus(const TBoundaryColumns& columns, const TTurn& hue,
                              const TFocusRay& ray, double blackJ);

// A boundary, the hue of its slice and the black at its bottom.
struct TSliceOfBoundary {
  const TBoundaryColumns& Columns;
  const TTurn& Hue;
  double BlackJ;
};

// SliceDistanceFromFocus of two slices along one ray, worked out side by side.
std::array<double, 2> SliceDistancesFromFocus(const std::array<TSliceOfBoundary, 2>& slices,
                                              const TFocusRay& ray);

}  // namespace pomvex
