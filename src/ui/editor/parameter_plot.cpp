/*
 * Draws a parameter's curve over the hue circle, one pixel per degree, and lets the mouse change
 * it. All drawing goes into the image Shown, which paintEvent copies to the screen. Moving the
 * mouse without a drag picks the anchor under it; a press then starts the drag, each further move
 * writes the record and calls the callbacks, and the release ends it. Repaint starts from a white
 * sheet, so marks and text have to be added after it.
 */
#include "ui/editor/parameter_plot.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "base/angles.h"
#include "base/counted_string.h"
#include "base/rounding.h"
#include "color/boundary_queries.h"
#include "color/color_spaces.h"
#include "color/gamut_transform.h"
#include "ui/editor/parameter_tools.h"

namespace pomvex {
namespace {

constexpr int kMiddle = kParameterPlotHeight / 2;

QColor ColorOf(int32_t color) {
  const TRgb rgb = ColorToRgb(color);
  return {rgb.R, rgb.G, rgb.B};
}

// An ellipse within the corners (left, top) and (right, bottom), the latter two left out.
QRect Corners(int left, int top, int right, int bottom) {
  // Without antialiasing the pen adds one pixel to the width and height, hence the 1 taken off:
  // corners at x - 4 and x + 5 give nine pixels centred on x.
  return {left, top, right - left - 1, bottom - top - 1};
}

// A new painter starts with default settings, so this is needed for each one that draws shapes or
// text on the image.
void PreparePainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  QFont font = painter.font();
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
}

}  // namespace

TParameterPlot::TParameterPlot(TGamutMapping& gma, TEditorState& state, QWidget* parent)
    : QWidget(parent),
      Gma(gma),
      State(state),
      Shown(kParameterPlotWidth, kParameterPlotHeight, QImage::Format_RGB32) {
  setFixedSize(Shown.size());
  // Moves must arrive with no button down, because they choose the anchor that a press will drag.
  setMouseTracking(true);
  // The image's pixels are uninitialised until this first drawing.
  Repaint();
}

void TParameterPlot::Repaint() {
  QPainter painter(&Shown);
  PreparePainter(painter);
  painter.fillRect(Shown.rect(), Qt::white);
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(0, kMiddle, kParameterPlotWidth, kMiddle);
  for (const TGmaHue& anchor : Gma.Hues) {
    const int x = Round(Degrees(anchor.Hue));
    painter.setPen(ColorOf(anchor.Color));
    painter.drawLine(x, 0, x, kParameterPlotHeight);
  }
  painter.setPen(Qt::black);
  const int tick = State.SliceHue;
  painter.drawLine(tick, kParameterPlotHeight, tick, 120);
  painter.drawText(QPoint(tick + 2, 125 + painter.fontMetrics().ascent()), QString::number(tick));

  // The curve wraps round at both ends.
  const auto at = [&](int i, int turn) {
    const TGmaHue& anchor = Gma.Hues[i];
    // A hue from the host's settings may be anything: the turn must not overflow.
    const int x = Round(std::clamp(Degrees(anchor.Hue), -1e4, 1e4));
    return QPoint(x + turn, PlotHeightOf(anchor.Params[Param()]));
  };
  painter.setBrush(Qt::white);
  // Starts from the last anchor one turn back: at 330 degrees it would lie at x = -30, and the
  // line enters from the left edge.
  QPoint from = at(kHueAnchors - 1, -360);
  for (int i = 0; i < kHueAnchors; ++i) {
    const QPoint to = at(i, 0);
    painter.drawLine(from, to);
    painter.drawEllipse(Corners(to.x() - 4, to.y() - 4, to.x() + 5, to.y() + 5));
    from = to;
  }
  painter.drawLine(from, at(0, 360));
  update();
}

void TParameterPlot::DrawChromaPeaks(const TGamutBoundary& printer, const TGamutBoundary& monitor) {
  for (int i = 0; i < 360; ++i) {
    const double hue = Radians(i);
    // Chroma serves directly as the pixel row, so 0 is at the top and larger values lie lower.
    // Rows outside the image are skipped, and blue covers black where both meet.
    const QPoint printed(i, Round(MaxChromaAtHue(printer, hue)));
    const QPoint shown(i, Round(MaxChromaAtHue(monitor, hue)));
    if (Shown.rect().contains(printed)) Shown.setPixel(printed, qRgb(0, 0, 0));
    if (Shown.rect().contains(shown)) Shown.setPixel(shown, qRgb(0, 0, 255));
  }
  update();
}

void TParameterPlot::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), Shown, event->rect());
}

void TParameterPlot::mousePressEvent(QMouseEvent*) {
  // Selected is -1 when the last move found no anchor near the pointer; the press then starts no
  // drag.
  if (Selected >= 0) Dragging = true;
  State.StopRedraw = true;
}

void TParameterPlot::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!Dragging) {
    Selected = AnchorAt(Gma, Param(), at.x(), at.y());
    setCursor(Selected >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
    Repaint();
    MarkPointer(at.x());
    return;
  }
  State.StopRedraw = true;
  // Selected is not looked up again during a drag, so the same anchor follows the pointer however
  // far it strays.
  const double value =
      DragAnchor(Gma, Param(), Selected, at.y(), event->modifiers().testFlag(Qt::ControlModifier));
  OnDragStep(AnchorHueDegrees(Gma, Selected));
  // Has to come before the value is written, as it would wipe the text.
  Repaint();
  WriteDraggedValue(value);
  OnValueChanged();
}

void TParameterPlot::mouseReleaseEvent(QMouseEvent*) {
  Dragging = false;
  // Removes the value text left by the last drag step. This and the callback also run after a
  // click that dragged nothing.
  Repaint();
  OnDragEnd();
}

void TParameterPlot::MarkPointer(int x) {
  // Only the pointer's x counts: the marker sits on the curve at that hue, not under the pointer.
  const int y = PlotHeightOf(HueParam(Gma, Param(), Radians(x)));
  QPainter painter(&Shown);
  PreparePainter(painter);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawEllipse(Corners(x - 3, y - 3, x + 3, y + 3));
  update();
}

void TParameterPlot::WriteDraggedValue(double value) {
  // Needs a selected anchor, which Dragging guarantees. When all anchors move together, the name
  // is still that of the one being dragged.
  const QString text = QString::fromStdString(TextOf(Gma.Hues[Selected].Name)) + "  " +
                       QLocale().toString(value, 'f', 3);
  QPainter painter(&Shown);
  PreparePainter(painter);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
  update();
}

}  // namespace pomvex
