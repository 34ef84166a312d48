// The dark end of the ink table: the modelled printer of the generic profiles, with and without
// orange and green, and the offset printing measurements.
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "color/ink_lut.h"
#include "fogra_data.h"
#include "ink_table.h"
#include "model_fit.h"

namespace pomvex::compiler {
namespace {

struct TCompiled {
  std::vector<int> Inks;
  TFittedModel Fitted;
  std::unique_ptr<TPaperColors> Colors;
  TInkSearch Search;
  std::vector<TInkSolution> Table;
};

std::vector<TSwatch> BuiltinSwatches(bool orangeAndGreen) {
  std::ifstream file(SOURCE_DIR "/data/swatches/builtin_swatches.txt");
  std::vector<TSwatch> swatches;
  for (std::string line; std::getline(file, line);) {
    const std::optional<TSwatch> swatch = ParseSwatchLine(line);
    if (!swatch) continue;
    if (!orangeAndGreen && (swatch->Inks[kOrange] != 0 || swatch->Inks[kGreen] != 0)) continue;
    swatches.push_back(*swatch);
  }
  return swatches;
}

enum class TPrinter { Cmyk, CmykOrangeGreen, Offset };

const TCompiled& CompiledFor(TPrinter printer) {
  static std::map<TPrinter, std::unique_ptr<TCompiled>> compiled;
  std::unique_ptr<TCompiled>& entry = compiled[printer];
  if (entry) return *entry;
  entry = std::make_unique<TCompiled>();
  std::vector<TSwatch> swatches;
  switch (printer) {
    case TPrinter::Cmyk:
      entry->Inks = {0, 1, 2, 3}, swatches = BuiltinSwatches(false);
      break;
    case TPrinter::CmykOrangeGreen:
      entry->Inks = {0, 1, 2, 3, kOrange, kGreen}, swatches = BuiltinSwatches(true);
      break;
    case TPrinter::Offset:
      entry->Inks = {0, 1, 2, 3}, swatches = test::TrainingSwatches(test::ReadFogra());
      break;
  }
  entry->Fitted = FitPrinterModel(swatches, entry->Inks);
  entry->Colors = std::make_unique<TPaperColors>(entry->Fitted.Paper);
  entry->Search = MakeInkSearch(entry->Fitted.Model, *entry->Colors, entry->Fitted.InkLimit);
  entry->Table = SolveInkTable(entry->Search, [](double) {});
  return *entry;
}

struct TStep {
  double Size = 0;
  int I = 0, J = 0, K = 0, Axis = 0;
};

std::ostream& operator<<(std::ostream& out, const TStep& step) {
  return out << step.Size << " from node (" << step.I << ", " << step.J << ", " << step.K
             << ") along axis " << step.Axis;
}

// The largest change of any ink between neighbours along i, j or k within the box of nodes.
TStep LargestStep(const TCompiled& compiled, int lowIJ, int highIJ, int highK) {
  TStep largest;
  for (int i = lowIJ; i <= highIJ; ++i) {
    for (int j = lowIJ; j <= highIJ; ++j) {
      for (int k = 0; k <= highK; ++k) {
        const TInkAmounts& here = compiled.Table[LutNodeNumber(i, j, k)].Amounts;
        for (int axis = 0; axis < 3; ++axis) {
          const int i2 = i + (axis == 0), j2 = j + (axis == 1), k2 = k + (axis == 2);
          if (i2 > highIJ || j2 > highIJ || k2 > highK) continue;
          const TInkAmounts& there = compiled.Table[LutNodeNumber(i2, j2, k2)].Amounts;
          for (const int ink : compiled.Inks) {
            const double size = std::abs(here[ink] - there[ink]);
            if (size > largest.Size) largest = {size, i, j, k, axis};
          }
        }
      }
    }
  }
  return largest;
}

struct TDarkEndCase {
  const char* Name;
  TPrinter Printer;
  double AxisStep;  // the bounds, in full inks
  double DarkStep;
  bool OpaqueBlack;  // nothing shows under black in full
};

// Bounds of steps, in full inks, between neighbouring nodes, 1.5625 apart in J and 5.625 in a
// and b. Along the greys black alone changes by about 0.03 from node to node where it darkens
// fastest (next to the paper), and the other inks that neutralise it by less: 0.05 leaves room
// for that and none for a change from one set of inks to another, which moves an ink by half or
// more. On the offset press black alone does not reach the darkest grey: there cyan, magenta and
// yellow join it over eight nodes, up to nearly full, about 0.18 from node to node at most.
// In the dark, black covers most of the place and the other inks show only in what it leaves,
// about 7 % at J 20; a step of 5.625 in a or b there takes some 0.45 of an ink, so the bound is
// 0.5: a jump between two sets of inks is a whole ink.
class DarkEnd : public testing::TestWithParam<TDarkEndCase> {};

// The whole J axis, bottom to top; then every node up to J 37.5 within 45 of it in a and b,
// printable or not, which takes in the dark boundary of the gamut all round.
TEST_P(DarkEnd, NeighboursChangeBySmallSteps) {
  const TCompiled& compiled = CompiledFor(GetParam().Printer);
  const TStep axis = LargestStep(compiled, 32, 32, kLutSide - 1);
  const TStep dark = LargestStep(compiled, 24, 40, 24);
  const TStep whole = LargestStep(compiled, 0, kLutSide - 1, kLutSide - 1);
  std::cout << GetParam().Name << ": largest step along the greys " << axis << ", in the dark "
            << dark << ", over the table " << whole << '\n';
  EXPECT_LE(axis.Size, GetParam().AxisStep) << axis;
  EXPECT_LE(dark.Size, GetParam().DarkStep) << dark;
}

// Below the darkest colour the greys take it; above it they darken steadily, and stay as neutral
// as the printer's black, whose tint they lose towards the middle greys. Where black hides what
// lies beneath, no other ink is printed under black in full.
TEST_P(DarkEnd, GreysDarkenSteadilyToTheDarkestColour) {
  const TCompiled& compiled = CompiledFor(GetParam().Printer);
  const TJab& darkest = compiled.Search.Darkest;
  const double darkestChroma = std::hypot(darkest.A, darkest.B);
  double previousJ = 101;
  for (int k = kLutSide - 1; k >= 0; --k) {
    SCOPED_TRACE(k);
    const TInkSolution& grey = compiled.Table[LutNodeNumber(32, 32, k)];
    const TJab node = NodeJab(32, 32, k);
    EXPECT_LE(grey.Printed.J, previousJ + 0.05);
    previousJ = grey.Printed.J;
    EXPECT_LE(std::hypot(grey.Printed.A, grey.Printed.B), node.J < 50 ? darkestChroma + 0.5 : 1);
    if (node.J <= darkest.J) {
      EXPECT_NEAR(grey.Printed.J, darkest.J, 0.05);
    }
    if (GetParam().OpaqueBlack && grey.Amounts[0] >= 1) {
      for (const int ink : compiled.Inks) {
        if (ink != 0) {
          EXPECT_EQ(grey.Amounts[ink], 0) << ink;
        }
      }
    }
  }
  EXPECT_LT(previousJ, 15);
}

INSTANTIATE_TEST_SUITE_P(Printers, DarkEnd,
                         testing::Values(TDarkEndCase{"Cmyk", TPrinter::Cmyk, 0.05, 0.5, true},
                                         TDarkEndCase{"CmykOrangeGreen", TPrinter::CmykOrangeGreen,
                                                      0.05, 0.5, true},
                                         TDarkEndCase{"Offset", TPrinter::Offset, 0.2, 0.5, false}),
                         [](const auto& value) { return std::string(value.param.Name); });

}  // namespace
}  // namespace pomvex::compiler
