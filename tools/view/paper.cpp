/*
 * Draws a job in two steps: the rows of the stream go through one of two painters, which averages
 * them down or copies a crop, and the cuts are then drawn over the finished picture, where no row
 * can cover them. Draw treats both painters alike through AddRow and Finish. Positions are counted
 * in dots from the paper's top left corner until a place function turns them into pixels. Rows
 * must come in rising order, because the averaging painter writes out a line and forgets it once
 * they have passed it.
 */
#include "view/paper.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>

#include "view/dot_colours.h"

namespace pomvex::view {
namespace {

constexpr double kPlotterUnitsPerInch = 1016;
constexpr int kCutOnlyDpi = 720;  // the printer's own resolution
const QColor kCutColour(230, 0, 0);

int DpiAcross(const TPrintJob& job) { return job.HasRaster ? job.Raster.Resolution : kCutOnlyDpi; }
int DpiAlong(const TPrintJob& job) { return job.HasRaster ? job.ResolutionY : kCutOnlyDpi; }

// In dots from the paper's top left corner.
QPointF DotsOf(const TPrintJob& job, TPlotterPoint point) {
  // Each direction has its own resolution: 1016 units are one inch, so 720 dots at 720 dots an
  // inch and 1440 at 1440.
  return {point.Across * DpiAcross(job) / kPlotterUnitsPerInch,
          point.Along * DpiAlong(job) / kPlotterUnitsPerInch};
}

int Limited(double size) {
  // The clamp comes before the cast, since a double beyond int's range has no defined conversion;
  // the lower limit keeps a job without size at one dot.
  return static_cast<int>(std::clamp<double>(std::ceil(size), 1, std::numeric_limits<int>::max()));
}

QImage WhitePicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull()) {
    throw std::runtime_error("A picture of " + std::to_string(size.width()) + " x " +
                             std::to_string(size.height()) + " pixels is too large.");
  }
  picture.fill(Qt::white);
  return picture;
}

// Area-weighted: each dot adds its colour to the pixels that it overlaps, by the area that it
// covers of each. Rows of the picture are written as soon as no more dots reach them.
class TAveragedPaper {
 public:
  // The picture must not be wider than the paper, so that a dot touches two pixels at most. With 5
  // dots on 2 pixels DotShare is 0.4; dot 2 starts at 0.8 in pixel 0, its FirstShares is 0.2, and
  // the other 0.2 goes to pixel 1.
  TAveragedPaper(QSize paper, QSize picture, const TDotColours& colours)
      : Picture(WhitePicture(picture)), Colours(colours), PaperRows(paper.height()) {
    const int64_t dots = paper.width();
    const int64_t pixels = picture.width();
    Bins.resize(dots);
    FirstShares.resize(dots);
    for (int64_t x = 0; x < dots; ++x) {
      Bins[x] = static_cast<int32_t>(x * pixels / dots);
      const int64_t first = std::min(pixels, (Bins[x] + 1) * dots - x * pixels);
      FirstShares[x] = static_cast<float>(static_cast<double>(first) / static_cast<double>(dots));
    }
    DotShare = static_cast<float>(static_cast<double>(pixels) / static_cast<double>(dots));
    // The last dot adds a share to the pixel after its own too, which lands in the spare one.
    RowSum.resize(size_t{3} * (pixels + 1));
  }

  void AddRow(int64_t row, std::span<const std::vector<uint8_t>> planes) {
    SumRow(planes);
    const double top = Along(row), bottom = Along(row + 1);
    // With 5 rows on 2 lines, row 2 runs from 0.8 to 1.2 and gives 0.2 to each line; a row taller
    // than a line spreads over several.
    for (int line = static_cast<int>(top); line < bottom && line < Picture.height(); ++line) {
      const double share = std::min(bottom, line + 1.0) - std::max(top, static_cast<double>(line));
      TPendingLine& pending = PendingLine(line);
      for (size_t i = 0; i < pending.Sum.size(); ++i) pending.Sum[i] += RowSum[i] * share;
      pending.Weight += share;
    }
    // The next row starts at bottom, so the lines above it are complete.
    Flush(static_cast<int64_t>(bottom));
  }

  // Also writes lines that no row reached, as when cuts make the paper longer than the raster. The
  // picture is moved out, so the object is spent afterwards.
  QImage Finish() {
    Flush(Picture.height());
    return std::move(Picture);
  }

 private:
  struct TPendingLine {
    std::vector<double> Sum;
    double Weight = 0;
  };

  // Worked out afresh from the row's number, so that the end of one row and the start of the next
  // are the same value.
  double Along(int64_t row) const {
    return static_cast<double>(row) * Picture.height() / static_cast<double>(PaperRows);
  }

  void SumRow(std::span<const std::vector<uint8_t>> planes) {
    std::ranges::fill(RowSum, 0.0F);
    Colours.Keys(planes, Keys);
    for (size_t x = 0; x < Keys.size(); ++x) {
      // Shares are summed as reflectance; Flush encodes the finished sum as sRGB.
      const TReflectance& colour = Colours[Keys[x]];
      float* first = &RowSum[size_t{3} * Bins[x]];
      const float firstShare = FirstShares[x], nextShare = DotShare - firstShare;
      for (int c = 0; c < 3; ++c) {
        first[c] += colour[c] * firstShare;
        first[c + 3] += colour[c] * nextShare;
      }
    }
  }

  TPendingLine& PendingLine(int line) {
    while (FirstPending + std::ssize(Lines) <= line) {
      Lines.push_back({std::vector<double>(size_t{3} * Picture.width()), 0});
    }
    return Lines[line - FirstPending];
  }

  // Paper that no dot row covers is white.
  void Flush(int64_t end) {
    for (; FirstPending < end && FirstPending < Picture.height(); ++FirstPending) {
      TPendingLine line = Lines.empty()
                              ? TPendingLine{std::vector<double>(size_t{3} * Picture.width()), 0}
                              : std::move(Lines.front());
      if (!Lines.empty()) Lines.pop_front();
      auto* pixels = reinterpret_cast<QRgb*>(Picture.scanLine(static_cast<int>(FirstPending)));
      // A line covered to 0.25 gets 0.75 of white; the maximum keeps rounding in Weight from
      // taking light away.
      const double white = std::max(0.0, 1 - line.Weight);
      for (int x = 0; x < Picture.width(); ++x) {
        const auto channel = [&](int c) {
          return EncodeSrgb(static_cast<float>(line.Sum[size_t{3} * x + c] + white));
        };
        pixels[x] = qRgb(channel(0), channel(1), channel(2));
      }
    }
  }

  QImage Picture;
  const TDotColours& Colours;
  int64_t PaperRows;
  std::vector<int32_t> Bins;       // the first pixel of each dot
  std::vector<float> FirstShares;  // of the first pixel's width that a dot covers
  float DotShare = 0;              // of a pixel's width that a dot covers
  std::vector<float> RowSum;       // of the row's dots in each pixel, one more to spare
  std::vector<uint16_t> Keys;
  std::deque<TPendingLine> Lines;
  int64_t FirstPending = 0;
};

class TCroppedPaper {
 public:
  // The crop must lie on the paper, as AddRow indexes the planes by it unchecked.
  TCroppedPaper(QRect crop, const TDotColours& colours)
      : Picture(WhitePicture(crop.size())), Crop(crop), Colours(colours) {}

  void AddRow(int64_t row, std::span<const std::vector<uint8_t>> planes) {
    if (row < Crop.top() || row > Crop.bottom()) return;
    auto* pixels = reinterpret_cast<QRgb*>(Picture.scanLine(static_cast<int>(row - Crop.top())));
    for (int x = 0; x < Crop.width(); ++x) {
      uint32_t key = 0;
      for (size_t plane = 0; plane < planes.size(); ++plane) {
        // Plane 0 takes the lowest bits: codes 1, 0 and 3 at two bits a dot make 1 + 3 * 16 = 49.
        key |= uint32_t{planes[plane][Crop.left() + x]} << (plane * Colours.BitsPerDot());
      }
      pixels[x] = Colours.Pixel(key);
    }
  }

  QImage Finish() { return std::move(Picture); }

 private:
  QImage Picture;
  QRect Crop;
  const TDotColours& Colours;
};

// Points on the paper's far edges belong to its last dot and row, so that a cut along the edge of
// the paper shows.
QPointF OnPaper(QPointF dots, QSize paper) {
  // On paper 1000 dots wide, 1000 becomes 999.5 and falls in dot 999; a point further out stays
  // outside.
  const auto inside = [](double at, int size) { return at == size ? size - 0.5 : at; };
  return {inside(dots.x(), paper.width()), inside(dots.y(), paper.height())};
}

// Points far off the picture are kept within reach of the painter's integers.
QPoint PixelOf(QPointF at) {
  static constexpr double kFarOff = 1 << 24;
  const auto pixel = [](double x) {
    // A plain cast without floor would pull -0.5 into pixel 0.
    return static_cast<int>(std::clamp(std::floor(x), -kFarOff, kFarOff));
  };
  return {pixel(at.x()), pixel(at.y())};
}

// Without antialiasing, through the pixels that its points fall in, so that a cut is one sharp
// line of full colour wherever it lies.
void DrawCuts(QImage& picture, const TPrintJob& job, QSize paper,
              const std::function<QPointF(QPointF)>& place) {
  QPainter painter(&picture);
  painter.setPen(QPen(kCutColour, 0));
  for (const TCutPath& cut : job.Cuts) {
    QPolygon line;
    for (const TPlotterPoint point : cut.Points) {
      line << PixelOf(place(OnPaper(DotsOf(job, point), paper)));
    }
    painter.drawPolyline(line);
    painter.drawPoints(line);  // a line may leave out its end
  }
}

template <class TPaper>
QImage Draw(std::string_view stream, const TPrintJob& job, TPaper paper) {
  // Without a raster the stream is not read again and the paper stays white.
  if (job.HasRaster) {
    ReadRows(stream, job, [&](int64_t row, std::span<const std::vector<uint8_t>> planes) {
      paper.AddRow(row, planes);
    });
  }
  return paper.Finish();
}

}  // namespace

QSize PaperSize(const TPrintJob& job) {
  double width = job.Width, length = static_cast<double>(job.RowCount);
  for (const TCutPath& cut : job.Cuts) {
    for (const TPlotterPoint point : cut.Points) {
      const QPointF dots = DotsOf(job, point);
      // A raster fixes the width, so cuts beyond its side fall off the picture; cuts below it
      // lengthen the paper.
      if (!job.HasRaster) width = std::max(width, dots.x());
      length = std::max(length, dots.y());
    }
  }
  return {Limited(width), Limited(length)};
}

QImage DrawPrint(std::string_view stream, const TPrintJob& job, const TPaperView& view) {
  const QSize paper = PaperSize(job);
  // Both painters keep a reference to it, so it has to outlive them.
  const TDotColours colours(job.Inks, job.BitsPerDot);
  if (view.Crop) {
    const QRect crop = view.Crop->intersected(QRect(QPoint(0, 0), paper));
    if (crop.isEmpty()) {
      throw std::runtime_error("The crop lies beside the paper of " +
                               std::to_string(paper.width()) + " x " +
                               std::to_string(paper.height()) + " dots.");
    }
    QImage picture = Draw(stream, job, TCroppedPaper(crop, colours));
    DrawCuts(picture, job, paper, [&](QPointF dots) { return dots - QPointF(crop.topLeft()); });
    return picture;
  }
  const int width = std::clamp(view.Width, 1, paper.width());
  // Unequal resolutions are evened out: 7200 x 14400 dots at 720 across and 1440 along are 10
  // inches square, and width 1600 gives length 1600.
  const double length = static_cast<double>(width) * paper.height() * DpiAcross(job) /
                        (static_cast<double>(paper.width()) * DpiAlong(job));
  const QSize size(width, Limited(std::nearbyint(length)));
  QImage picture = Draw(stream, job, TAveragedPaper(paper, size, colours));
  DrawCuts(picture, job, paper, [&](QPointF dots) {
    return QPointF(dots.x() * size.width() / paper.width(),
                   dots.y() * size.height() / paper.height());
  });
  return picture;
}

}  // namespace pomvex::view
