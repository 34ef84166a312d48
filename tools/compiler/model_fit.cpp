/*
 * Turns measured swatches into a printer model whose nodes hold colours as XYZ to the power 1/n.
 * Gather sorts the swatches once into paper, ramps and a filtered list, and all later steps only
 * read that. BuildModel makes coverage curves from the ramps, then solves the node colours by
 * least squares. ChooseFactor runs BuildModel at trial values of n, and Fit runs it once more at
 * the n chosen or given, with middle levels where the overprints support them, and records the
 * errors.
 */
#include "model_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace pomvex::compiler {
namespace {

// Nodes that no swatch pins down keep the colour that the single inks would give if their
// darkening simply multiplied; those that swatches do pin down are hardly held back by it.
constexpr double kPriorWeight = 1e-3;
// A swatch row weighs 1, so against this the paper node stays at the measured paper whatever the
// other rows ask.
constexpr double kPaperWeight = 1e9;
// The range searched for n; at 1 the power 1/n leaves XYZ as it is.
constexpr double kLowestFactor = 1, kHighestFactor = 8;
// Each step keeps 0.618 of the interval, so 24 steps shrink its width from 7 to about 0.00007.
constexpr int kFactorSteps = 24;
// Serves twice: as the fewest overprints that earn a middle level, and as the fewest swatches
// between the nodes that make a check.
constexpr int kFewestChecks = 3;

struct TRampPoint {
  double Amount;  // 0..1
  TColorTriple Xyz;
};

// The paper first, then the swatches of one ink alone by rising amount.
using TRamp = std::vector<TRampPoint>;
using TLevels = std::array<std::vector<double>, kInks>;

// Ramps is indexed by ink number, and the ramp of an ink that is not in Inks stays empty, so loops
// go over Inks.
struct TMeasurements {
  TColorTriple Paper{};
  std::vector<int> Inks;
  std::vector<TSwatch> Swatches;  // those that use no other inks
  std::array<TRamp, kInks> Ramps;
};

int InksUsed(const TSwatch& swatch) {
  return static_cast<int>(
      std::ranges::count_if(swatch.Inks, [](int amount) { return amount > 0; }));
}

bool UsesOnly(const TSwatch& swatch, const std::vector<int>& inks) {
  for (int ink = 0; ink < kInks; ++ink) {
    if (swatch.Inks[ink] > 0 && std::ranges::find(inks, ink) == inks.end()) return false;
  }
  return true;
}

// An empty list gives zeros, as the division happens only inside the loop.
TColorTriple Average(const std::vector<TColorTriple>& colors) {
  TColorTriple sum{};
  for (const TColorTriple& color : colors) {
    for (int i = 0; i < 3; ++i) sum[i] += color[i] / static_cast<double>(colors.size());
  }
  return sum;
}

// Negative readings count as 0: pow of a negative base with a fractional exponent is NaN, which
// would spread through the whole solve.
TColorTriple Power(const TColorTriple& xyz, double exponent) {
  return MakeTriple([&](int i) { return std::pow(std::max(xyz[i], 0.0), exponent); });
}

// Paper swatches land under amount 0 for whichever ink is asked, so each ramp begins at the paper.
// Repeated amounts share one list, to be averaged later.
std::map<int, std::vector<TColorTriple>> AloneByAmount(const std::vector<TSwatch>& swatches,
                                                       int ink) {
  std::map<int, std::vector<TColorTriple>> byAmount;
  for (const TSwatch& swatch : swatches) {
    if (InksUsed(swatch) == 0 || (InksUsed(swatch) == 1 && swatch.Inks[ink] > 0)) {
      byAmount[swatch.Inks[ink]].push_back(swatch.Xyz);
    }
  }
  return byAmount;
}

TRamp RampOf(const std::vector<TSwatch>& swatches, int ink) {
  const auto byAmount = AloneByAmount(swatches, ink);
  // Amount 0 is there already, since Gather throws without paper. Amounts 0, 64, 128 and 255 make
  // four and pass; 0, 128 and 255 make three and throw.
  if (byAmount.size() < 4 || !byAmount.contains(255)) {
    throw TSwatchError("The swatches need " + std::string(kInkNames[ink]) +
                       " alone at FF and at two amounts below it");
  }
  TRamp ramp;
  // The map yields its amounts in rising order without duplicates, which the curves made from the
  // ramp rely on.
  for (const auto& [amount, colors] : byAmount) ramp.push_back({amount / 255.0, Average(colors)});
  return ramp;
}

TMeasurements Gather(const std::vector<TSwatch>& swatches, const std::vector<int>& inks) {
  TMeasurements measured;
  measured.Inks = inks;
  std::ranges::copy_if(swatches, std::back_inserter(measured.Swatches),
                       [&](const TSwatch& swatch) { return UsesOnly(swatch, inks); });
  std::vector<TColorTriple> papers;
  for (const TSwatch& swatch : measured.Swatches) {
    if (InksUsed(swatch) == 0) papers.push_back(swatch.Xyz);
  }
  // This has to come before the ramps, which count the paper as one of their amounts.
  if (papers.empty()) throw TSwatchError("The swatches hold no paper white (all amounts 00)");
  measured.Paper = Average(papers);
  for (const int ink : inks) measured.Ramps[ink] = RampOf(measured.Swatches, ink);
  return measured;
}

// A middle level where many overprints put the ink: their colours then become nodes.
std::vector<double> LevelsOf(const std::vector<TSwatch>& swatches, int ink) {
  std::map<int, int> counts;
  for (const TSwatch& swatch : swatches) {
    if (InksUsed(swatch) > 1 && swatch.Inks[ink] > 0) ++counts[swatch.Inks[ink]];
  }
  const int full = counts.contains(255) ? counts[255] : 0;
  // The full amount has to go before the search for the most frequent one; if it won, the levels
  // would be 0, 1, 1, with a cell of no width.
  counts.erase(255);
  const auto most = std::ranges::max_element(
      counts, [](const auto& a, const auto& b) { return a.second < b.second; });
  // With 20 overprints at 255 the bar is 10: 12 overprints at 128 give the levels 0, 0.502 and 1,
  // while 8 give only 0 and 1. Of equally frequent amounts the lowest wins.
  if (most == counts.end() || most->second < std::max(kFewestChecks, full / 2)) return {0, 1};
  return {0, most->first / 255.0, 1};
}

// Gives a single ink's colour at any amount, so that a level taken from overprints has one even if
// the ramp holds no swatch at that amount.
std::array<TMonotoneCurve, 3> RampCurves(const TRamp& ramp, double exponent) {
  std::array<TMonotoneCurve, 3> curves;
  std::vector<double> amounts;
  for (const TRampPoint& point : ramp) amounts.push_back(point.Amount);
  for (int i = 0; i < 3; ++i) {
    std::vector<double> values;
    for (const TRampPoint& point : ramp) values.push_back(std::pow(point.Xyz[i], exponent));
    curves[i] = MakeMonotoneCurve(amounts, values);
  }
  return curves;
}

double Dot(const TColorTriple& a, const TColorTriple& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TColorTriple Minus(const TColorTriple& a, const TColorTriple& b) {
  return MakeTriple([&](int i) { return a[i] - b[i]; });
}

// The coverage that puts a ramp's colour nearest to the line between the ends of its cell.
TMonotoneCurve CoverageCurve(const TRamp& ramp, const std::vector<double>& levels,
                             const std::vector<TColorTriple>& singles, double exponent) {
  std::map<double, double> knots;
  // Level k has coverage k exactly, so the whole part of a coverage names the cell and the
  // fraction the place within it. Levels 0, 0.5 and 1 get 0, 1 and 2.
  for (size_t k = 0; k < levels.size(); ++k) knots[levels[k]] = double(k);
  for (const TRampPoint& point : ramp) {
    // Exact comparison of doubles works here because levels and ramp amounts both come from the
    // same division by 255.
    if (knots.contains(point.Amount)) continue;
    // The ends 0 and 1 are knots already, so the amount lies strictly between them and cell + 1
    // exists. With levels 0, 0.5 and 1, amount 0.7 falls in cell 1.
    const size_t cell =
        std::upper_bound(levels.begin(), levels.end(), point.Amount) - levels.begin() - 1;
    const TColorTriple span = Minus(singles[cell + 1], singles[cell]);
    const TColorTriple offset = Minus(Power(point.Xyz, exponent), singles[cell]);
    // Projects the colour onto the cell's line. With a span of (-6, -6, -6) and an offset of (-3,
    // -2, -3) the share is 48 / 108, or 0.44. The clamp keeps the point in its own cell.
    knots[point.Amount] =
        static_cast<double>(cell) + std::clamp(Dot(span, offset) / Dot(span, span), 0.0, 1.0);
  }
  std::vector<double> amounts, coverages;
  for (const auto& [amount, coverage] : knots) {
    amounts.push_back(amount);
    // The running maximum stops noise in the ramp from lowering the coverage as the ink rises:
    // 0.4, 0.38, 0.6 becomes 0.4, 0.4, 0.6.
    coverages.push_back(coverages.empty() ? coverage : std::max(coverage, coverages.back()));
  }
  return MakeMonotoneCurve(std::move(amounts), std::move(coverages));
}

// Reads one ink's digit out of the node number: with stride 2 and 3 levels, node 5 gives 5 / 2 % 3
// = 2.
int LevelIndex(const TPrinterModel& model, int node, int ink) {
  return node / model.Strides[ink] % static_cast<int>(model.Responses[ink].Levels.size());
}

// The swatches that lie exactly on a node, averaged there, in the power 1/n.
std::map<int, TColorTriple> PinnedNodes(const TPrinterModel& model,
                                        const std::vector<TSwatch>& swatches) {
  std::map<int, std::vector<TColorTriple>> byNode;
  for (const TSwatch& swatch : swatches) {
    const std::vector<TCornerWeight> corners = CornerWeights(model, AmountsOf(swatch.Inks));
    if (corners.size() == 1) {
      byNode[corners[0].Node].push_back(Power(swatch.Xyz, 1 / model.YuleNielsen));
    }
  }
  std::map<int, TColorTriple> pinned;
  for (const auto& [node, colors] : byNode) pinned[node] = Average(colors);
  return pinned;
}

// Each ink darkens by its share alone, except where the swatches show what it does over black (ink
// 0) at
// the node's level of black: over a black that hides what lies beneath, nothing.
TColorTriple PriorOf(const TPrinterModel& model, int node, const TColorTriple& paper,
                     const std::array<std::vector<TColorTriple>, kInks>& singles,
                     const std::map<int, TColorTriple>& pinned) {
  // The node with the same black and no other ink, against which the effect of each further ink is
  // measured.
  const int blackNode = LevelIndex(model, node, 0) * model.Strides[0];
  const auto underBlack = pinned.find(blackNode);
  TColorTriple prior = paper;
  for (const int ink : model.Inks) {
    const int level = LevelIndex(model, node, ink);
    const TColorTriple& single = singles[ink][level];
    const auto overBlack = pinned.find(blackNode + level * model.Strides[ink]);
    // Needs both the black alone and the ink over that black as measured nodes; if either is
    // missing, the ink's share on bare paper is used.
    const bool shown = ink != 0 && blackNode > 0 && level > 0 && underBlack != pinned.end() &&
                       overBlack != pinned.end();
    for (int i = 0; i < 3; ++i) {
      // An ink that halves the paper's value multiplies by 0.5. If swatches show 1.5 with it over
      // a black of 1.6, it multiplies by 0.94 instead. At level 0 the single is the paper itself
      // and the factor is 1.
      prior[i] *= shown ? overBlack->second[i] / underBlack->second[i] : single[i] / paper[i];
    }
  }
  return prior;
}

// Least squares on the nodes, in the power 1/n, over the swatches and the single inks' levels.
void FitNodes(TPrinterModel& model, const TColorTriple& paper,
              const std::array<std::vector<TColorTriple>, kInks>& singles,
              const std::vector<TSwatch>& swatches) {
  const int count = static_cast<int>(model.Nodes.size());
  // The small diagonal gives each node an equation of its own, so the system can be solved even
  // where no swatch reaches a node.
  Eigen::MatrixXd normal = kPriorWeight * Eigen::MatrixXd::Identity(count, count);
  Eigen::MatrixXd right(count, 3);
  // Adds one weighted equation straight into the normal equations. The corner weights times the
  // node colours should give the target, for X, Y and Z alike.
  const auto addRow = [&](const std::vector<TCornerWeight>& corners, const TColorTriple& target,
                          double weight = 1) {
    for (const TCornerWeight& a : corners) {
      for (int i = 0; i < 3; ++i) right(a.Node, i) += weight * a.Weight * target[i];
      for (const TCornerWeight& b : corners) {
        normal(a.Node, b.Node) += weight * a.Weight * b.Weight;
      }
    }
  };
  const std::map<int, TColorTriple> pinned = PinnedNodes(model, swatches);
  for (int node = 0; node < count; ++node) {
    const TColorTriple prior = PriorOf(model, node, paper, singles, pinned);
    // Eigen leaves the new matrix uninitialised, so this loop must assign each row before the
    // first addRow adds to it.
    for (int i = 0; i < 3; ++i) right(node, i) = kPriorWeight * prior[i];
  }
  // No ink prints the paper itself.
  addRow({{0, 1.0}}, paper, kPaperWeight);
  const double exponent = 1 / model.YuleNielsen;
  for (const TSwatch& swatch : swatches) {
    addRow(CornerWeights(model, AmountsOf(swatch.Inks)), Power(swatch.Xyz, exponent));
  }
  for (const int ink : model.Inks) {
    // Starts at 1, as level 0 is the paper, which has its own row. Each level counts as much as
    // one swatch.
    for (size_t k = 1; k < singles[ink].size(); ++k) {
      addRow({{static_cast<int>(k) * model.Strides[ink], 1.0}}, singles[ink][k]);
    }
  }
  // One factorisation serves all three columns. A node with prior 4 and a single swatch of 2 on it
  // comes out at 2.004 / 1.001, about 2.002.
  const Eigen::MatrixXd nodes = normal.ldlt().solve(right);
  for (int node = 0; node < count; ++node) {
    for (int i = 0; i < 3; ++i) model.Nodes[node][i] = nodes(node, i);
  }
}

// The ramps always come whole from `measured`, while `swatches` only feeds the node fit, which
// lets CheckFactor hold some back.
TPrinterModel BuildModel(const TMeasurements& measured, const TLevels& levels, double factor,
                         const std::vector<TSwatch>& swatches) {
  TPrinterModel model;
  model.YuleNielsen = factor;
  model.Inks = measured.Inks;
  const double exponent = 1 / factor;
  std::array<std::vector<TColorTriple>, kInks> singles;
  for (const int ink : measured.Inks) {
    const auto curves = RampCurves(measured.Ramps[ink], exponent);
    for (const double level : levels[ink]) {
      singles[ink].push_back(MakeTriple([&](int i) { return Evaluate(curves[i], level); }));
    }
    model.Responses[ink].Levels = levels[ink];
    model.Responses[ink].Coverage =
        CoverageCurve(measured.Ramps[ink], levels[ink], singles[ink], exponent);
  }
  // The levels of all inks must be set by now, and the coverage curves too, since FitNodes places
  // swatches by them. It also reads Nodes and Strides, which nothing else here fills.
  LayOutNodes(model);
  FitNodes(model, Power(measured.Paper, exponent), singles, swatches);
  return model;
}

struct TErrors {
  double Mean = 0, Max = 0;
  int Count = 0;
};

TErrors ErrorsOf(const TPrinterModel& model, const TPaperColors& colors,
                 const std::vector<TSwatch>& swatches) {
  TErrors errors;
  for (const TSwatch& swatch : swatches) {
    const double error = DeltaE76(PaperLab(colors, PredictXyz(model, AmountsOf(swatch.Inks))),
                                  PaperLab(colors, swatch.Xyz));
    // Adds each error's share of the mean at once, so an empty list leaves the mean at 0 instead
    // of dividing by zero.
    errors.Mean += error / static_cast<double>(swatches.size());
    errors.Max = std::max(errors.Max, error);
  }
  errors.Count = static_cast<int>(swatches.size());
  return errors;
}

// One ink alone at 128 counts too, though it lies between nodes, because its ramp already shapes
// the coverage curve. Two inks at 255 and 128 do not count.
bool OnCoarseGrid(const TSwatch& swatch) {
  return InksUsed(swatch) <= 1 ||
         std::ranges::all_of(swatch.Inks, [](int amount) { return amount == 0 || amount == 255; });
}

// The model without middle levels, fitted to the swatches on its nodes and the ramps, predicts the
// others; the n that predicts them best suits the cells of the full model too.
TErrors CheckFactor(const TMeasurements& measured, const TPaperColors& colors, double factor) {
  TLevels coarse;
  for (const int ink : measured.Inks) coarse[ink] = {0, 1};
  std::vector<TSwatch> fitted, checked;
  for (const TSwatch& swatch : measured.Swatches) {
    (OnCoarseGrid(swatch) ? fitted : checked).push_back(swatch);
  }
  // With fewer than three swatches to predict, the error is taken on the fitted ones instead, and
  // Count then gives their number.
  if (checked.size() < kFewestChecks) checked = fitted;
  return ErrorsOf(BuildModel(measured, coarse, factor, fitted), colors, checked);
}

// Golden-section search, which takes the error to have a single minimum over the range; with
// several it may settle on a lesser one. The first trials are at about 3.67 and 5.33.
double ChooseFactor(const TMeasurements& measured, const TPaperColors& colors) {
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double low = kLowestFactor, high = kHighestFactor;
  double x1 = high - golden * (high - low), x2 = low + golden * (high - low);
  double e1 = CheckFactor(measured, colors, x1).Mean, e2 = CheckFactor(measured, colors, x2).Mean;
  for (int step = 0; step < kFactorSteps; ++step) {
    if (e1 < e2) {
      // The old x1 lies just where the new x2 belongs, so each step fits only one new model. From
      // 1..8 the interval becomes 1..5.33, with trials at 2.65 and 3.67. x2 must take x1 before x1
      // is overwritten.
      high = x2, x2 = x1, e2 = e1;
      x1 = high - golden * (high - low);
      e1 = CheckFactor(measured, colors, x1).Mean;
    } else {
      low = x1, x1 = x2, e1 = e2;
      x2 = low + golden * (high - low);
      e2 = CheckFactor(measured, colors, x2).Mean;
    }
  }
  return (low + high) / 2;
}

// Counts in full inks: amounts of 255, 255 and 128 add up to 638, or about 2.5.
double MostInk(const std::vector<TSwatch>& swatches) {
  int most = 0;
  for (const TSwatch& swatch : swatches) {
    int total = 0;
    for (const int amount : swatch.Inks) total += amount;
    most = std::max(most, total);
  }
  return most / 255.0;
}

TFittedModel Fit(const TMeasurements& measured, double factor) {
  const TPaperColors colors(measured.Paper);
  TLevels levels;
  for (const int ink : measured.Inks) levels[ink] = LevelsOf(measured.Swatches, ink);
  TFittedModel fitted{BuildModel(measured, levels, factor, measured.Swatches),
                      measured.Paper,
                      MostInk(measured.Swatches),
                      {}};
  const TErrors errors = ErrorsOf(fitted.Model, colors, measured.Swatches);
  // Computed afresh, because the search ends on the middle of its last interval, where it has not
  // measured the error.
  const TErrors check = CheckFactor(measured, colors, factor);
  fitted.Quality = {errors.Mean, errors.Max, errors.Count, check.Mean, check.Count};
  return fitted;
}

}  // namespace

TFittedModel FitPrinterModel(const std::vector<TSwatch>& swatches, const std::vector<int>& inks) {
  const TMeasurements measured = Gather(swatches, inks);
  return Fit(measured, ChooseFactor(measured, TPaperColors(measured.Paper)));
}

// Skips the search but still reports the check error, so different values of n can be compared.
TFittedModel FitPrinterModel(const std::vector<TSwatch>& swatches, const std::vector<int>& inks,
                             double yuleNielsen) {
  return Fit(Gather(swatches, inks), yuleNielsen);
}

}  // namespace pomvex::compiler
