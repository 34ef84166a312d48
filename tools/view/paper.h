// A print as it would come out of the printer.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>
#include <string_view>

#include "view/print_stream.h"

namespace pomvex::view {

inline constexpr int kDefaultWidth = 1600;

// What the picture shows: all of the paper averaged down to a width, or a part of it dot for dot.
struct TPaperView {
  int Width = kDefaultWidth;                 // pixels; a narrower print keeps its own width
  std::optional<QRect> Crop = std::nullopt;  // dots; what lies beyond the paper is left out
};

// The paper in dots: as wide as the raster, and as long as the raster or its cuts.
QSize PaperSize(const TPrintJob& job);

// The job's dots as inks on white paper, with its cuts on top in a thin red line. Reads the rows
// of `stream`, which ScanPrintStream has read as `job`, one after another, and keeps only the
// picture. Throws std::runtime_error for a crop beside the paper or a picture too large to make.
QImage DrawPrint(std::string_view stream, const TPrintJob& job, const TPaperView& view);

}  // namespace pomvex::view
