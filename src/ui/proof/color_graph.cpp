#include "ui/proof/color_graph.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "color/gamut_mapping.h"
#include "drawing/hue_parameter_graph.h"
#include "ui_color_graph.h"

namespace pomvex {

struct TFCOLORGRAPH::TParts {
  const TColorSpaces& Spaces;
  const TGamutMapping& Gma;
  int SelectedAnchor = 0;
  Ui::TFCOLORGRAPH Form;
};

TFCOLORGRAPH::TFCOLORGRAPH(const TColorSpaces& spaces, const TGamutMapping& gma, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), Parts(new TParts{spaces, gma, 0, {}}) {
  Parts->Form.setupUi(this);
  // A plain label, so that no status tip ever replaces the text.
  auto* status = new QLabel("Current Hue Settings ( Black=Color, Red=Darkness)");
  status->setObjectName("statusText");
  Parts->Form.StatusBar1->addWidget(status, 1);
  for (QWidget* box : {Parts->Form.P1, Parts->Form.PHUE}) {
    box->setAttribute(Qt::WA_OpaquePaintEvent);
    box->installEventFilter(this);
  }
  resize(310, 200);
}

TFCOLORGRAPH::~TFCOLORGRAPH() = default;

void TFCOLORGRAPH::SetSelectedAnchor(int anchor) {
  Parts->SelectedAnchor = std::clamp(anchor, 0, kHueAnchors - 1);
  Parts->Form.P1->update();
}

bool TFCOLORGRAPH::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    if (watched == Parts->Form.P1) {
      P1Paint();
      return true;
    }
    if (watched == Parts->Form.PHUE) {
      PHUEPaint();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFCOLORGRAPH::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

// The status bar takes in its size grip only as the window shows; the window's least width must
// follow at once, or the status text is cut off until the next layout pass.
void TFCOLORGRAPH::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Parts->Form.StatusBar1->updateGeometry();
  layout()->activate();
}

void TFCOLORGRAPH::P1Paint() {
  QPainter painter(Parts->Form.P1);
  DrawHueParameterGraph(painter, Parts->Form.P1->size(), Parts->Gma, Parts->SelectedAnchor);
}

void TFCOLORGRAPH::PHUEPaint() {
  QPainter painter(Parts->Form.PHUE);
  DrawHueStrip(painter, Parts->Form.PHUE->size(), Parts->Spaces);
}

// Esc only hides the graph; the soft-proof window shows it again.
void TFCOLORGRAPH::FormKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace pomvex
