#include "ink_table.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "color/ink_lut.h"

namespace pomvex::compiler {
namespace {

// Nodes 16 apart first, from the best of several starts each; every finer node then starts from
// its coarser neighbours, which keeps neighbours on the same branch of a colour's many inks.
constexpr int kCoarsestStep = 16;
constexpr int kStartsPerNode = 4;
constexpr int kSampleLevels = 4;

// A node with this much black or more takes black alone when the other inks under it bring its
// colour no nearer than this.
constexpr double kFullBlack = 0.998;
constexpr double kHidden = 0.1;

// A colour within this of the target counts as printed; the clipping halves its interval so often.
constexpr double kPrintable = 0.2;
constexpr int kClipWalk = 8;
constexpr int kClipHalvings = 4;

struct TNode {
  int I, J, K;
};

struct TSample {
  TInkAmounts Amounts;
  TJab Printed;
};

// A grid over the inks, within the ink limit.
std::vector<TSample> InkSamples(const TInkSearch& search) {
  std::vector<TSample> samples;
  for (const TInkAmounts& amounts : InkGrid(search, kSampleLevels)) {
    samples.push_back({amounts, PrintedJab(search, amounts)});
  }
  return samples;
}

TInkSolution SolveFromSamples(const TInkSearch& search, const std::vector<TSample>& samples,
                              const TJab& target) {
  std::vector<std::pair<double, size_t>> ranked;
  for (size_t i = 0; i < samples.size(); ++i) {
    ranked.emplace_back(CostOf(search, target, samples[i].Amounts, samples[i].Printed), i);
  }
  const size_t starts = std::min<size_t>(kStartsPerNode, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + starts, ranked.end());
  TInkSolution best;
  for (size_t i = 0; i < starts; ++i) {
    const TInkSolution solution = SolveInks(search, target, samples[ranked[i].second].Amounts);
    if (i == 0 || solution.Cost < best.Cost) best = solution;
  }
  return best;
}

// The mean of the coarser nodes around a node, which is where the trilinear interpolation of the
// coarser table puts it.
TInkAmounts CoarseStart(const std::vector<TInkSolution>& table, const TNode& node, int step) {
  TInkAmounts sum{};
  int count = 0;
  const auto around = [&](int c) {
    return c % (2 * step) == 0 ? std::pair{c, c} : std::pair{c - step, c + step};
  };
  const auto [i0, i1] = around(node.I);
  const auto [j0, j1] = around(node.J);
  const auto [k0, k1] = around(node.K);
  for (const int i : {i0, i1}) {
    for (const int j : {j0, j1}) {
      for (const int k : {k0, k1}) {
        const TInkAmounts& amounts = table[LutNodeNumber(i, j, k)].Amounts;
        for (int ink = 0; ink < kInks; ++ink) sum[ink] += amounts[ink];
        ++count;
      }
    }
  }
  for (double& amount : sum) amount /= count;
  return sum;
}

std::vector<TNode> NodesOfStep(int step) {
  std::vector<TNode> nodes;
  for (int i = 0; i < kLutSide; i += step) {
    for (int j = 0; j < kLutSide; j += step) {
      for (int k = 0; k < kLutSide; k += step) {
        const bool coarser = step < kCoarsestStep && i % (2 * step) == 0 && j % (2 * step) == 0 &&
                             k % (2 * step) == 0;
        if (!coarser) nodes.push_back({i, j, k});
      }
    }
  }
  return nodes;
}

std::vector<TNode> AllNodes() {
  std::vector<TNode> nodes;
  for (int i = 0; i < kLutSide; ++i) {
    for (int j = 0; j < kLutSide; ++j) {
      for (int k = 0; k < kLutSide; ++k) nodes.push_back({i, j, k});
    }
  }
  return nodes;
}

template <class TSolve>
void SolveInParallel(const std::vector<TNode>& nodes, TSolve solve) {
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t n = next++; n < nodes.size(); n = next++) solve(nodes[n]);
  };
  std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& thread : threads) thread = std::jthread(work);
}

double SquaredMiss(const TInkSolution& solution, const TJab& target) {
  return std::pow(solution.Printed.J - target.J, 2) + std::pow(solution.Printed.A - target.A, 2) +
         std::pow(solution.Printed.B - target.B, 2);
}

// Black alone in full, where the other inks under it hardly change the colour.
void TakeFullBlack(const TInkSearch& search, const TJab& target, TInkSolution& solution) {
  if (solution.Amounts[0] < kFullBlack) return;
  TInkSolution black;
  black.Amounts[0] = 1;
  black.Printed = PrintedJab(search, black.Amounts);
  if (std::sqrt(SquaredMiss(black, target)) > std::sqrt(SquaredMiss(solution, target)) + kHidden) {
    return;
  }
  black.Cost = CostOf(search, target, black.Amounts, black.Printed);
  solution = black;
}

// Under black in full the other inks hardly show: where they bring the colour no nearer, black
// alone prints the node.
void CleanUnderFullBlack(const TInkSearch& search, const std::vector<TJab>& targets,
                         std::vector<TInkSolution>& table) {
  std::vector<TNode> nodes = AllNodes();
  std::erase_if(nodes, [&](const TNode& node) {
    return !(table[LutNodeNumber(node.I, node.J, node.K)].Amounts[0] >= kFullBlack);
  });
  SolveInParallel(nodes, [&](const TNode& node) {
    const int n = LutNodeNumber(node.I, node.J, node.K);
    TakeFullBlack(search, targets[n], table[n]);
  });
}

// Brings a dark colour beyond the gamut in towards its grey, at its own lightness, to where it can
// just be printed. The search walks out from the grey's inks, each step from the last, so that
// neighbours take the same branch of the many inks that print a colour: the nearest printable
// colour may lie on another, which the neighbours do not reach. Where the clipping fades out, the
// target lies between the printable colour and the asked one.
void Clip(const TInkSearch& search, const TInkSearch* fourInks, const TJab& node,
          const TInkSolution& grey, TJab& target, TInkSolution& solution) {
  const double weight = ClipWeightOf(node);
  if (weight == 0) return;
  const TJab from = GreyOf(search, node);
  const TJab asked = target;
  const auto along = [&](double t) {
    return TJab{from.J + t * (asked.J - from.J), from.A + t * (asked.A - from.A),
                from.B + t * (asked.B - from.B)};
  };
  const TInkSearch* inks = fourInks ? fourInks : &search;
  const auto attemptWith = [&](const TInkSearch& with, double t, const TInkSolution& start,
                               TInkSolution& result) {
    const TJab tried = along(t);
    result = SolveInks(with, tried, start.Amounts);
    if (std::sqrt(SquaredMiss(result, tried)) <= kPrintable) return true;
    // The search may stop short in a narrow valley; once more from where it stopped.
    result = SolveInks(with, tried, result.Amounts);
    return std::sqrt(SquaredMiss(result, tried)) <= kPrintable;
  };
  // Orange and green join only beyond what the other four inks print, from none.
  const auto attempt = [&](double t, const TInkSolution& start, TInkSolution& result) {
    if (attemptWith(*inks, t, start, result)) return true;
    if (inks == &search) return false;
    inks = &search;
    return attemptWith(search, t, start, result);
  };
  double inside = 0, outside = 1;
  TInkSolution printable = grey, tried;
  if (fourInks) printable.Amounts[kOrange] = printable.Amounts[kGreen] = 0;
  for (int step = 1; step <= kClipWalk; ++step) {
    const double t = step / double(kClipWalk);
    if (!attempt(t, printable, tried)) {
      outside = t;
      break;
    }
    inside = t, printable = tried;
  }
  if (inside < 1) {
    for (int step = 0; step < kClipHalvings; ++step) {
      const double t = (inside + outside) / 2;
      if (attempt(t, printable, tried)) {
        inside = t, printable = tried;
      } else {
        outside = t;
      }
    }
  }
  const double t = inside + (1 - weight) * (1 - inside);
  target = along(t);
  solution = t == inside ? printable : SolveInks(*inks, target, printable.Amounts);
}

}  // namespace

TJab NodeJab(int i, int j, int k) {
  return LutCoordToJab({(i - 32) / 32.0, (j - 32) / 32.0, (k - 32) / 32.0});
}

std::vector<TInkSolution> SolveInkTable(const TInkSearch& search, const TProgress& progress) {
  std::vector<TInkSolution> table(kLutNodeCount);
  std::vector<TJab> targets(kLutNodeCount);
  const std::vector<TSample> samples = InkSamples(search);
  int done = 0;
  for (int step = kCoarsestStep; step >= 1; step /= 2) {
    const std::vector<TNode> nodes = NodesOfStep(step);
    SolveInParallel(nodes, [&](const TNode& node) {
      const int n = LutNodeNumber(node.I, node.J, node.K);
      targets[n] = TargetOf(search, NodeJab(node.I, node.J, node.K));
      table[n] = step == kCoarsestStep
                     ? SolveFromSamples(search, samples, targets[n])
                     : SolveInks(search, targets[n], CoarseStart(table, node, step));
    });
    done += static_cast<int>(nodes.size());
    progress(done / double(kLutNodeCount));
  }
  // Each node from the greys' inks before any clipping, so that the result does not depend on
  // the order of the nodes.
  const std::vector<TInkSolution> nearest = table;
  TPrinterModel fourModel = *search.Model;
  std::erase_if(fourModel.Inks, [](int ink) { return ink == kOrange || ink == kGreen; });
  TInkSearch fourInks = search;
  fourInks.Model = &fourModel;
  const bool extraInks = fourModel.Inks.size() < search.Model->Inks.size();
  SolveInParallel(AllNodes(), [&](const TNode& node) {
    const int n = LutNodeNumber(node.I, node.J, node.K);
    Clip(search, extraInks ? &fourInks : nullptr, NodeJab(node.I, node.J, node.K),
         nearest[LutNodeNumber(32, 32, node.K)], targets[n], table[n]);
  });
  CleanUnderFullBlack(search, targets, table);
  return table;
}

}  // namespace pomvex::compiler
