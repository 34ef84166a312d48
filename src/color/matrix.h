#pragma once

#include <array>

namespace pomvex {

// Three components that are treated alike: XYZ (white has Y = 1), linear RGB, cone responses.
using TColorTriple = std::array<double, 3>;

// Rows by columns.
using TMatrix3 = std::array<TColorTriple, 3>;

// The triple of componentOf(0), componentOf(1) and componentOf(2).
template <class TComponentOf>
constexpr TColorTriple MakeTriple(TComponentOf componentOf) {
  return {componentOf(0), componentOf(1), componentOf(2)};
}

constexpr TColorTriple MulMatrix3(const TMatrix3& m, const TColorTriple& v) {
  return MakeTriple([&](int i) { return m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]; });
}

// A singular matrix gives all zeros.
TMatrix3 InvertMatrix3(const TMatrix3& m);

}  // namespace pomvex
