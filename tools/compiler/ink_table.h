// The inks of every node of the ink table, solved from coarse to fine on all cores.
#pragma once

#include <functional>
#include <vector>

#include "ink_search.h"

namespace pomvex::compiler {

// Told the share of the nodes done, 0..1.
using TProgress = std::function<void(double done)>;

// By node number, as the ".LUT" file holds them. The same search gives the same table, whatever the
// number of threads.
std::vector<TInkSolution> SolveInkTable(const TInkSearch& search, const TProgress& progress);

// The JAB that a node stands for.
TJab NodeJab(int i, int j, int k);

}  // namespace pomvex::compiler
