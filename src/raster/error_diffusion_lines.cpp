#include "raster/line_kernels.h"

namespace pomvex {

void ErrorDiffuseLines(std::span<const TLineTask> tasks) {
  for (const TLineTask& task : tasks) ErrorDiffuseRow(task);
}

}  // namespace pomvex
