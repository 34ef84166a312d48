// The sample print wizard's own pictures: the strip beside its pages, the header that a sheet has
// until the user chooses one, and the page and printer pictures of its last two pages.
#pragma once

#include <QImage>
#include <QWidget>

#include "drawing/sample_sheet.h"

namespace pomvex {

// 240 x 120, 24 bits a pixel.
QImage BuiltInHeader();

// Drawn on the window's button colour, so that it is sharp at any scaling.
class TWizardPicture : public QWidget {
 public:
  enum TKind { Strip, Paper, Roll, Printer };
  static constexpr QSize kMiniatureSize = {75, 108};

  explicit TWizardPicture(QWidget* parent = nullptr);

  void SetKind(TKind kind);
  TKind Kind() const { return Shown; }
  // What the paper and the roll show of the sheet in small.
  void SetSheet(const TSampleLayout& layout, double pageWidthMm, double tileMm);
  // Where the sheet in small lies, for the paper and the roll.
  QRect MiniatureArea() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TKind Shown = Strip;
  TSampleLayout Layout;
  double PageWidthMm = 0;
  double TileMm = 0;
};

}  // namespace pomvex
