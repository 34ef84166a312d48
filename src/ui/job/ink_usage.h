// How much of each ink a job has used, as far as its preview shows.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>
#include <span>

#include "color/inks.h"
#include "driver/status_preview.h"

namespace pomvex {

// The sum of the amounts that `values` stand for.
int64_t InkIn(std::span<const uint8_t> values);

struct TInkUsage {
  std::array<int64_t, kInkCount> Sums{};
  int64_t Covered = 1;  // pixels

  int64_t Total() const;

  // Percentages: of all the ink or, with the paper, of a solid; and of a solid.
  int Share(int channel, bool includePaper) const;
  int Coverage(int channel) const;
};

TInkUsage MeasureInkUsage(const TStatusPreview& preview);

QColor InkColor(int channel);

// Each ink's share over the length of the page: empty at first, then longer by one step a call.
QImage NewInkGraph(QSize size, QColor lines);
void ExtendInkGraph(QImage& graph, const TStatusPreview& preview, const TInkUsage& before,
                    const TInkUsage& now);

}  // namespace pomvex
