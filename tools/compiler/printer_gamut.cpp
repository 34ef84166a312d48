#include "printer_gamut.h"

#include "color/boundary_building.h"

namespace pomvex::compiler {
namespace {

// The surface of the colours lies where the inks are at their ends: each face of the ink cube,
// two inks free and the others at 0 or 1, is sampled finely, so that the faint tints next to the
// paper fill the bands round the top of the J axis. A coarse grid through the whole cube adds
// the surface that the ink limit cuts.
int FaceStepsFor(size_t inks) { return inks <= 4 ? 64 : 32; }
int GridLevelsFor(size_t inks) { return inks <= 4 ? 17 : 7; }

double TotalOf(const std::vector<int>& inks, const TInkAmounts& amounts) {
  double total = 0;
  for (const int ink : inks) total += amounts[ink];
  return total;
}

template <class TVisit>
void VisitInkGrid(const std::vector<int>& inks, int levels, TVisit visit) {
  int combinations = 1;
  for (size_t i = 0; i < inks.size(); ++i) combinations *= levels;
  for (int code = 0; code < combinations; ++code) {
    TInkAmounts amounts{};
    int rest = code;
    for (const int ink : inks) {
      amounts[ink] = (rest % levels) / double(levels - 1);
      rest /= levels;
    }
    visit(amounts);
  }
}

template <class TVisit>
void VisitInkFaces(const std::vector<int>& inks, int steps, TVisit visit) {
  const size_t count = inks.size();
  for (size_t first = 0; first < count; ++first) {
    for (size_t second = first + 1; second < count; ++second) {
      for (int ends = 0; ends < 1 << count; ++ends) {
        if ((ends >> first & 1) || (ends >> second & 1)) continue;
        TInkAmounts amounts{};
        for (size_t i = 0; i < count; ++i) amounts[inks[i]] = ends >> i & 1;
        for (int u = 0; u <= steps; ++u) {
          for (int v = 0; v <= steps; ++v) {
            amounts[inks[first]] = u / double(steps);
            amounts[inks[second]] = v / double(steps);
            visit(amounts);
          }
        }
      }
    }
  }
}

}  // namespace

TPrinterGamut DescribeGamut(const TInkSearch& search, double blackJ) {
  TPrinterGamut gamut;
  gamut.BlackJ = static_cast<float>(blackJ);
  ResetBoundary(gamut.Boundary, kSeedRadius);
  const std::vector<int>& inks = search.Model->Inks;
  const auto add = [&](const TInkAmounts& amounts) {
    if (TotalOf(inks, amounts) <= search.InkLimit) {
      AddBoundarySample(gamut.Boundary, PrintedJab(search, amounts));
    }
  };
  VisitInkFaces(inks, FaceStepsFor(inks.size()), add);
  VisitInkGrid(inks, GridLevelsFor(inks.size()), add);
  for (int h = 0; h < kSegments; ++h) FillEmptyElevationSegments(gamut.Boundary, h, 100, blackJ);
  for (int e = 0; e < kSegments; ++e) FillEmptyHueSegments(gamut.Boundary, e);
  return gamut;
}

}  // namespace pomvex::compiler
