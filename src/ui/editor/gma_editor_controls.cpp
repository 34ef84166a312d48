// The gamut mapping editor's menu and controls, each wired to its command, and its panels.
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/editor/editor_icons.h"
#include "ui/editor/gma_editor.h"
#include "ui/editor/gma_editor_parts.h"
#include "ui/editor/inspection_panel.h"
#include "ui/editor/preview_panel.h"
#include "ui/editor/slice_panel.h"
#include "ui/proof/scroll_end.h"
#include "ui_gma_editor.h"

namespace pomvex {
namespace {

// Fills a place that the form keeps for a panel.
template <class TPanel>
TPanel* Place(QWidget& box, TPanel* panel) {
  // The layout installs itself on the box, and addWidget makes the box the panel's parent. Panels
  // can therefore be created without a parent, and the box owns them from here on.
  auto* layout = new QVBoxLayout(&box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  return panel;
}

// A click on `control` runs the editor's `command`.
void OnClick(Tfmakegma& editor, QAbstractButton* control, void (Tfmakegma::*command)()) {
  // With the editor as the context object, Qt drops the connection when the editor is destroyed,
  // so the captured reference is not used after that.
  QObject::connect(control, &QAbstractButton::clicked, &editor,
                   [&editor, command] { (editor.*command)(); });
}

}  // namespace

void Tfmakegma::BuildMenu() {
  auto* bar = new QMenuBar(this);
  // Needs the dialog's layout, so setupUi must have run before.
  layout()->setMenuBar(bar);
  const auto item = [this](QMenu* menu, const char* text, void (Tfmakegma::*command)()) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return action;
  };
  QMenu* file = bar->addMenu("File");
  item(file, "Open Profile", &Tfmakegma::ChooseProfile);

  QMenu* edit = bar->addMenu("Edit");
  constexpr const char* kEditItems[] = {"Hue Shift", "Spread",  "Target",
                                        "L Skew",    "L Range", "C Range"};
  for (int param = 0; param < 6; ++param) {
    QAction* action = edit->addAction(QString::fromUtf8(kEditItems[param]));
    // Qt numbers the function keys consecutively: "Hue Shift", 0, gets F1 and "C Range", 5, gets
    // F6. The seventh parameter has a radio button but no menu item.
    action->setShortcut(QKeySequence(Qt::Key_F1 + param));
    connect(action, &QAction::triggered, this, [this, param] { ChooseParameter(param); });
  }

  QMenu* gbd = bar->addMenu("GBD");
  item(gbd, "Save GBD in Profile", &Tfmakegma::SaveGbd);
  item(gbd, "Smooth Ha", &Tfmakegma::SmoothHueRings);
  item(gbd, "Smooth La", &Tfmakegma::SmoothElevationColumns);
  item(gbd, "Set Min Angle", &Tfmakegma::AskMinAngle);
  item(gbd, "Recalc Polar", &Tfmakegma::RecalcPolar);
  item(gbd, "Create GBD", &Tfmakegma::DoNothing);

  QMenu* test = bar->addMenu("Test");
  item(test, "Test Black", &Tfmakegma::TestBlack);
  item(test, "Set BP crt", &Tfmakegma::AskMonitorBlack);

  QMenu* profile = bar->addMenu("Profile");
  item(profile, "Edit Current", &Tfmakegma::EditProfile);

  QMenu* preview = bar->addMenu("Preview");
  // The function in Parts is looked up when the item is chosen, not now. This is why the menu can
  // be built before AttachPanels sets it; the two items below rely on the same.
  connect(preview->addAction("Set Preview"), &QAction::triggered, this,
          [this] { Parts->SetPreview(); });
  connect(preview->addAction("Get Preview BM"), &QAction::triggered, this,
          [this] { Parts->GetPreviewBitmap(); });
  connect(preview->addAction("Clear Black Locus"), &QAction::triggered, this,
          [this] { Parts->ClearBlackLocus(); });
}

void Tfmakegma::BuildParameterControls() {
  Ui::Tfmakegma& form = Parts->Form;
  auto* plot = new TParameterPlot(Parts->Gma(), Parts->State, form.ParameterPlotBox);
  plot->setObjectName("P1");
  Parts->P1 = plot;
  // Moving the bar is enough: its valueChanged handler takes over the slice hue and repaints both
  // plots.
  plot->OnDragStep = [this](int hue) { Parts->Form.HueBar->setValue(hue); };
  plot->OnValueChanged = [this] { RepaintSlicePlot(); };
  // The preview is redrawn row by row, so it waits for the end of the drag, while the slice
  // follows each change of a value.
  plot->OnDragEnd = [this] {
    RepaintSlicePlot();
    RedrawPreview();
  };

  // The same order as in ChooseParameter, since the position is the parameter's number.
  QRadioButton* radios[] = {form.HueShiftRadio,  form.SpreadRadio, form.TargetRadio,
                            form.LSkewRadio,     form.LRangeRadio, form.CRangeRadio,
                            form.PolarBlendRadio};
  for (int param = 0; param < 7; ++param) {
    connect(radios[param], &QRadioButton::clicked, this, [this, param] { ChooseParameter(param); });
  }

  connect(form.HueBar, &QScrollBar::valueChanged, this, [this](int value) {
    Parts->State.SliceHue = value;
    Parts->Form.HueLabel->setText(QString::number(value));
    // The slice hue and the label are taken over in any case; only the repaints are left out while
    // ShowSliceHue moves the bar, as its caller does them.
    if (Parts->MovingHueBar) return;
    RepaintSlicePlot();
    RepaintParameterPlot();
  });
  OnScrollEnd(*form.HueBar, *this, [this] { Parts->HueScrollEnded(); });

  // Runs a command that changes the record and then repaints the parameter plot, also when the
  // user cancelled its input box. The button for the chroma peaks must not be wired this way,
  // because the repaint would wipe out what it has just drawn.
  const auto tool = [this](QAbstractButton* button, void (Tfmakegma::*command)()) {
    connect(button, &QAbstractButton::clicked, this, [this, command] {
      (this->*command)();
      RepaintParameterPlot();
    });
  };
  tool(form.PeakShiftButton, &Tfmakegma::ShiftHuesToPeaks);
  tool(form.CuspTargetButton, &Tfmakegma::TargetsAtCusp);
  tool(form.CuspSpreadButton, &Tfmakegma::SpreadsFromCusp);
  tool(form.FocalRangeButton, &Tfmakegma::FocalRangesFromCusp);
  tool(form.ModelHueButton, &Tfmakegma::HueShiftsFromModel);
  tool(form.ClearParameterButton, &Tfmakegma::ClearCurrentParameter);
  // Over the plot's picture, until its next repaint.
  connect(form.ChromaPeaksButton, &QAbstractButton::clicked, this, [this] {
    const TGamutTransform& transform = Parts->Color.Transform;
    Parts->P1->DrawChromaPeaks(transform.PrinterGamut, transform.MonitorGamut);
  });
}

void Tfmakegma::BuildRecordControls() {
  Ui::Tfmakegma& form = Parts->Form;
  // `activated` comes only from a choice by the user, so filling the box from ShowSettings or
  // BuildPreset does not write to the record.
  connect(form.COMBOMETHOD, &QComboBox::activated, this,
          [this](int item) { Parts->Gma().Method = item; });

  struct TBar {
    QScrollBar* Bar;
    QLabel* Label;
    TGmaControl Field;
  };
  const TBar bars[] = {{form.ClippingBar, form.ClippingLabel, kClipping},
                       {form.ContrastBar, form.ContrastLabel, kContrast},
                       {form.SaturationBar, form.SaturationLabel, kSaturation},
                       {form.BrightnessBar, form.BrightnessLabel, kBrightness},
                       {form.GammaBar, form.GammaLabel, kGamma}};
  // Positions in hundredths, in the order of `bars`. ShowSettings replaces them with the record's
  // values at the end of the constructor.
  constexpr int kInitialPositions[] = {85, 40, 50, 50, 0};
  for (int i = 0; i < 5; ++i) {
    // A copy, because the handler below captures it and outlives the array.
    const TBar bar = bars[i];
    // Set before the handler is connected; otherwise these starting positions would overwrite the
    // record's fields, the clipping with 0.85 for instance.
    bar.Bar->setValue(kInitialPositions[i]);
    bar.Label->setText(QString::number(kInitialPositions[i]));
    connect(bar.Bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
      bar.Label->setText(QString::number(value));
      // The reverse of BarPosition: position 40 stores 0.4.
      Parts->Gma().Gma[bar.Field] = value * 0.01;
      // Clipping leaves the slice as it is; like the other bars, it has the preview redrawn once
      // the scrolling ends.
      if (bar.Field != kClipping) RepaintSlicePlot();
    });
    OnScrollEnd(*bar.Bar, *this, [this] { RedrawPreview(); });
  }

  OnClick(*this, form.ReadProfileButton, &Tfmakegma::ReadSection);
  OnClick(*this, form.WriteProfileButton, &Tfmakegma::WriteSection);
  OnClick(*this, form.CopyButton, &Tfmakegma::CopyToClipboard);
  OnClick(*this, form.DefaultsButton, &Tfmakegma::Defaults);
  OnClick(*this, form.StoreButton, &Tfmakegma::Store);
  OnClick(*this, form.RecallButton, &Tfmakegma::Recall);
  form.ReadProfileButton->setIcon(ReadProfileIcon());
  form.WriteProfileButton->setIcon(WriteProfileIcon());
  form.CopyButton->setIcon(CopyTextIcon());
  form.DefaultsButton->setIcon(DefaultsIcon());
  form.StoreButton->setIcon(StoreIcon());
  form.RecallButton->setIcon(RecallIcon());
  form.DefaultsButton->setToolTip("Defaults");
  form.StoreButton->setToolTip("Store");
  form.RecallButton->setToolTip("Recall");

  // The slots and the presets tell the buttons of the mouse apart.
  for (QWidget* control :
       std::initializer_list<QWidget*>{form.Slot1Button, form.Slot2Button, form.AcuratePresetButton,
                                       form.SaturationPresetButton, form.PhotoPresetButton,
                                       form.DefaultPresetButton, form.LABEL_PROFILE}) {
    // A further widget also needs its own case in eventFilter, which tells the widgets apart by
    // their pointers.
    control->installEventFilter(this);
  }
  const QAbstractButton* presets[] = {form.AcuratePresetButton, form.SaturationPresetButton,
                                      form.PhotoPresetButton, form.DefaultPresetButton};
  for (int i = 0; i < 4; ++i) {
    // `i` is the index into GmaPresets(), so this order and the one in eventFilter must change
    // together.
    connect(presets[i], &QAbstractButton::clicked, this, [this, i] { BuildPreset(i); });
  }
}

void Tfmakegma::BuildBoundaryControls() {
  Ui::Tfmakegma& form = Parts->Form;
  OnClick(*this, form.SaveGbdButton, &Tfmakegma::SaveGbd);
  OnClick(*this, form.SmoothInkButton, &Tfmakegma::SmoothInk);
  OnClick(*this, form.MakeGamutButton, &Tfmakegma::DoNothing);
  OnClick(*this, form.CrtButton, &Tfmakegma::RebuildMonitor);
  OnClick(*this, form.SetViewButton, &Tfmakegma::SetView);
}

// Creates the three panels and puts functions that call them into Parts. The rest of the editor
// reaches the panels through these functions and needs none of their headers. The functions hold
// plain pointers, so they may be called only while the panels live.
void Tfmakegma::AttachPanels() {
  TParts& parts = *Parts;
  Ui::Tfmakegma& form = parts.Form;
  TSlicePanel* slice =
      Place(*form.SlicePanelBox, new TSlicePanel(parts.Color, parts.State, *this, nullptr));
  TPreviewPanel* preview =
      Place(*form.PreviewPanelBox,
            new TPreviewPanel(parts.Color, parts.User, parts.State, *this, nullptr));
  TInspectionPanel* inspection =
      Place(*form.InspectionPanelBox,
            new TInspectionPanel(parts.Color, parts.User, parts.State, *this, nullptr));
  // The destructor deletes what is listed here. A panel left out would live until the dialog
  // deletes its children, when Parts, with the state that the panel refers to, is already gone.
  parts.Panels = {slice, preview, inspection};
  parts.RepaintSlice = [slice] { slice->RepaintSlicePlot(); };
  parts.HueScrollEnded = [slice] { slice->HueScrollEnded(); };
  parts.MarkSelectedColor = [slice](TRgb color) { slice->MarkSelectedColor(color); };
  parts.RedrawPreview = [preview] { preview->RedrawPreview(); };
  parts.SetImage = [preview](const QImage& image) { preview->SetImage(image); };
  parts.SetPreview = [preview] { preview->SetPreviewCommand(); };
  parts.GetPreviewBitmap = [preview] { preview->GetPreviewBitmap(); };
  parts.ClearBlackLocus = [preview] { preview->ClearBlackLocus(); };
  parts.InspectColor = [inspection](TRgb color) { inspection->TakeColor(color); };
}

}  // namespace pomvex
