/*
 * Draws the lightness-chroma slice at the editor's current hue, with two strips of boundary
 * colours, unmapped and mapped. Commands paint into three stored images, and an event filter
 * copies these to the widgets, so each drawing ends by asking its widget to update. A full repaint
 * rebuilds the adjusted gamut first and then draws strips and plot, while the grid, the probes,
 * the picked colour and the RGB slice are added to the plot as it stands. Pointer events on the
 * widgets show, probe or select colours.
 */
#include "ui/editor/slice_panel.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "base/angles.h"
#include "drawing/canvas.h"
#include "drawing/slice_plot.h"
#include "ui/editor/editor_icons.h"
#include "ui_slice_panel.h"

namespace pomvex {
namespace {

void ShowSwatch(QWidget& swatch, TRgb color) {
  // The palette is copied, changed and set again, so the swatch keeps its other colour roles.
  QPalette palette = swatch.palette();
  palette.setColor(QPalette::Window, QColor(color.R, color.G, color.B));
  swatch.setPalette(palette);
}

// A slice of the monitor's colours with an arrow into the smaller, mapped one.
void DrawMappedSliceIcon(QPainter& painter) {
  painter.setPen(QPen(QColor(96, 96, 96), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(QPolygonF({{2, 1.5}, {15, 8}, {2, 14.5}}));
  QLinearGradient colours(2, 0, 10, 0);
  colours.setColorAt(0, QColor(70, 90, 220));
  colours.setColorAt(1, QColor(220, 60, 60));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours);
  painter.drawPolygon(QPolygonF({{2.5, 4.5}, {10, 8}, {2.5, 11.5}}));
  painter.setPen(QPen(QColor(255, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The shaft ends at (10.5, 6.5), the corner where the two strokes of the arrow head below meet.
  painter.drawLine(QPointF(14.5, 3), QPointF(10.5, 6.5));
  painter.drawPolyline(QPolygonF({{10.5, 4}, {10.5, 6.5}, {13, 6.5}}));
}

// A lattice whose lines bend as the adjustment bends them.
void DrawGridIcon(QPainter& painter) {
  painter.setPen(QPen(QColor(110, 110, 110), 1.1));
  painter.setBrush(Qt::NoBrush);
  // The bend grows with the distance of `at` from 1. The line across at 2.5 ends at 2.275, only
  // 0.225 higher, while the one at 14.5 passes its control point at 11.8 and ends at 12.475. The
  // lines down start at `at` - 1 and lean right in the same way: the last starts at 13.5 and ends
  // at 14.85.
  for (const double at : {2.5, 6.5, 10.5, 14.5}) {
    QPainterPath across(QPointF(1.5, at));
    across.quadTo(QPointF(8, at - 0.2 * (at - 1)), QPointF(14.5, at - 0.15 * (at - 1)));
    painter.drawPath(across);
    QPainterPath down(QPointF(at - 1, 1.5));
    down.quadTo(QPointF(at - 1 + 0.25 * (at - 1), 8), QPointF(at - 1 + 0.1 * (at - 1), 14.5));
    painter.drawPath(down);
  }
}

}  // namespace

// The plots keep their pictures here: commands draw into them, and a paint only copies them, so
// that marks last until the next command redraws the plot.
struct TSlicePanel::TParts : QObject {
  TParts(TSlicePanel& panel, TColorEngine& color, TEditorState& state, TEditorViews& views)
      : Panel(panel), Color(color), State(state), Views(views) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  // SliceHue is kept in degrees, whereas the drawing calls here take radians: 180 becomes pi.
  double Hue() const { return Radians(State.SliceHue); }
  void PaintBars();
  void DrawRgbSlice();
  void PointerMoved(const QMouseEvent& event);
  void Probe(const QMouseEvent& event);
  void PickBarColor(QPoint at);

  TSlicePanel& Panel;
  TColorEngine& Color;
  TEditorState& State;
  TEditorViews& Views;
  Ui::TSlicePanel Form;
  QImage Plot = NewCanvas(kSlicePlotSize, Qt::white);
  // Both strips must keep the same size, since PaintBars fills them with the same rectangles.
  QImage Unmapped = NewCanvas({353, 41}, Qt::white);
  QImage Mapped = NewCanvas({353, 41}, Qt::white);
  int MappedToggleTag = 0;  // 1: the RGB slice covers the plot's lines too
};

TSlicePanel::TSlicePanel(TColorEngine& color, TEditorState& state, TEditorViews& views,
                         QWidget* parent)
    : QWidget(parent), Parts(std::make_unique<TParts>(*this, color, state, views)) {
  TParts& parts = *Parts;
  Ui::TSlicePanel& form = parts.Form;
  form.setupUi(this);
  // Without tracking, Qt sends moves only while a button is held, and the swatch for the pointed
  // colour would not follow the pointer.
  form.P2->setMouseTracking(true);
  form.dshowmapped->setIcon(DrawnIcon(DrawMappedSliceIcon));
  form.redrawGrid->setIcon(DrawnIcon(DrawGridIcon));
  for (QWidget* plot : {form.P2, form.P4, form.P5}) {
    // Tells Qt not to erase the background before a paint, since the stored picture is copied over
    // it.
    plot->setAttribute(Qt::WA_OpaquePaintEvent);
    plot->installEventFilter(&parts);
  }

  connect(form.barCount, &QSpinBox::valueChanged, this, [&parts] { parts.PaintBars(); });
  // Only sets the switch in the engine. The stored pictures stay as they are until something
  // redraws them.
  connect(form.lcMap, &QCheckBox::clicked, this,
          [&parts](bool checked) { parts.Color.Transform.GmaReadFlag = checked; });
  // Checking the box draws the slice at once with the tag back at 0. Unchecking leaves the slice
  // in the plot until the next repaint.
  connect(form.DrawRGB, &QCheckBox::clicked, this, [&parts](bool checked) {
    parts.MappedToggleTag = 0;
    if (checked) parts.DrawRgbSlice();
  });
  connect(form.dshowmapped, &QToolButton::clicked, this, [&parts] {
    // The tag stays 1 after this click, so slices drawn later, as at the end of a hue scroll, also
    // cover the lines until DrawRGB is clicked.
    parts.MappedToggleTag = 1;
    parts.DrawRgbSlice();
  });
  connect(form.redrawGrid, &QToolButton::clicked, this, [&parts] {
    // The grid goes over the present plot without clearing it, so lines drawn at another setting
    // remain beside it until a repaint.
    QPainter painter(&parts.Plot);
    DrawAdjustmentGrid(painter, parts.Color, parts.Hue());
    parts.Form.P2->update();
  });
  // Fills the pictures before the first paint. While the editor is loading this does nothing and
  // they stay white.
  RepaintSlicePlot();
}

TSlicePanel::~TSlicePanel() = default;

void TSlicePanel::RepaintSlicePlot() {
  TParts& parts = *Parts;
  if (parts.State.Loading) return;
  // Has to come before the drawing: it changes the transform inside Color, from which both the
  // bars and the plot are made.
  BuildAdjustedSourceGamut(parts.Color.Transform);
  parts.PaintBars();
  QPainter painter(&parts.Plot);
  DrawSlicePlot(painter, parts.Color, parts.Hue());
  parts.Form.P2->update();
}

// The form has turned the slice to the colour's hue and repainted it beforehand.
void TSlicePanel::MarkSelectedColor(TRgb color) {
  TParts& parts = *Parts;
  ShowSwatch(*parts.Form.pickedColor, color);
  QPainter painter(&parts.Plot);
  // One call does both jobs: it marks the colour in the plot and returns the colour for the second
  // swatch.
  ShowSwatch(*parts.Form.mappedColor, MarkPickedColor(painter, parts.Color, color));
  parts.Form.P2->update();
}

void TSlicePanel::HueScrollEnded() {
  // The slice is drawn only when the scroll ends, not at every step of it.
  if (Parts->Form.DrawRGB->isChecked()) Parts->DrawRgbSlice();
}

bool TSlicePanel::TParts::eventFilter(QObject* watched, QEvent* event) {
  const QImage* picture = watched == Form.P2   ? &Plot
                          : watched == Form.P4 ? &Unmapped
                          : watched == Form.P5 ? &Mapped
                                               : nullptr;
  // Events of objects other than the three plots pass on untouched.
  if (!picture) return false;
  switch (event->type()) {
    case QEvent::Paint: {
      QPainter painter(static_cast<QWidget*>(watched));
      painter.drawImage(0, 0, *picture);
      // The paint is complete, so the widget must not paint over it. Mouse events answer false
      // below and still reach the widget.
      return true;
    }
    case QEvent::MouseMove:
      if (watched == Form.P2) PointerMoved(static_cast<QMouseEvent&>(*event));
      return false;
    case QEvent::MouseButtonPress:
      if (watched == Form.P2) Probe(static_cast<QMouseEvent&>(*event));
      if (watched == Form.P4) PickBarColor(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    default:
      return false;
  }
}

void TSlicePanel::TParts::PaintBars() {
  const std::vector<TBoundaryBar> bars =
      BoundaryBars(Color, Hue(), Form.barCount->value(), Unmapped.width());
  // Without bars the strips keep their last picture.
  if (bars.empty()) return;
  QPainter unmapped(&Unmapped), mapped(&Mapped);
  for (const TBoundaryBar& bar : bars) {
    // Right is the first column past the bar: Left 10 and Right 20 fill columns 10 to 19, so a
    // next bar that starts at 20 neither overlaps nor leaves a gap.
    const QRect area(bar.Left, 0, bar.Right - bar.Left, Unmapped.height());
    unmapped.fillRect(area, QColor(bar.Unmapped.R, bar.Unmapped.G, bar.Unmapped.B));
    mapped.fillRect(area, QColor(bar.Mapped.R, bar.Mapped.G, bar.Mapped.B));
  }
  Form.P4->update();
  Form.P5->update();
}

void TSlicePanel::TParts::DrawRgbSlice() {
  // The qualifier is needed because this method hides the free function of the same name. The
  // checkbox state chooses the mapped slice, and the tag whether lines are covered.
  pomvex::DrawRgbSlice(Plot, Color, Hue(), Form.dshowmapped->isChecked(), MappedToggleTag == 1);
  Form.P2->update();
}

void TSlicePanel::TParts::PointerMoved(const QMouseEvent& event) {
  // Holding Ctrl while moving asks for the mapped colour at the pointer.
  const bool mapped = event.modifiers().testFlag(Qt::ControlModifier);
  ShowSwatch(*Form.pointedColor, PointedColor(Color, Hue(), event.position().toPoint(), mapped));
}

void TSlicePanel::TParts::Probe(const QMouseEvent& event) {
  // With the fixed point checked, the place of the press doesn't matter, so probes at different
  // hues or settings can be compared at the same spot.
  const QPoint at = Form.probeFixedPoint->isChecked() ? QPoint(2, 108) : event.position().toPoint();
  QPainter painter(&Plot);
  // Drawn straight into the stored plot, so the marks of successive probes add up until a repaint.
  MarkProbe(painter, Color, Hue(), at, event.modifiers().testFlag(Qt::ShiftModifier));
  Form.P2->update();
}

void TSlicePanel::TParts::PickBarColor(QPoint at) {
  // The widget may be larger than its picture, and a press outside has no pixel.
  if (!Unmapped.rect().contains(at)) return;
  // Reads the painted pixel instead of computing the bar again, so the colour selected is the one
  // on screen.
  const QColor color = Unmapped.pixelColor(at);
  Views.SelectColor({color.red(), color.green(), color.blue()});
}

}  // namespace pomvex
