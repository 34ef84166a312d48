/*
 * Adds up ink from the preview planes, where 255 means no ink and 0 full ink, and draws the sums
 * as a graph. MeasureInkUsage makes a TInkUsage, which turns its sums into percentages;
 * ExtendInkGraph joins an earlier measurement to a later one.
 */
#include "ui/job/ink_usage.h"

#include <numeric>

#include "drawing/canvas.h"
#include "ui/job/job_figures.h"

namespace pomvex {

int64_t InkIn(std::span<const uint8_t> values) {
  // Each byte counts as 255 less its value: 255, 0 and 155 give 765 - 410 = 355. The int64_t start
  // value makes the sum 64 bits wide.
  return 255 * std::ssize(values) - std::reduce(values.begin(), values.end(), int64_t{0});
}

// The extra 1 keeps the divisor above zero while no ink has been used.
int64_t TInkUsage::Total() const { return 1 + std::reduce(Sums.begin(), Sums.end()); }

int TInkUsage::Share(int channel, bool includePaper) const {
  return PercentOf(Sums[channel], includePaper ? Covered * 255 : Total());
}

int TInkUsage::Coverage(int channel) const { return PercentOf(Sums[channel], Covered * 255 + 1); }

TInkUsage MeasureInkUsage(const TStatusPreview& preview) {
  TInkUsage usage;
  if (preview.LastRow < 0) return usage;
  const int rowsAbove = preview.Width * preview.LastRow;
  for (size_t channel = 0; channel < preview.Planes.size(); ++channel) {
    // An ink without a plane keeps its sum of 0.
    usage.Sums[channel] = InkIn(std::span(preview.Planes[channel]).first(rowsAbove + 1));
  }
  usage.Covered = std::max(rowsAbove, 1);
  return usage;
}

QColor InkColor(int channel) {
  constexpr std::array<QRgb, kInkCount> kColors = {0x000000, 0x0080FF, 0xFF00FF, 0xFFFF00,
                                                   0xFF8000, 0x80FF00, 0xFF0000, 0x0000FF};
  return kColors[channel];
}

QImage NewInkGraph(QSize size, QColor lines) {
  QImage graph = NewCanvas(size, Qt::white);
  QPainter painter(&graph);
  for (int i = 1; i <= 9; ++i) painter.fillRect(0, i * size.height() / 10, size.width(), 1, lines);
  return graph;
}

void ExtendInkGraph(QImage& graph, const TStatusPreview& preview, const TInkUsage& before,
                    const TInkUsage& now) {
  if (preview.LastRow < 0) return;
  // The older sums are scaled by the present total too, and capped at it so that they stay inside
  // the graph. At a height of 112, a sum of 0 lands on row 111 and the whole total on row 1.
  const auto point = [&](int64_t covered, int64_t sum) {
    const int64_t x = graph.width() * covered / (preview.Width * preview.Height);
    const int64_t y =
        graph.height() - 1 - (graph.height() - 2) * std::min(sum, now.Total()) / now.Total();
    return QPoint(static_cast<int>(x), static_cast<int>(y));
  };
  QPainter painter(&graph);
  for (int channel = 0; channel < kInkCount; ++channel) {
    painter.setPen(InkColor(channel));
    painter.drawLine(point(now.Covered - preview.Width, before.Sums[channel]),
                     point(now.Covered, now.Sums[channel]));
  }
}

}  // namespace pomvex
