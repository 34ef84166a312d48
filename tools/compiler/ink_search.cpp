#include "ink_search.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace pomvex::compiler {
namespace {

// Of the many amounts that print one colour, those nearest to black alone at the colour's
// lightness are chosen, with no other ink: the table carries as much black as the colour allows,
// and no more cyan, magenta and yellow than its hue needs. The driver's black generation then
// decides how much of that black to print with cyan, magenta and yellow instead; a table without
// black would leave it nothing to decide. A preference that follows the target's lightness
// smoothly keeps neighbouring nodes close. Its prices are small beside a colour difference of
// one: they move the colour by hundredths.
constexpr double kBlackPrice = 1;
constexpr double kInkPrice = 0.1;
constexpr double kDarkExtraPrice = 20;
constexpr double kLimitPrice = 1e4;  // for each unit of ink beyond the limit, squared

constexpr int kBlackSteps = 64;
constexpr int kMostSteps = 60;
constexpr double kDifferenceStep = 1e-5;
constexpr double kSmallestChange = 1e-5;

constexpr int kColourResiduals = 3;

// The greys above the darkest colour lose its tint over this much of J, slowly at first, so that
// the other inks that neutralise the black grow from none as the black leaves them room to show.
constexpr double kTintSpan = 25;
// Other inks that darken full black by more than this join it over this much of J above it.
constexpr double kRichBlackLeast = 0.5;
constexpr double kRichBlackSpan = 12;
// Just above the darkest colour the printer reaches little chroma, and that only with much of the
// other inks under much black; there the chroma asked for shrinks, with the square of the distance
// in J, to none at the darkest colour, so that the inks grow from black alone in proportion to the
// chroma and not in full from the first node beside the greys.
constexpr double kTipSpan = 12;
// Dark colours beyond the gamut lose chroma at their own lightness until they can be printed:
// the nearest printable colour would change from one set of inks to another between neighbours,
// where the gamut's dark end is narrow and its faces meet at sharp angles. The clipping fades out
// above this lightness over the next span, and from this chroma over the next, where colours far
// beyond the gamut take the nearest that it holds.
constexpr double kClipLightness = 37.5;
constexpr double kClipLightnessFade = 12.5;
constexpr double kClipChroma = 64;
constexpr double kClipChromaFade = 36;

double Smooth(double s) {
  s = std::clamp(s, 0.0, 1.0);
  return s * s * (3 - 2 * s);
}

struct TResiduals {
  Eigen::VectorXd Values;
  TJab Printed;
};

double Excess(const TInkSearch& search, const TInkAmounts& amounts) {
  double total = 0;
  for (const int ink : search.Model->Inks) total += amounts[ink];
  return std::max(0.0, total - search.InkLimit);
}

// For each ink, the amount that it is drawn to and the price for each squared unit away from it.
struct TPreference {
  TInkAmounts Amounts{}, Prices{};
};

// Black alone at the target's lightness. Where other inks under black print darker than black
// alone, the inks of the darkest colour come in gradually from some way above black's own
// lightness.
TPreference PreferenceOf(const TInkSearch& search, const TJab& target) {
  TPreference preference;
  preference.Amounts[0] = Evaluate(search.BlackForLightness, target.J);
  const double onset = search.FullBlack.J + kRichBlackSpan;
  if (search.FullBlack.J > search.Darkest.J + kRichBlackLeast) {
    const double share = Smooth((onset - target.J) / (onset - search.Darkest.J));
    for (int ink = 1; ink < kInks; ++ink) {
      preference.Amounts[ink] = share * search.DarkestAmounts[ink];
    }
  }
  // Orange and green reach what the others cannot; in the dark they come in only as much as that
  // takes, or they would trade places with cyan, magenta and yellow from one node to the next.
  const double extraPrice = kInkPrice + kDarkExtraPrice * ClipWeightOf(target);
  for (int ink = 0; ink < kInks; ++ink) {
    preference.Prices[ink] = ink == 0 ? kBlackPrice : ink >= kOrange ? extraPrice : kInkPrice;
  }
  return preference;
}

// The colour, then each ink's distance from its preferred amount, then the excess over the limit.
TResiduals ResidualsOf(const TInkSearch& search, const TPreference& preference, const TJab& target,
                       const TInkAmounts& amounts, const TJab& printed) {
  const std::vector<int>& inks = search.Model->Inks;
  TResiduals residuals{Eigen::VectorXd(kColourResiduals + inks.size() + 1), printed};
  residuals.Values.head<kColourResiduals>() << printed.J - target.J, printed.A - target.A,
      printed.B - target.B;
  for (size_t i = 0; i < inks.size(); ++i) {
    const int ink = inks[i];
    residuals.Values[kColourResiduals + i] =
        std::sqrt(preference.Prices[ink]) * (amounts[ink] - preference.Amounts[ink]);
  }
  residuals.Values[kColourResiduals + inks.size()] =
      std::sqrt(kLimitPrice) * Excess(search, amounts);
  return residuals;
}

TResiduals ResidualsOf(const TInkSearch& search, const TPreference& preference, const TJab& target,
                       const TInkAmounts& amounts) {
  return ResidualsOf(search, preference, target, amounts, PrintedJab(search, amounts));
}

// The colour's by differences that step inwards, as the model ends at 0 and 1; the others exactly.
Eigen::MatrixXd JacobianOf(const TInkSearch& search, const TPreference& preference,
                           const TInkAmounts& amounts, const TResiduals& at) {
  const std::vector<int>& inks = search.Model->Inks;
  const auto count = static_cast<Eigen::Index>(inks.size());
  Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(at.Values.size(), count);
  const bool beyondLimit = Excess(search, amounts) > 0;
  for (Eigen::Index i = 0; i < count; ++i) {
    const int ink = inks[i];
    TInkAmounts moved = amounts;
    const double step = amounts[ink] + kDifferenceStep > 1 ? -kDifferenceStep : kDifferenceStep;
    moved[ink] += step;
    const TJab printed = PrintedJab(search, moved);
    jacobian.col(i).head<kColourResiduals>() << (printed.J - at.Printed.J) / step,
        (printed.A - at.Printed.A) / step, (printed.B - at.Printed.B) / step;
    jacobian(kColourResiduals + i, i) = std::sqrt(preference.Prices[ink]);
    if (beyondLimit) jacobian(kColourResiduals + count, i) = std::sqrt(kLimitPrice);
  }
  return jacobian;
}

TInkAmounts Stepped(const TInkSearch& search, const TInkAmounts& amounts,
                    const Eigen::VectorXd& step) {
  TInkAmounts stepped = amounts;
  for (size_t i = 0; i < search.Model->Inks.size(); ++i) {
    const int ink = search.Model->Inks[i];
    stepped[ink] = std::clamp(amounts[ink] + step[static_cast<Eigen::Index>(i)], 0.0, 1.0);
  }
  return stepped;
}

double LargestChange(const TInkAmounts& a, const TInkAmounts& b) {
  double largest = 0;
  for (int ink = 0; ink < kInks; ++ink) largest = std::max(largest, std::abs(a[ink] - b[ink]));
  return largest;
}

// An ink held at 0 or 1 that the step would take further stays out of it.
void HoldAtBounds(const std::vector<int>& inks, const TInkAmounts& amounts,
                  Eigen::VectorXd& gradient, Eigen::MatrixXd& normal) {
  for (Eigen::Index i = 0; i < gradient.size(); ++i) {
    const double amount = amounts[inks[i]];
    if ((amount <= 0 && gradient[i] > 0) || (amount >= 1 && gradient[i] < 0)) {
      normal.row(i).setZero();
      normal.col(i).setZero();
      normal(i, i) = 1;
      gradient[i] = 0;
    }
  }
}

// The nearest to no lightness with the tint of full black, from the darkest of a coarse grid
// through the inks within the limit: other inks may darken black further, but not at the price of
// a colour of their own.
TInkSolution FindDarkest(const TInkSearch& search, const TJab& fullBlack) {
  constexpr int kLevels = 5;
  TInkSolution darkest;
  darkest.Printed.J = 1e9;
  for (const TInkAmounts& amounts : InkGrid(search, kLevels)) {
    const TJab printed = PrintedJab(search, amounts);
    if (printed.J < darkest.Printed.J) darkest = {amounts, printed, 0};
  }
  return SolveInks(search, {0, fullBlack.A, fullBlack.B}, darkest.Amounts);
}

// Levenberg and Marquardt's damping of the steps of Gauss and Newton. Where black replaces the
// other inks, the amounts that print the target lie on a curved valley, which a straight step
// leaves; a second step then puts the colour back with the same derivatives.
TInkSolution SolveFrom(const TInkSearch& search, const TPreference& preference, const TJab& target,
                       const TInkAmounts& start) {
  const std::vector<int>& inks = search.Model->Inks;
  TInkAmounts amounts = start;
  TResiduals at = ResidualsOf(search, preference, target, amounts);
  double cost = at.Values.squaredNorm();
  double damping = 1e-3;
  for (int step = 0; step < kMostSteps && damping < 1e10; ++step) {
    const Eigen::MatrixXd jacobian = JacobianOf(search, preference, amounts, at);
    Eigen::VectorXd gradient = jacobian.transpose() * at.Values;
    Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    HoldAtBounds(inks, amounts, gradient, normal);
    Eigen::MatrixXd damped = normal;
    damped.diagonal() *= 1 + damping;
    const auto solver = damped.ldlt();
    TInkAmounts tried = Stepped(search, amounts, -solver.solve(gradient));
    TResiduals triedAt = ResidualsOf(search, preference, target, tried);
    if (triedAt.Values.squaredNorm() >= cost) {
      // The same system, for the colour's part of the residuals where the step ended.
      Eigen::VectorXd colourOnly = Eigen::VectorXd::Zero(at.Values.size());
      colourOnly.head<kColourResiduals>() = triedAt.Values.head<kColourResiduals>();
      Eigen::VectorXd correction = jacobian.transpose() * colourOnly;
      for (Eigen::Index i = 0; i < correction.size(); ++i) {
        if (gradient[i] == 0 && normal(i, i) == 1) correction[i] = 0;
      }
      tried = Stepped(search, tried, -solver.solve(correction));
      triedAt = ResidualsOf(search, preference, target, tried);
    }
    const double triedCost = triedAt.Values.squaredNorm();
    if (triedCost >= cost) {
      damping *= 4;
      continue;
    }
    const double change = LargestChange(tried, amounts);
    amounts = tried, at = triedAt, cost = triedCost;
    damping = std::max(damping / 3, 1e-9);
    if (change < kSmallestChange) break;
  }
  return {amounts, at.Printed, cost};
}

}  // namespace

TInkSearch MakeInkSearch(const TPrinterModel& model, const TPaperColors& colors, double inkLimit) {
  TInkSearch search{&model, &colors, inkLimit, {}, {}, {}, {}};
  std::vector<double> lightness, black;
  for (int step = kBlackSteps; step >= 0; --step) {
    TInkAmounts amounts{};
    amounts[0] = step / double(kBlackSteps);
    const double j = PrintedJab(search, amounts).J;
    if (!lightness.empty() && j <= lightness.back()) continue;
    lightness.push_back(j);
    black.push_back(amounts[0]);
  }
  search.BlackForLightness = MakeMonotoneCurve(std::move(lightness), std::move(black));
  TInkAmounts full{};
  full[0] = 1;
  search.FullBlack = PrintedJab(search, full);
  const TInkSolution darkest = FindDarkest(search, search.FullBlack);
  search.Darkest = darkest.Printed;
  search.DarkestAmounts = darkest.Amounts;
  return search;
}

TJab GreyOf(const TInkSearch& search, const TJab& node) {
  const TJab& darkest = search.Darkest;
  const TJab& full = search.FullBlack;
  const double j = std::max(node.J, darkest.J);
  // The tint: of black alone where it reaches, and below it, towards the darkest colour.
  TJab tint = darkest;
  if (j >= full.J) {
    TInkAmounts black{};
    black[0] = Evaluate(search.BlackForLightness, j);
    tint = PrintedJab(search, black);
  } else if (full.J > darkest.J) {
    const double t = (j - darkest.J) / (full.J - darkest.J);
    tint = {j, darkest.A + t * (full.A - darkest.A), darkest.B + t * (full.B - darkest.B)};
  }
  const double share = 1 - Smooth((j - darkest.J) / kTintSpan);
  return {j, share * tint.A, share * tint.B};
}

TJab TargetOf(const TInkSearch& search, const TJab& node) {
  const TJab grey = GreyOf(search, node);
  const double tip = std::min((grey.J - search.Darkest.J) / kTipSpan, 1.0);
  const double farOut = Smooth((std::hypot(node.A, node.B) - kClipChroma) / kClipChromaFade);
  const double chroma = tip * tip + (1 - tip * tip) * farOut;
  return {grey.J, grey.A + chroma * node.A, grey.B + chroma * node.B};
}

double ClipWeightOf(const TJab& node) {
  return (1 - Smooth((node.J - kClipLightness) / kClipLightnessFade)) *
         (1 - Smooth((std::hypot(node.A, node.B) - kClipChroma) / kClipChromaFade));
}

TJab PrintedJab(const TInkSearch& search, const TInkAmounts& amounts) {
  return PaperJab(*search.Colors, PredictXyz(*search.Model, amounts));
}

std::vector<TInkAmounts> InkGrid(const TInkSearch& search, int levels) {
  const std::vector<int>& inks = search.Model->Inks;
  int combinations = 1;
  for (size_t i = 0; i < inks.size(); ++i) combinations *= levels;
  std::vector<TInkAmounts> grid;
  for (int code = 0; code < combinations; ++code) {
    TInkAmounts amounts{};
    double total = 0;
    for (int rest = code; const int ink : inks) {
      amounts[ink] = (rest % levels) / double(levels - 1);
      total += amounts[ink];
      rest /= levels;
    }
    if (total <= search.InkLimit) grid.push_back(amounts);
  }
  return grid;
}

double CostOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts,
              const TJab& printed) {
  return ResidualsOf(search, PreferenceOf(search, target), target, amounts, printed)
      .Values.squaredNorm();
}

TInkSolution SolveInks(const TInkSearch& search, const TJab& target, const TInkAmounts& start) {
  return SolveFrom(search, PreferenceOf(search, target), target, start);
}

}  // namespace pomvex::compiler
