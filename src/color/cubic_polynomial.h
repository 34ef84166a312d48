#pragma once

#include <span>

namespace pomvex {

// The sum of coefficients[16 i + 4 j + k] * u^k * v^j * w^i over i, j and k from 0 to 3.
double EvalCubicPoly(std::span<const double, 64> coefficients, double u, double v, double w);

}  // namespace pomvex
