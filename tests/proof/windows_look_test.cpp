// Every window of the soft proof and of the gamut mapping editor, at 100 % and at 200 %, with a
// picture and a profile loaded: no text is cut off, and a picture of each is left in the test
// folder for a person to look at. The header picture editor starts the desktop's own program, so
// its tests look at it with a program of theirs.
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "base/counted_string.h"
#include "support/sample_job.h"
#include "support/window_look.h"
#include "ui/editor/gma_editor.h"
#include "ui/proof/color_chart.h"
#include "ui/proof/color_graph.h"
#include "ui/proof/monitor_calibration.h"
#include "ui/proof/print_wizard.h"
#include "ui/proof/soft_proof_window.h"
#include "ui/proof/window_holder.h"

namespace pomvex {
namespace {

class TProofLook : public test::TWindowsLook {
 protected:
  explicit TProofLook(int scale) : TWindowsLook(scale) {
    LoadProfile(Driver.Color, test::WriteSampleProfile(Sandbox), /*withTable=*/false);
    SetPreviewBitmap(Driver.Color, test::SamplePicture(320, 240));
  }

  void LookAtEveryWindow();

  TSoftProofMemory ProofMemory;
  TEditorMemory EditorMemory;
};

void TProofLook::LookAtEveryWindow() {
  TFPREVIEWGMA proof(Driver.Color, User, ProofMemory);
  proof.LoadGma(Driver.Color.Transform.CurrentGma, false);
  Look(proof, "soft-proof");
  for (const char* page : {"dcolor", "dimage", "dadvanced"}) {
    test::Click(*proof.findChild<QToolButton*>(page));
    Look(proof, std::string("soft-proof-") + page);
  }

  TFWINDOWHOLDER list(Driver.Color, User, proof, &proof);
  const QImage picture = RenderPreview(Driver.Color.Preview, 0, 0);
  for (int window = 0; window < 3; ++window) {
    list.AddSampleWindow(picture, Driver.Color.Transform.CurrentGma, "Sample",
                         TFWINDOWHOLDER::TView::Small,
                         /*atOffset=*/true);
  }
  list.tooltileClick();
  Look(list, "window-list");
  list.hide();

  TFCOLORGRAPH graph(Driver.Color.Spaces, Driver.Color.Transform.CurrentGma, &proof);
  Look(graph, "parameter-graph");
  graph.hide();
  proof.hide();

  Tfcolchart chart(Driver.Color, User, nullptr);
  Look(chart, "color-chart");
  chart.hide();

  TFCRTSET monitor(
      Driver.Color, User, [] {}, nullptr);
  Look(monitor, "monitor-calibration");
  monitor.hide();

  Tfprintwiz wizard(Driver.Color, User, nullptr);
  wizard.SetSamples({Driver.Color.Transform.CurrentGma, Driver.Color.Transform.CurrentGma});
  wizard.CalculateLayout();
  auto& steps = *wizard.findChild<QStackedWidget*>("PageControl1");
  for (int step = 0; step < steps.count(); ++step) {
    steps.setCurrentIndex(step);
    Look(wizard, "print-wizard-" + std::to_string(step + 1));
  }
  wizard.hide();

  Tfmakegma editor(Driver.Color, User, EditorMemory, nullptr);
  editor.SetProfilePath(Driver.Color.ProfilePath);
  editor.SetImage(RenderPreview(Driver.Color.Preview, 0, 0));
  Look(editor, "gma-editor");
  editor.hide();
}

using ProofWindowsAtOneHundred = test::TAtScale<TProofLook, 1>;
using ProofWindowsAtTwoHundred = test::TAtScale<TProofLook, 2>;

TEST_F(ProofWindowsAtOneHundred, CutNoTextOff) { LookAtEveryWindow(); }
TEST_F(ProofWindowsAtTwoHundred, CutNoTextOff) { LookAtEveryWindow(); }

}  // namespace
}  // namespace pomvex
