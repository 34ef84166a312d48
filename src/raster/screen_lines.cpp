#include "raster/line_kernels.h"

namespace pomvex {

void ScreenDitherLines(std::span<const TLineTask> tasks) {
  for (const TLineTask& task : tasks) ScreenDitherRow(task);
}

}  // namespace pomvex
