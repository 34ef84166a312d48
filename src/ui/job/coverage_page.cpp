/*
 * Shows how much of each ink the preview has used, as gauges, percentages and a graph that grows
 * with the job. Measure takes new sums from the preview, adds a step to the graph and refreshes
 * the numbers; the paper box just recomputes them from the stored Usage. The widget arrays, the
 * ink colours and the sums share one channel order, which starts with black.
 */
#include "ui/job/coverage_page.h"

#include "ui_coverage_page.h"

namespace pomvex {
namespace {

constexpr QSize kGraphSize = {400, 112};

void ColorGauge(QProgressBar& gauge, QColor ink) {
  QPalette colors = gauge.palette();
  colors.setColor(QPalette::Highlight, ink);
  // The gauge's text lies over the ink, so dark inks get white text: blue has a grey of 39 and
  // gets white, yellow 215 and gets black.
  colors.setColor(QPalette::HighlightedText, qGray(ink.rgb()) < 128 ? Qt::white : Qt::black);
  gauge.setPalette(colors);
}

}  // namespace

TCoveragePage::TCoveragePage(QWidget* parent) : QWidget(parent), Form(new Ui::TCoveragePage) {
  Form->setupUi(this);
  Gauges = {Form->blackGauge,  Form->cyanGauge,  Form->magentaGauge, Form->yellowGauge,
            Form->orangeGauge, Form->greenGauge, Form->redGauge,     Form->blueGauge};
  Coverages = {Form->blackCoverage,  Form->cyanCoverage,   Form->magentaCoverage,
               Form->yellowCoverage, Form->orangeCoverage, Form->greenCoverage,
               Form->redCoverage,    Form->blueCoverage};
  for (int channel = 0; channel < kInkCount; ++channel)
    ColorGauge(*Gauges[channel], InkColor(channel));
  Form->inkGraph->SetPicture(NewInkGraph(kGraphSize, palette().button().color()));
  connect(Form->includePaper, &QAbstractButton::toggled, this, &TCoveragePage::ShowUsage);
}

TCoveragePage::~TCoveragePage() = default;

void TCoveragePage::Measure(const TStatusPreview& preview) {
  // The old sums are kept while Usage is replaced, since the new piece of graph runs from them to
  // the new ones.
  const TInkUsage before = std::exchange(Usage, MeasureInkUsage(preview));
  ExtendInkGraph(Form->inkGraph->EditPicture(), preview, before, Usage);
  ShowUsage();
}

void TCoveragePage::ShowUsage() {
  for (int channel = 0; channel < kInkCount; ++channel) {
    Gauges[channel]->setValue(Usage.Share(channel, Form->includePaper->isChecked()));
    Coverages[channel]->setText(QString("%1 %").arg(Usage.Coverage(channel)));
  }
}

}  // namespace pomvex
