#include "drawing/sample_sheet.h"

#include <QFont>
#include <QPaintDevice>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/bitmap.h"
#include "base/counted_string.h"
#include "base/rounding.h"
#include "base/text.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr TRgb kLabWhite = {.R = 128, .G = 128, .B = 255};

// Arial at 10 points on a 96 dpi screen: an em of 13 pixels, whose ascent is 1854 / 2048 of it.
constexpr int kCaptionEm = 13;
constexpr int kCaptionAscent = 12;
constexpr QPoint kCaptionText = {5, 15};  // the top left of the text

struct TPoint64 {
  int64_t X, Y;
};

// A tile and a gap, which together may not fit in an int.
int64_t PitchWidth(const TSampleLayout& layout) {
  return std::max<int64_t>(int64_t{layout.Tile.width()} + layout.Gap, 1);
}
int64_t PitchHeight(const TSampleLayout& layout) {
  return std::max<int64_t>(int64_t{layout.Tile.height()} + layout.Gap, 1);
}

// Where the painter reaches, in its own coordinates.
QRect VisibleArea(const QPainter& painter) {
  const QRect device(0, 0, painter.device()->width(), painter.device()->height());
  QRect area = painter.transform().inverted().mapRect(device);
  if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
  return area;
}

// A 1-pixel line from `from` that leaves out its last point, as a plain DDA so that a line and its
// mirror image take the same steps. Only the points within `visible` are visited, for a tile far
// larger than the picture.
void DrawLineTo(QPainter& painter, TPoint64 from, TPoint64 to, QRect visible) {
  const int64_t dx = to.X - from.X, dy = to.Y - from.Y;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int64_t start = alongX ? from.X : from.Y, step = (alongX ? dx : dy) < 0 ? -1 : 1;
  const int64_t low = alongX ? visible.left() : visible.top();
  const int64_t high = alongX ? visible.right() : visible.bottom();
  const int64_t first = std::max<int64_t>(0, step > 0 ? low - start : start - high);
  const int64_t last = std::min(steps - 1, step > 0 ? high - start : start - low);
  const double slope = static_cast<double>(alongX ? dy : dx) / static_cast<double>(steps);
  for (int64_t i = first; i <= last; ++i) {
    const int major = static_cast<int>(start + step * i);
    const int minor =
        SaturateToInt32((alongX ? from.Y : from.X) + Round(slope * static_cast<double>(i)));
    painter.drawPoint(alongX ? QPoint(major, minor) : QPoint(minor, major));
  }
}

}  // namespace

std::string TSampleLayout::Arrangement() const {
  return std::to_string(Columns) + " x " + std::to_string(Rows) + " tiles.";
}

QPoint TSampleLayout::TileOrigin(int index) const {
  const int columns = std::max(Columns, 1);
  return {SaturateToInt32(index % columns * PitchWidth(*this)),
          SaturateToInt32(index / columns * PitchHeight(*this) + kSampleTitleHeight)};
}

TSampleLayout LayoutSamples(const TSampleSheetRequest& request) {
  TSampleLayout layout;
  layout.Scale = request.TileMm / kSampleHeaderSize.width();
  if (layout.Scale == 0) layout.Scale = 1;
  layout.Gap = Round(request.GapMm / layout.Scale);
  layout.Page = Round(request.PageWidthMm / layout.Scale);
  layout.HeaderHeight = request.IncludeHeader ? kSampleHeaderSize.height() : 0;
  const QSize preview = request.Preview.expandedTo({0, 0});
  layout.Tile = {std::max(preview.width(), kSampleCaptionSize.width()),
                 preview.height() + kSampleCaptionSize.height() + layout.HeaderHeight};
  layout.Count = std::max(request.Count, 0);

  // Wide enough for a gap and a page that each reach the end of int, and for the sheet that
  // they make: one far too large to print.
  const int64_t w = layout.Tile.width(), h = layout.Tile.height();
  const int64_t pitchWidth = PitchWidth(layout), pitchHeight = PitchHeight(layout);
  layout.Pitch = {SaturateToInt32(pitchWidth), SaturateToInt32(pitchHeight)};
  int64_t x = 0, y = kSampleTitleHeight, right = 0, bottom = 0;
  for (int i = 0; i < layout.Count; ++i) {
    right = std::max(right, x + w);
    bottom = std::max(bottom, y + h);
    if (x + w + layout.Gap + w > layout.Page) {
      x = 0;
      y += pitchHeight;
    } else {
      x += pitchWidth;
    }
  }
  layout.Sheet = {SaturateToInt32(right), SaturateToInt32(bottom)};
  layout.Columns = SaturateToInt32((right + layout.Gap) / pitchWidth);
  layout.Rows = SaturateToInt32((bottom + layout.Gap) / pitchHeight);
  layout.TotalWidthMm = static_cast<double>(right) * layout.Scale;
  layout.TotalHeightMm = static_cast<double>(bottom) * layout.Scale;
  return layout;
}

int SampleSheetDpi(const TSampleLayout& layout, double tileMm) {
  if (tileMm == 0) return 0;
  return Round(layout.Tile.width() / (tileMm / kMillimetresPerInch));
}

void DrawSampleMiniature(QPainter& painter, int boxWidth, const TSampleLayout& layout,
                         double pageWidthMm, double tileMm) {
  if (layout.Sheet.width() == 0 || pageWidthMm == 0 || tileMm == 0) return;
  const double k = boxWidth / (pageWidthMm * layout.Tile.width() / tileMm);
  const double pitchWidth = static_cast<double>(PitchWidth(layout));
  const double pitchHeight = static_cast<double>(PitchHeight(layout));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect visible = VisibleArea(painter), around = visible.adjusted(-1, -1, 1, 1);
  for (int r = 0; r < layout.Rows; ++r) {
    for (int c = 0; c < layout.Columns && int64_t{r} * layout.Columns + c < layout.Count; ++c) {
      const int left = Round(c * pitchWidth * k);
      const int top = Round(r * pitchHeight * k);
      const int right = Round((c * pitchWidth + layout.Tile.width()) * k);
      const int bottom = Round((r * pitchHeight + layout.Tile.height()) * k);
      // The frame takes the pixels from left to right - 1, and top to bottom - 1. Beyond the
      // picture it is cut a pixel outside, where its cut edges do not show.
      const QRect frame = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & around;
      if (!frame.intersects(visible)) continue;
      painter.setPen(Qt::black);
      painter.setBrush(Qt::white);
      painter.drawRect(frame.adjusted(0, 0, -1, -1));
      // The cross leaves out its end points, right - 2 and left + 1.
      painter.setPen(Qt::red);
      const int64_t x0 = left, y0 = top, x1 = right, y1 = bottom;
      DrawLineTo(painter, {x0 + 2, y0 + 2}, {x1 - 2, y1 - 2}, visible);
      DrawLineTo(painter, {x1 - 3, y0 + 2}, {x0 + 1, y1 - 2}, visible);
    }
  }
  painter.restore();
}

QImage RenderCaption(const TColorEngine& engine, const std::string& text) {
  QImage strip = NewCanvas(kSampleCaptionSize, Qt::white);
  QPainter painter(&strip);
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial"});
  font.setPixelSize(kCaptionEm);
  // Smoothed edges would print as a grey fringe.
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(kCaptionText + QPoint(0, kCaptionAscent), DisplayText(text));
  painter.end();
  return BitmapToLab(engine.Spaces, strip);
}

void PlaceOnSheet(QImage& sheet, const QImage& picture, QPoint at) {
  const QRect area = sheet.rect() & picture.rect().translated(at);
  if (area.isEmpty()) return;
  const QImage pixels = WithBgrBytes(picture);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      SetColorAt(sheet, x, y, ColorAt(pixels, x - at.x(), y - at.y()));
    }
  }
}

QImage BuildSampleSheet(TColorEngine& engine, const TSampleLayout& layout,
                        const TSampleSheetContent& content, const TSampleProgress& progress) {
  QImage sheet =
      MakeBitmap(layout.Sheet.width(), layout.Sheet.height(), [](int, int) { return kLabWhite; });
  PlaceOnSheet(sheet, RenderCaption(engine, content.Title), {0, -10});
  const int count = std::min<int>(layout.Count, static_cast<int>(content.Samples.size()));
  for (int i = 0; i < count; ++i) {
    if (progress && !progress(i, count)) return {};
    QPoint at = layout.TileOrigin(i);
    if (layout.HeaderHeight > 0) {
      PlaceOnSheet(sheet, content.Header, at);
      at.ry() += layout.HeaderHeight;
    }
    const TGamutMapping& sample = content.Samples[i];
    const QImage preview = RenderPreviewLab(engine, sample);
    PlaceOnSheet(sheet, preview, at + QPoint((layout.Tile.width() - preview.width()) / 2, 0));
    PlaceOnSheet(sheet, RenderCaption(engine, TextOf(sample.Desc)),
                 at + QPoint(0, preview.height()));
  }
  return sheet;
}

}  // namespace pomvex
