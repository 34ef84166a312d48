// A smooth curve through points that keeps their ups and downs, and adds none.
#pragma once

#include <vector>

namespace pomvex::compiler {

// Piecewise cubic Hermite with the slopes of Fritsch and Carlson.
struct TMonotoneCurve {
  std::vector<double> X, Y, Slopes;
};

// `x` rises strictly; at least one point.
TMonotoneCurve MakeMonotoneCurve(std::vector<double> x, std::vector<double> y);

// Level beyond the ends.
double Evaluate(const TMonotoneCurve& curve, double x);

}  // namespace pomvex::compiler
