/*
 * Draws tool bar pictures as vector shapes on a 24 x 24 grid and hands them out as QIcon objects.
 * WindowListIcon wraps a kind in a TIconEngine; when Qt asks the engine for a picture, paint maps
 * the grid onto the wanted rectangle and Draw picks the shapes. The pixmap methods end in the same
 * paint, so both ways give the same drawing. Each helper sets the pen and brush that it needs and
 * leaves them changed, so none may count on the colours of the one before. Later shapes cover
 * earlier ones.
 */
#include "ui/proof/window_list_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

// The colours carry no alpha byte. QColor ignores that byte when built from a QRgb and makes the
// colour opaque.
constexpr QRgb kPaper = 0xFFFFFF;
constexpr QRgb kSky = 0xBFD7F2;

// A small window: a frame with a blue caption.
void DrawWindow(QPainter& painter, const QRectF& area) {
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(QColor(kPaper));
  painter.drawRect(area);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kIconBlue));
  // The caption is 4 units high but at most a third of the window: a window 18 high gets 4, one 8
  // high gets about 2.7.
  painter.drawRect(QRectF(area.left(), area.top(), area.width(), std::min(4.0, area.height() / 3)));
  painter.setBrush(QColor(kSky));
  // The body starts at 5.5 or at half the height, whichever is less, so that a low window keeps
  // some of it. In a window 8 high it runs from 4 to 6.
  painter.drawRect(area.adjusted(2, std::min(5.5, area.height() / 2), -2, -2));
}

// `half` is the reach from the centre along each axis; the round caps add 1.3 more. Around (17,
// 17) with 4 the strokes end near 22.3, still within the grid.
void DrawCross(QPainter& painter, QPointF centre, double half, QRgb color) {
  painter.setPen(QPen(QColor(color), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
  painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

void DrawPlus(QPainter& painter, QPointF centre, double half, QRgb color) {
  painter.setPen(QPen(QColor(color), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + QPointF(-half, 0), centre + QPointF(half, 0));
  painter.drawLine(centre + QPointF(0, -half), centre + QPointF(0, half));
}

void DrawFolder(QPainter& painter) {
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(QColor(kIconAmber).darker(115));
  // The back with its tab comes first, as the lighter front leaf has to cover its lower part.
  painter.drawPolygon(QPolygonF({{2, 5}, {9, 5}, {11, 7.5}, {21, 7.5}, {21, 20}, {2, 20}}));
  painter.setBrush(QColor(kIconAmber));
  painter.drawPolygon(QPolygonF({{5, 10}, {23, 10}, {20, 20}, {2, 20}}));
}

void DrawDisk(QPainter& painter) {
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(QColor(kIconBlue));
  painter.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  painter.setBrush(QColor(kPaper));
  painter.drawRect(QRectF(7, 3, 10, 7));
  painter.setBrush(QColor(kIconSlate));
  painter.drawRect(QRectF(6, 13, 12, 8));
}

void DrawPencil(QPainter& painter) {
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(QColor(kIconAmber));
  painter.drawPolygon(QPolygonF({{16, 3}, {21, 8}, {9, 20}, {4, 15}}));
  painter.setBrush(QColor(kPaper));
  painter.drawPolygon(QPolygonF({{4, 15}, {9, 20}, {3, 21}}));
}

void DrawPrinter(QPainter& painter) {
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(QColor(kPaper));
  painter.drawRect(QRectF(7, 2, 10, 7));
  painter.setBrush(QColor(kIconSlate));
  painter.drawRoundedRect(QRectF(2, 8, 20, 9), 2, 2);
  painter.setBrush(QColor(kPaper));
  painter.drawRect(QRectF(7, 14, 10, 8));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kIconBlue));
  painter.drawRect(QRectF(8.5, 16, 7, 1.5));
  painter.setBrush(QColor(kIconAmber));
  painter.drawRect(QRectF(8.5, 18.5, 7, 1.5));
}

void DrawMagnifier(QPainter& painter) {
  // The handle starts at (15, 15), just where the lens of radius 7 around (10, 10) has its rim on
  // the diagonal (10 + 4.95). The lens is drawn second and covers the inner round cap.
  painter.setPen(QPen(QColor(kIconSlate), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(15, 15), QPointF(21, 21));
  painter.setPen(QPen(QColor(kIconSlate), 2));
  painter.setBrush(QColor(kSky));
  painter.drawEllipse(QPointF(10, 10), 7, 7);
}

// Picks the shapes by kind, in grid units. There is no default branch: a new enumerator needs its
// own case here, or its icon stays blank.
void Draw(QPainter& painter, TWindowListIcon kind) {
  switch (kind) {
    case TWindowListIcon::Clear:
      DrawWindow(painter, {2, 2, 16, 14});
      return DrawCross(painter, {17, 17}, 4, kIconRed);
    case TWindowListIcon::Open:
      return DrawFolder(painter);
    case TWindowListIcon::Save:
      return DrawDisk(painter);
    case TWindowListIcon::AddAll:
      DrawWindow(painter, {2, 2, 13, 11});
      DrawWindow(painter, {6, 6, 13, 11});
      return DrawPlus(painter, {18, 18}, 4, kIconBlue);
    case TWindowListIcon::Edit:
      return DrawPencil(painter);
    case TWindowListIcon::Print:
      return DrawPrinter(painter);
    case TWindowListIcon::Tile:
      // Four windows of 9 units start at 2 and 13, so they span 2 to 11 and 13 to 22, with 2 units
      // between them and at the edges.
      for (const QPointF corner :
           {QPointF(2, 2), QPointF(13, 2), QPointF(2, 13), QPointF(13, 13)}) {
        DrawWindow(painter, {corner, QSizeF(9, 9)});
      }
      return;
    case TWindowListIcon::Cascade:
      // Each window lies 5 units further right and down. That is more than its caption's height of
      // 10 / 3, so the captions of the covered windows stay in view.
      for (const double step : {0.0, 5.0, 10.0}) DrawWindow(painter, {2 + step, 2 + step, 12, 10});
      return;
    case TWindowListIcon::Large:
      return DrawWindow(painter, {2, 3, 20, 18});
    case TWindowListIcon::Small:
      DrawWindow(painter, {3, 7, 8, 8});
      return DrawWindow(painter, {13, 7, 8, 8});
    case TWindowListIcon::Zoom:
      return DrawMagnifier(painter);
  }
}

// Painted afresh for each size and scaling, rather than scaled from one bitmap.
class TIconEngine : public QIconEngine {
 public:
  explicit TIconEngine(TWindowListIcon kind) : Kind(kind) {}

  // The painter may belong to a caller who goes on using it, hence the save and restore.
  // Translating before scaling keeps the offset in the units of `rect`. A 16 x 16 rectangle gives
  // a scale of 2/3, which makes a 1.2 pen 0.8 wide. A rectangle that is not square stretches the
  // picture. Disabled is the one mode that looks different, and the state has no effect.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 24.0, rect.height() / 24.0);
    if (mode == QIcon::Disabled) painter->setOpacity(0.35);
    Draw(*painter, Kind);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // `size` counts logical units here: 24 x 24 at a scale of 2 makes 48 x 48 pixels. With the
    // ratio set before the painter opens, the painter still works in 0 to 24, so paint gets the
    // unscaled size.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap has undefined contents, and the shapes leave much of it bare.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }

  // Kind is the whole state of an engine, so a new one with the same kind is a full copy. The
  // caller owns it.
  QIconEngine* clone() const override { return new TIconEngine(Kind); }

 private:
  TWindowListIcon Kind;
};

}  // namespace

// The QIcon takes ownership of the engine and deletes it.
QIcon WindowListIcon(TWindowListIcon kind) { return QIcon(new TIconEngine(kind)); }

}  // namespace pomvex
