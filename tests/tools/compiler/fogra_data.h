// The offset printing measurements that Debian ships: 1,617 CMYK patches with their XYZ.
#pragma once

#include <string>
#include <vector>

#include "printer_model.h"

namespace pomvex::compiler::test {

inline const std::string kFograPath = "/usr/share/color/icc/FOGRA39L.ti3";

struct TMeasuredPatch {
  std::array<double, 4> Cmyk{};  // percent
  TColorTriple Xyz{};

  TInkAmounts Amounts() const;  // in the order of the swatches: K, C, M, Y
  TSwatch Swatch() const;       // amounts rounded to bytes
};

std::vector<TMeasuredPatch> ReadFogra();

// The single-ink ramps and the combinations at 0, 40 and 100 %, on which a model is fitted.
bool IsTraining(const TMeasuredPatch& patch);

std::vector<TSwatch> TrainingSwatches(const std::vector<TMeasuredPatch>& patches);

// A swatch line as a profile carries it.
std::string SwatchLine(const TSwatch& swatch);

}  // namespace pomvex::compiler::test
