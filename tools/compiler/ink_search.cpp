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
constexpr double kLimitPrice = 1e4;  // for each unit of ink beyond the limit, squared

constexpr int kBlackSteps = 64;
constexpr int kMostSteps = 60;
constexpr double kDifferenceStep = 1e-5;
constexpr double kSmallestChange = 1e-5;

constexpr int kColourResiduals = 3;

struct TResiduals {
  Eigen::VectorXd Values;
  TJab Printed;
};

double Excess(const TInkSearch& search, const TInkAmounts& amounts) {
  double total = 0;
  for (const int ink : search.Model->Inks) total += amounts[ink];
  return std::max(0.0, total - search.InkLimit);
}

double PriceOf(int ink) { return ink == 0 ? kBlackPrice : kInkPrice; }

double PreferredAmount(const TInkSearch& search, const TJab& target, int ink) {
  return ink == 0 ? Evaluate(search.BlackForLightness, target.J) : 0;
}

// The colour, then each ink's distance from its preferred amount, then the excess over the limit.
TResiduals ResidualsOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts,
                       const TJab& printed) {
  const std::vector<int>& inks = search.Model->Inks;
  TResiduals residuals{Eigen::VectorXd(kColourResiduals + inks.size() + 1), printed};
  residuals.Values.head<kColourResiduals>() << printed.J - target.J, printed.A - target.A,
      printed.B - target.B;
  for (size_t i = 0; i < inks.size(); ++i) {
    const int ink = inks[i];
    residuals.Values[kColourResiduals + i] =
        std::sqrt(PriceOf(ink)) * (amounts[ink] - PreferredAmount(search, target, ink));
  }
  residuals.Values[kColourResiduals + inks.size()] =
      std::sqrt(kLimitPrice) * Excess(search, amounts);
  return residuals;
}

TResiduals ResidualsOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts) {
  return ResidualsOf(search, target, amounts, PrintedJab(search, amounts));
}

// The colour's by differences that step inwards, as the model ends at 0 and 1; the others exactly.
Eigen::MatrixXd JacobianOf(const TInkSearch& search, const TInkAmounts& amounts,
                           const TResiduals& at) {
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
    jacobian(kColourResiduals + i, i) = std::sqrt(PriceOf(ink));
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

}  // namespace

TInkSearch MakeInkSearch(const TPrinterModel& model, const TPaperColors& colors, double inkLimit) {
  TInkSearch search{&model, &colors, inkLimit, {}};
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
  return search;
}

TJab PrintedJab(const TInkSearch& search, const TInkAmounts& amounts) {
  return PaperJab(*search.Colors, PredictXyz(*search.Model, amounts));
}

double CostOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts,
              const TJab& printed) {
  return ResidualsOf(search, target, amounts, printed).Values.squaredNorm();
}

// Levenberg and Marquardt's damping of the steps of Gauss and Newton. Where black replaces the
// other inks, the amounts that print the target lie on a curved valley, which a straight step
// leaves; a second step then puts the colour back with the same derivatives.
TInkSolution SolveInks(const TInkSearch& search, const TJab& target, const TInkAmounts& start) {
  const std::vector<int>& inks = search.Model->Inks;
  TInkAmounts amounts = start;
  TResiduals at = ResidualsOf(search, target, amounts);
  double cost = at.Values.squaredNorm();
  double damping = 1e-3;
  for (int step = 0; step < kMostSteps && damping < 1e10; ++step) {
    const Eigen::MatrixXd jacobian = JacobianOf(search, amounts, at);
    Eigen::VectorXd gradient = jacobian.transpose() * at.Values;
    Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    HoldAtBounds(inks, amounts, gradient, normal);
    Eigen::MatrixXd damped = normal;
    damped.diagonal() *= 1 + damping;
    const auto solver = damped.ldlt();
    TInkAmounts tried = Stepped(search, amounts, -solver.solve(gradient));
    TResiduals triedAt = ResidualsOf(search, target, tried);
    if (triedAt.Values.squaredNorm() >= cost) {
      // The same system, for the colour's part of the residuals where the step ended.
      Eigen::VectorXd colourOnly = Eigen::VectorXd::Zero(at.Values.size());
      colourOnly.head<kColourResiduals>() = triedAt.Values.head<kColourResiduals>();
      Eigen::VectorXd correction = jacobian.transpose() * colourOnly;
      for (Eigen::Index i = 0; i < correction.size(); ++i) {
        if (gradient[i] == 0 && normal(i, i) == 1) correction[i] = 0;
      }
      tried = Stepped(search, tried, -solver.solve(correction));
      triedAt = ResidualsOf(search, target, tried);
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

}  // namespace pomvex::compiler
