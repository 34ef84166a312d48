/*
 * Connects the tuning form's sliders, buttons and paint boxes with the shared proof state. The
 * draw callbacks read that state and the cached Grid and Pink at the moment a box is painted, so a
 * handler changes the values first and asks for painting afterwards. A slider move writes the
 * selected anchor's parameter and repaints the patch grids, while the preview and the picture wait
 * until the scroll ends.
 */
#include "ui/proof/tuning_page.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include "ui/proof/scroll_end.h"
#include "ui_tuning_page.h"

namespace pomvex {
namespace {

QColor ColorOf(TRgb rgb) { return {rgb.R, rgb.G, rgb.B}; }

TRgb RgbAt(const QImage& picture, QPoint at) {
  const QColor color = picture.pixelColor(at);
  return {color.red(), color.green(), color.blue()};
}

}  // namespace

TTuningPage::TTuningPage(TProofState& state, QWidget* parent)
    : QWidget(parent), State(state), Form(new Ui::TTuningPage) {
  Form->setupUi(this);
  Form->shapergb->SetDraw([this](QPainter& painter, QSize size) {
    painter.fillRect(QRect({}, size), ColorOf(State.Selection.Color));
  });
  Form->shapeink->SetDraw([this](QPainter& painter, QSize size) {
    painter.fillRect(QRect({}, size), ColorOf(State.Selection.Reproduction));
    // A bar 12 pixels wide in the middle, 3 pixels short of the top and bottom edges: in a 40 by
    // 30 box it starts at 14, 3 and is 24 high.
    painter.fillRect(QRect(QPoint(size.width() / 2 - 6, 3), QSize(12, size.height() - 6)),
                     ColorOf(Pink));
  });
  Form->shapehue->SetDraw([this](QPainter& painter, QSize size) {
    painter.fillRect(QRect({}, size), ColorOf(ColorToRgb(State.Anchor().Color)));
  });
  // The member pointer is resolved at paint time, so the boxes follow Grid when PaintPatchGrids
  // replaces it.
  const auto drawGrid = [this](std::vector<TRgb> TPatchGridColors::*colors) {
    return [this, colors](QPainter& painter, QSize size) {
      DrawPatchGrid(painter, size, Grid.*colors);
    };
  };
  Form->P1->SetDraw(drawGrid(&TPatchGridColors::Originals));
  Form->p2->SetDraw(drawGrid(&TPatchGridColors::Reproductions));
  for (TPaintBox* strip : {Form->P3, Form->P4}) {
    const bool mapped = strip == Form->P4;
    strip->SetDraw([this, mapped](QPainter& painter, QSize size) {
      DrawAnchorStrip(painter, size, State.Engine, State.Memory.SelectedAnchor, mapped);
    });
    strip->setCursor(Qt::PointingHandCursor);
    strip->Clicked = [this](QPoint at) { PickHue(at); };
  }
  Form->P3->installEventFilter(this);
  // Moves a hint that is already showing; the first one comes from the tool tip event in
  // eventFilter.
  Form->P3->Moved = [this](QPoint at) {
    if (QToolTip::isVisible()) ShowHint(at);
  };
  Form->P1->setCursor(Qt::PointingHandCursor);
  Form->P1->Clicked = [this](QPoint at) { State.SelectColor(RgbAt(Form->P1->Render(), at)); };
  Form->p5->SetDraw([this](QPainter& painter, QSize size) {
    DrawHueShiftSweep(painter, size, State.Engine, State.Memory.SelectedAnchor);
  });
  Form->P6->SetDraw([this](QPainter& painter, QSize size) {
    DrawHueShiftMarker(painter, size, Form->p5->width(), Form->hueShift->value(),
                       palette().color(QPalette::Window));
  });

  connect(Form->patchCount, &QScrollBar::valueChanged, this, [this] { State.PaintPatchGrids(); });
  connect(Form->hueShift, &QScrollBar::valueChanged, this, &TTuningPage::HueShiftChange);
  connect(Form->darkness, &QScrollBar::valueChanged, this, &TTuningPage::DarknessChange);
  for (QScrollBar* bar : {Form->hueShift, Form->darkness}) {
    OnScrollEnd(*bar, *this, [this] { EndScroll(); });
  }
  // Five slider positions change the stored hue shift by 0.05.
  connect(Form->stepLeft, &QToolButton::clicked, this, [this] { StepHueShift(-5); });
  connect(Form->stepRight, &QToolButton::clicked, this, [this] { StepHueShift(5); });
  connect(Form->resetShift, &QToolButton::clicked, this, &TTuningPage::ResetAnchor);
  // Wrapped in a lambda so that a function assigned to ShowGraph after construction is the one
  // called.
  connect(Form->DSHOWGRAPH, &QToolButton::clicked, this, [this] { ShowGraph(); });
  connect(Form->hideVellamint, &QPushButton::clicked, this, [this] { State.HidePages(); });
}

// Defined here because the form's type is complete in this file, as deleting it through the
// unique_ptr requires.
TTuningPage::~TTuningPage() = default;

int TTuningPage::PatchCount() const { return Form->patchCount->value(); }

void TTuningPage::ShowSelection() {
  Form->shapergb->update();
  Form->shapeink->update();
  Form->shapehue->update();
  Form->shapehue->setToolTip(AnchorHint(State.Anchor()));
  const TGmaHue& anchor = State.Anchor();
  // A changed position runs HueShiftChange inside setValue, so the anchor is looked up afresh for
  // the darkness. An unchanged position emits nothing, which is why the strips are repainted
  // explicitly below.
  Form->hueShift->setValue(SliderPosition(anchor.Params[kHueShift]));
  Form->darkness->setValue(SliderPosition(State.Anchor().Params[kPolarBlend]));
  RepaintStrips();
}

void TTuningPage::RepaintStrips() {
  for (TPaintBox* box : {Form->p5, Form->P3, Form->P4, Form->P6, Form->shapehue}) box->update();
}

void TTuningPage::PaintPatchGrids() {
  const TJab current = RgbToJab(State.Engine.Spaces, State.Selection.Color);
  Pink = MappedDisplayColor(State.Engine, current);
  Grid = PatchGridColors(State.Engine, State.Memory.SelectedHueDeg, PatchCount());
  // repaint draws at once, where update would wait for the event loop, so the grids keep up with a
  // slider being dragged.
  for (TPaintBox* box : {Form->P1, Form->p2, Form->shapeink}) box->repaint();
}

bool TTuningPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form->P3 && event->type() == QEvent::ToolTip) {
    ShowHint(static_cast<QHelpEvent*>(event)->pos());
    // True ends the handling here, so the strip's own tool tip code does not see the event.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The text follows the pointer from cell to cell.
void TTuningPage::ShowHint(QPoint at) {
  const int anchor = AnchorAtX(at.x(), Form->P3->width());
  QToolTip::showText(Form->P3->mapToGlobal(at), HueStripHint(State.Gma().Hues[anchor]), Form->P3);
}

// Either strip picks the anchor's own colour, unmapped.
void TTuningPage::PickHue(QPoint at) {
  const QImage strip = Form->P3->Render();
  // The point may come from a click on P4, in that box's coordinates, and so can lie outside the
  // picture of P3.
  if (!strip.rect().contains(at)) return;
  State.SelectColor(RgbAt(strip, at));
  State.PaintPatchGrids();
}

void TTuningPage::HueShiftChange(int position) {
  Form->hueShiftValue->setText(ShiftLabel(position));
  // Slider positions are hundredths: 25 is stored as 0.25.
  State.Anchor().Params[kHueShift] = position * 0.01;
  Form->P6->update();
  if (!State.LetMessagesThrough()) return;
  State.PaintPatchGrids();
}

void TTuningPage::DarknessChange(int position) {
  Form->darknessValue->setText(ShiftLabel(position));
  State.Anchor().Params[kPolarBlend] = position * 0.01;
  // The parameter is already stored here, so giving up on false loses just the repainting. The
  // marker in P6 depends on the hue shift alone and needs no update.
  if (!State.LetMessagesThrough()) return;
  State.PaintPatchGrids();
}

void TTuningPage::EndScroll() {
  // The colour stays the same, but it is selected again because the anchor's parameters behind it
  // have changed.
  State.SelectColor(State.Selection.Color);
  State.PaintPatchGrids();
  State.RefreshPreview();
  State.RepaintPicture();
}

void TTuningPage::StepHueShift(int step) {
  // setValue keeps within the slider's range and runs HueShiftChange if the position moved. The
  // preview and picture are refreshed here because HueShiftChange leaves them alone.
  Form->hueShift->setValue(Form->hueShift->value() + step);
  State.RefreshPreview();
  State.RepaintPicture();
}

void TTuningPage::ResetAnchor() {
  Form->hueShift->setValue(0);
  Form->darkness->setValue(0);
  // Called once after both sliders have stored their zeros, so the preview is not refreshed for a
  // half reset anchor.
  EndScroll();
}

}  // namespace pomvex
