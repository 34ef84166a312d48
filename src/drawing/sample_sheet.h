// The sample sheet: one thumbnail of the preview for each of several gamut mappings, in rows as
// wide as the page, each above its mapping's name and below an optional header picture.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

inline constexpr QSize kSampleHeaderSize = {240, 120};
inline constexpr QSize kSampleCaptionSize = {240, 40};
inline constexpr int kSampleTitleHeight = 40;  // above the first row

// Lengths in millimetres.
struct TSampleSheetRequest {
  double TileMm = 25.4;
  double GapMm = 12.7;
  double PageWidthMm = 200;
  QSize Preview;  // empty without a preview
  bool IncludeHeader = false;
  int Count = 0;
};

// In pixels of the sheet, unless named otherwise.
struct TSampleLayout {
  // The layout's millimetres per pixel: the tile size over 240, however wide the tile is, so that
  // a preview wider than 240 makes the sheet print at a coarser scale than it is laid out at.
  double Scale = 1;
  int Gap = 0;
  int Page = 0;
  QSize Tile;
  QSize Pitch;
  QSize Sheet;
  int Columns = 0;
  int Rows = 0;
  int Count = 0;
  int HeaderHeight = 0;  // 120 with the header, else 0
  double TotalWidthMm = 0;
  double TotalHeightMm = 0;

  // "<columns> x <rows> tiles."
  std::string Arrangement() const;
  // The top left of tile i, counted row by row.
  QPoint TileOrigin(int index) const;
};

TSampleLayout LayoutSamples(const TSampleSheetRequest& request);

// What makes each tile the size asked for; 0 for a tile size of 0.
int SampleSheetDpi(const TSampleLayout& layout, double tileMm);

// The sheet in small on a `box` wide picture: the tiles white in black frames, crossed in red. The
// title strip above the first row is left out. Nothing for an empty sheet.
void DrawSampleMiniature(QPainter& painter, int boxWidth, const TSampleLayout& layout,
                         double pageWidthMm, double tileMm);

// A 240 x 40 strip, Lab-coded: the text in black on white, cut off at the strip's end.
QImage RenderCaption(const TColorEngine& engine, const std::string& text);

// Copies the picture's pixels onto the sheet with its top left at `at`, cut to the sheet, which is
// 24 bits a pixel.
void PlaceOnSheet(QImage& sheet, const QImage& picture, QPoint at);

struct TSampleSheetContent {
  std::vector<TGamutMapping> Samples;
  QImage Header;  // Lab-coded; only with IncludeHeader
  std::string Title;
};

// Called before each tile is drawn, with its index and the count; false stops the drawing.
using TSampleProgress = std::function<bool(int index, int count)>;

// The Lab-coded sheet, or a null one when it was stopped. Each sample's mapping is made current in
// turn to render its preview, so the last one stays current. Throws std::bad_alloc when the sheet
// is too large.
QImage BuildSampleSheet(TColorEngine& engine, const TSampleLayout& layout,
                        const TSampleSheetContent& content, const TSampleProgress& progress = {});

}  // namespace pomvex
