// The distance from a focus to a boundary, with the hue slice worked out several bands at a time.
#pragma once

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
};

// BoundaryDistanceFromFocus of the columns' boundary, with the same result.
double SliceDistanceFromFocus(const TBoundaryColumns& columns, const TTurn& hue,
                              const TFocusRay& ray, double blackJ);

}  // namespace pomvex
