// A window list of the test's own, with a stand-in for the soft-proof window, over a profile and a
// picture of the sample job.
#pragma once

#include <QLabel>
#include <QMdiArea>
#include <QPointer>

#include "base/counted_string.h"
#include "color/gamut_mapping.h"
#include "support/sample_job.h"
#include "support/window_test.h"
#include "ui/proof/sample_window.h"
#include "ui/proof/window_holder.h"

namespace pomvex::test {

// Takes a record into the engine as the soft-proof window does, or refuses it, as that window does
// while another of its commands lets messages through.
class TFakeSoftProof : public TSoftProof {
 public:
  explicit TFakeSoftProof(TColorEngine& color) : Color(color) {}

  void LoadGma(const TGamutMapping& gma, bool disableAdd) override {
    if (Refuse) return;
    Color.Transform.CurrentGma = gma;
    Loaded.push_back(TextOf(gma.Desc));
    AddDisabled = disableAdd;
  }
  void AddAllPresets() override { ++AddAlls; }
  void PrintSamples() override { ++Prints; }
  void BringToFront() override { ++Fronts; }
  void RepaintPicture() override {}

  TColorEngine& Color;
  bool Refuse = false;
  std::vector<std::string> Loaded;
  bool AddDisabled = false;
  int AddAlls = 0;
  int Prints = 0;
  int Fronts = 0;
};

class TSampleWindowTest : public TWindowTest {
 protected:
  TSampleWindowTest() {
    LoadProfile(Color, WriteSampleProfile(Sandbox), false);
    SetPreviewBitmap(Color, SamplePicture(400, 300));
    List = new TFWINDOWHOLDER(Color, User, Proof, nullptr);
  }
  ~TSampleWindowTest() override { delete List; }

  // A record of the profile's default mapping, with a saturation of its own.
  TGamutMapping Record(const std::string& desc, double saturation) {
    TGamutMapping gma = Color.Transform.CurrentGma;
    Assign(gma.Desc, desc);
    gma.Gma[kSaturation] = saturation;
    return gma;
  }

  TFGMAWINDOW& Add(const std::string& desc, double saturation = 0.5) {
    const TGamutMapping gma = Record(desc, saturation);
    const TGamutMapping kept = Color.Transform.CurrentGma;
    const QImage picture = GetPreviewBitmap(Color, gma, 0, 0);
    SetGmaSettings(Color, kept);
    return List->AddSampleWindow(picture, gma, desc, TFWINDOWHOLDER::TView::Small, true);
  }

  QMdiArea& Panel() const { return *List->findChild<QMdiArea*>("Panel1"); }

  std::vector<TFGMAWINDOW*> Windows() const {
    std::vector<TFGMAWINDOW*> windows;
    for (QMdiSubWindow* window : Panel().subWindowList()) {
      windows.push_back(static_cast<TFGMAWINDOW*>(window));
    }
    return windows;
  }

  std::string StatusItems() const {
    return List->findChild<QLabel*>("ItemsPanel")->text().toStdString();
  }

  TColorEngine& Color = Driver.Color;
  TFakeSoftProof Proof{Color};
  QPointer<TFWINDOWHOLDER> List;
  TScript Operator;
};

}  // namespace pomvex::test
