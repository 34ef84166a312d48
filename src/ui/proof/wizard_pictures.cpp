/*
 * Paints the pictures of a wizard and builds a default header image. TWizardPicture shows one of
 * four kinds: SetKind chooses it and fixes the widget's size, and SetSheet stores what the paper
 * and the roll show. Both merely schedule a repaint, so they may be called in either order. The
 * strip and the printer are complete in themselves, while the paper and the roll are backgrounds
 * over which paintEvent lays a miniature of the sheet.
 */
#include "ui/proof/wizard_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

constexpr QRgb kShade = 0x9AA5B4;
constexpr QRgb kInks[] = {0x00A9E6, 0xE6148C, 0xFFDD00, 0x222222};
constexpr QSize kStripSize = {112, 260};
// The shapes of DrawPaper and DrawRoll have fixed coordinates made for this size; the roll's right
// knob ends at 104 + 3 = 107.
constexpr QSize kSheetPictureSize = {107, 150};
constexpr QSize kPrinterSize = {112, 100};

// A small landscape, with its colours as strong as `strength` (0..1) makes them.
void DrawThumbnail(QPainter& painter, const QRect& area, double strength) {
  painter.save();
  painter.setClipRect(area);
  // `strength` scales the saturation alone, hue and brightness stay. At 0.45 the sky's saturation
  // is 0.55 * 0.45, about 0.25.
  painter.fillRect(area, QColor::fromHsvF(0.58f, float(0.55 * strength), 0.95f));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromHsvF(0.11f, float(0.9 * strength), 1.0f));
  painter.drawEllipse(QPointF(area.right() - area.width() * 0.28, area.top() + area.height() * 0.3),
                      area.width() * 0.12, area.width() * 0.12);
  // QRect::bottom() and right() name the last pixel inside, so the hill goes one further to reach
  // the true edge.
  QPainterPath hill(QPointF(area.left(), area.bottom() + 1));
  hill.lineTo(area.left(), area.top() + area.height() * 0.7);
  hill.cubicTo(area.left() + area.width() * 0.3, area.top() + area.height() * 0.45,
               area.left() + area.width() * 0.6, area.top() + area.height() * 0.8, area.right() + 1,
               area.top() + area.height() * 0.6);
  hill.lineTo(area.right() + 1, area.bottom() + 1);
  painter.setBrush(QColor::fromHsvF(0.3f, float(0.75 * strength), 0.62f));
  painter.drawPath(hill);
  // Ends the clipping before the frame is drawn. The frame is a pixel smaller each way because
  // drawRect sets its right and bottom lines at the full width and height.
  painter.restore();
  painter.setPen(QColor(kIconSlate));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// Three thumbnails of one picture under three mappings, each above a line of its name.
void DrawStrip(QPainter& painter, QSize size) {
  // For 112 x 260 the side is 76 and the pitch 84, so tiles 54 high start at 8, 92 and 176. The 30
  // units left of each pitch hold the bar below the tile.
  const int side = size.width() - 36;
  const int pitch = (size.height() - 8) / 3;
  const double strengths[] = {0.45, 0.75, 1.0};
  for (int i = 0; i < 3; ++i) {
    const QRect tile(18, 8 + i * pitch, side, pitch - 30);
    DrawThumbnail(painter, tile, strengths[i]);
    // A grey bar stands for the name. Multiplying before the integer division gives lengths of 38,
    // 50 and 63 for a side of 76.
    painter.fillRect(tile.left(), tile.bottom() + 6, side * (3 + i) / 6, 4, QColor(kShade));
  }
}

void DrawPaper(QPainter& painter) {
  QPainterPath sheet({8, 8});
  sheet.lineTo(88, 8);
  sheet.lineTo(99, 19);
  sheet.lineTo(99, 142);
  sheet.lineTo(8, 142);
  sheet.closeSubpath();
  painter.setPen(QColor(kIconSlate));
  painter.setBrush(Qt::white);
  painter.drawPath(sheet);
  painter.setBrush(QColor(0xC9D2DE));
  // The folded corner fills the triangle inside the cut from (88, 8) to (99, 19). It ends above
  // the miniature, which starts at 24.
  painter.drawPolygon(QPolygon({{88, 8}, {88, 19}, {99, 19}}));
}

void DrawRoll(QPainter& painter) {
  painter.setPen(QColor(kIconSlate));
  painter.setBrush(Qt::white);
  // The sheet reaches down to 156, past the picture's 150, so its lower edge is cut off and the
  // paper seems to run on. The roll is drawn afterwards to cover its upper edge.
  painter.drawRect(8, 16, 91, 140);
  QLinearGradient shine(0, 3, 0, 21);
  shine.setColorAt(0, QColor(0xC9D2DE));
  shine.setColorAt(0.4, Qt::white);
  shine.setColorAt(1, QColor(kShade));
  painter.setBrush(shine);
  painter.drawRoundedRect(QRectF(2.5, 3.5, 102, 17), 6, 6);
  painter.setBrush(QColor(kIconSlate));
  painter.drawRect(0, 9, 3, 6);
  painter.drawRect(104, 9, 3, 6);
}

}  // namespace

QImage BuiltInHeader() {
  QImage header(kSampleHeaderSize, QImage::Format_RGB888);
  // A new QImage has undefined contents, so the white has to be laid first.
  header.fill(Qt::white);
  QPainter painter(&header);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Four bands of 54 make 216 and run from 12 to 228, the same width as the text boxes below.
  for (int band = 0; band < 4; ++band)
    painter.fillRect(12 + 54 * band, 96, 54, 10, QColor(kInks[band]));
  painter.setPen(QColor(kIconSlate));
  QFont name({"Liberation Sans", "Arial"});
  // A size in pixels keeps the text in its boxes whatever resolution the image reports.
  name.setPixelSize(24);
  name.setBold(true);
  painter.setFont(name);
  painter.drawText(QRect(12, 14, 216, 34), Qt::AlignLeft | Qt::AlignVCenter, "Your Company");
  QFont line({"Liberation Sans", "Arial"});
  line.setPixelSize(13);
  painter.setFont(line);
  painter.drawText(QRect(12, 50, 216, 18), Qt::AlignLeft | Qt::AlignVCenter, "Street, Town");
  painter.drawText(QRect(12, 68, 216, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   "Phone  \u00B7  Mail  \u00B7  Web");
  painter.end();
  return header;
}

TWizardPicture::TWizardPicture(QWidget* parent) : QWidget(parent) {}

// Shown must change first, as sizeHint depends on it. The update is needed too: paper and roll
// have one size, so going from one to the other resizes nothing and would bring no repaint.
void TWizardPicture::SetKind(TKind kind) {
  Shown = kind;
  setFixedSize(sizeHint());
  update();
}

void TWizardPicture::SetSheet(const TSampleLayout& layout, double pageWidthMm, double tileMm) {
  Layout = layout;
  PageWidthMm = pageWidthMm;
  TileMm = tileMm;
  update();
}

// On the paper the miniature is 8 units from either side (16 - 8 and 99 - 91). On the roll it
// starts at 30, clear of the cylinder that ends at 20.5.
QRect TWizardPicture::MiniatureArea() const {
  return {{16, Shown == Roll ? 30 : 24}, kMiniatureSize};
}

QSize TWizardPicture::sizeHint() const {
  switch (Shown) {
    case Strip:
      return kStripSize;
    case Printer:
      return kPrinterSize;
    default:
      return kSheetPictureSize;
  }
}

void TWizardPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  painter.setRenderHint(QPainter::Antialiasing);
  switch (Shown) {
    case Strip:
      return DrawStrip(painter, size());
    case Printer:
      // DrawPrinter's picture is taken as 64 x 56, which becomes 96 x 84 at 1.5. In a widget of
      // 112 x 100 that leaves an offset of 8 each way. The translation comes first and so is in
      // widget units.
      painter.translate((width() - 64 * 1.5) / 2, (height() - 56 * 1.5) / 2);
      painter.scale(1.5, 1.5);
      return DrawPrinter(painter, 0.5);
    case Paper:
      DrawPaper(painter);
      break;
    case Roll:
      DrawRoll(painter);
      break;
  }
  const QRect area = MiniatureArea();
  // The clip is set while coordinates are still the widget's. After the translation the miniature
  // draws from (0, 0), and the clip stays where it was.
  painter.setClipRect(area);
  painter.translate(area.topLeft());
  DrawSampleMiniature(painter, area.width(), Layout, PageWidthMm, TileMm);
}

}  // namespace pomvex
