#include "drawing/sample_sheet.h"

#include <QFont>
#include <algorithm>
#include <cstdint>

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

}  // namespace

std::string TSampleLayout::Arrangement() const {
  return std::to_string(Columns) + " x " + std::to_string(Rows) + " tiles.";
}

QPoint TSampleLayout::TileOrigin(int index) const {
  const int columns = std::max(Columns, 1);
  return {index % columns * Pitch.width(), index / columns * Pitch.height() + kSampleTitleHeight};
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
  layout.Pitch = layout.Tile + QSize(layout.Gap, layout.Gap);
  layout.Count = std::max(request.Count, 0);

  // Wide enough for the sums of a gap and a page that each reach the end of int.
  const int64_t w = layout.Tile.width(), h = layout.Tile.height();
  int64_t x = 0, y = kSampleTitleHeight, right = 0, bottom = 0;
  for (int i = 0; i < layout.Count; ++i) {
    right = std::max(right, x + w);
    bottom = std::max(bottom, y + h);
    if (x + w + layout.Gap + w > layout.Page) {
      x = 0;
      y += layout.Pitch.height();
    } else {
      x += layout.Pitch.width();
    }
  }
  layout.Sheet = {SaturateToInt32(right), SaturateToInt32(bottom)};
  layout.Columns = static_cast<int>((right + layout.Gap) / layout.Pitch.width());
  layout.Rows = static_cast<int>((bottom + layout.Gap) / layout.Pitch.height());
  layout.TotalWidthMm = layout.Sheet.width() * layout.Scale;
  layout.TotalHeightMm = layout.Sheet.height() * layout.Scale;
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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int r = 0; r < layout.Rows; ++r) {
    for (int c = 0; c < layout.Columns && r * layout.Columns + c < layout.Count; ++c) {
      const int left = Round(c * layout.Pitch.width() * k);
      const int top = Round(r * layout.Pitch.height() * k);
      const int right = Round((c * layout.Pitch.width() + layout.Tile.width()) * k);
      const int bottom = Round((r * layout.Pitch.height() + layout.Tile.height()) * k);
      // The frame takes the pixels from left to right - 1, and top to bottom - 1.
      painter.setPen(Qt::black);
      painter.setBrush(Qt::white);
      painter.drawRect(left, top, right - left - 1, bottom - top - 1);
      painter.setPen(Qt::red);
      painter.drawLine(left + 2, top + 2, right - 2, bottom - 2);
      painter.drawLine(right - 3, top + 2, left + 1, bottom - 2);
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
