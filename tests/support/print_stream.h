// Reads the raster of a print file back with the printer's strict reader, which shares no code
// with the driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/print_stream.h"

namespace pomvex::test {

struct TPrintedRaster {
  int Width = 0;
  int RowCount = 0;
  std::vector<std::vector<uint8_t>> Planes;  // dot codes, row by row

  // The mean dot code of each plane.
  std::vector<double> Coverage() const;
};

// Throws view::TStreamError for a stream that breaks any of the printer's rules.
TPrintedRaster ReadRaster(const std::string& stream, int bitsPerDot = 1);

// Of all that follows the header's comment line.
uint32_t StreamHash(const std::string& stream);

}  // namespace pomvex::test
