/*
 * Wires the option buttons to the caller's commands and draws the gamut slice from a proof state
 * held by reference, which must outlive the page. The draw functions are set once in the
 * constructor and run at each paint, reading the state as it is then. RepaintGamutPlot therefore
 * only renews the angle text and asks for a new paint.
 */
#include "ui/proof/options_page.h"

#include <QLocale>

#include "drawing/proof_plots.h"
#include "ui_options_page.h"

namespace pomvex {

TOptionsPage::TOptionsPage(TProofState& state, const TOptionsCommands& commands, QWidget* parent)
    : QWidget(parent), State(state), Form(new Ui::TOptionsPage) {
  Form->setupUi(this);
  // Each slot holds its own copy of the command, so the struct passed in may go once the
  // constructor ends. An empty command would throw when its button is clicked.
  const auto run = [](const std::function<void()>& command) { return [command] { command(); }; };
  connect(Form->DADDALL, &QPushButton::clicked, this, run(commands.AddAll));
  connect(Form->DPRINT, &QPushButton::clicked, this, run(commands.Samples));
  connect(Form->openGma, &QPushButton::clicked, this, run(commands.OpenGma));
  connect(Form->saveGma, &QPushButton::clicked, this, run(commands.SaveGma));
  connect(Form->calibration, &QPushButton::clicked, this, run(commands.Calibration));
  connect(Form->blackGeneration, &QPushButton::clicked, this, run(commands.BlackGeneration));
  connect(Form->advanced, &QPushButton::clicked, this, run(commands.Advanced));
  connect(Form->makeDefault, &QPushButton::clicked, this, run(commands.MakeDefault));
  connect(Form->hideOptions, &QPushButton::clicked, this, [this] { State.HidePages(); });

  Form->P8->SetDraw([this](QPainter& painter, QSize size) {
    const TSlicePlotColors colors = {State.Selection.Color, State.Selection.Reproduction};
    painter.drawImage(0, 0,
                      RenderHueSlicePlot(State.Engine, size, colors, State.Memory.SelectedHueDeg,
                                         State.OptionsShown));
  });
  const auto legend = [](QColor pen) {
    return [pen](QPainter& painter, QSize size) {
      painter.setPen(pen);
      painter.setBrush(Qt::white);
      // A one-pixel outline reaches one pixel past the given width and height: a 20 x 10 box needs
      // 19 x 9 to show all four edges.
      painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    };
  };
  Form->monitorLegend->SetDraw(legend(Qt::black));
  Form->printerLegend->SetDraw(legend(QColor(0, 0, 128)));
  QPalette navy = Form->printerLegendText->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Form->printerLegendText->setPalette(navy);
}

// Defined here, where the form's class is complete, as unique_ptr needs in order to delete it.
TOptionsPage::~TOptionsPage() = default;

void TOptionsPage::RepaintGamutPlot() {
  const double degrees = SlicePlotHueDegrees(State.Engine, State.Selection.Color);
  Form->hueAngle->setText("Hue Angle: " + QLocale().toString(degrees, 'f', 1) + " Deg.");
  Form->P8->update();
}

}  // namespace pomvex
