/*
 * Adapts the strict stream reader for tests, reducing a print file to its planes, their mean dot
 * codes or a hash.
 */
#include "support/print_stream.h"

#include <numeric>

#include "base/bytes.h"

namespace pomvex::test {

std::vector<double> TPrintedRaster::Coverage() const {
  std::vector<double> means;
  for (const auto& plane : Planes) {
    // Codes 0, 1, 1, 2 on a plane of 2 by 2 give 1.0.
    means.push_back(std::accumulate(plane.begin(), plane.end(), 0.0) / Width / RowCount);
  }
  return means;
}

TPrintedRaster ReadRaster(const std::string& stream, int bitsPerDot) {
  view::TPrintStream printed = view::ReadPrintStream(stream, {.BitsPerDot = bitsPerDot});
  return {printed.Width, static_cast<int>(printed.RowCount), std::move(printed.Planes)};
}

uint32_t StreamHash(const std::string& stream) {
  // Without that marker find answers npos, and substr throws.
  return HashBytes(stream.substr(stream.find("@PJL SET")), 0);
}

}  // namespace pomvex::test
