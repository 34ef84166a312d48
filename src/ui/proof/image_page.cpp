#include "ui/proof/image_page.h"

#include "ui/proof/scroll_end.h"
#include "ui_image_page.h"

namespace pomvex {
namespace {

constexpr TGmaControl kControls[] = {kClipping, kContrast, kSaturation, kBrightness, kGamma};

}  // namespace

TImagePage::TImagePage(TProofState& state, QWidget* parent)
    : QWidget(parent), State(state), Form(new Ui::TImagePage) {
  Form->setupUi(this);
  const QPushButton* resets[] = {Form->dclipreset, Form->dcontrastreset, Form->dsaturationreset,
                                 Form->dbrightnessreset, Form->dgammareset};
  for (int i = 0; i < 5; ++i) {
    const TGmaControl control = kControls[i];
    QSlider& slider = SliderOf(control);
    connect(&slider, &QSlider::valueChanged, this,
            [this, control](int position) { SliderChanged(control, position); });
    OnScrollEnd(slider, *this, [this] { Refresh(); });
    connect(resets[i], &QPushButton::clicked, this, [this, control] { ResetToDefault(control); });
  }
  const struct {
    QPushButton* Less;
    QPushButton* More;
    TGmaControl Control;
  } pairs[] = {{Form->dlesscontrast, Form->dmorecontrast, kContrast},
               {Form->dlesssaturation, Form->dmoresaturation, kSaturation},
               {Form->dlessbrightness, Form->dmorebrightness, kBrightness},
               {Form->dlessgamma, Form->dmoregamma, kGamma}};
  for (const auto& pair : pairs) {
    const TGmaControl control = pair.Control;
    connect(pair.Less, &QPushButton::clicked, this, [this, control] { NudgeBy(control, -1); });
    connect(pair.More, &QPushButton::clicked, this, [this, control] { NudgeBy(control, 1); });
  }
  connect(Form->nudge, &QScrollBar::valueChanged, this,
          [this](int position) { Form->nudgeValue->setText(PercentLabel(position)); });
  connect(Form->hideImage, &QPushButton::clicked, this, [this] { State.HidePages(); });
  for (const TGmaControl control : kControls) ShowLabel(control, SliderOf(control).value());
}

TImagePage::~TImagePage() = default;

QSlider& TImagePage::SliderOf(TGmaControl control) const {
  switch (control) {
    case kClipping:
      return *Form->scclipping;
    case kContrast:
      return *Form->sccontrast;
    case kSaturation:
      return *Form->scsaturation;
    case kBrightness:
      return *Form->scbrightness;
    case kGamma:
      break;
  }
  return *Form->scgamma;
}

void TImagePage::ShowAdjustments() {
  for (const TGmaControl control : kControls) {
    int position = SliderPosition(State.Gma().Gma[control]);
    // A gamma of 0 means none, which the slider shows in its middle.
    if (control == kGamma && position == 0) position = 50;
    SliderOf(control).setValue(position);
  }
}

void TImagePage::SliderChanged(TGmaControl control, int position) {
  State.Gma().Gma[control] = position * 0.01;
  ShowLabel(control, position);
}

void TImagePage::ShowLabel(TGmaControl control, int position) {
  QLabel* labels[] = {Form->labelclipping, Form->labelcontrast, Form->labelsaturation,
                      Form->labelbrightness, Form->labelgamma};
  labels[control - kClipping]->setText(control == kGamma ? GammaLabel(position)
                                                         : PercentLabel(position));
}

void TImagePage::ResetToDefault(TGmaControl control) {
  State.Gma().Gma[control] = State.BaselineGma.Gma[control];
  ShowAdjustments();
  Refresh();
}

void TImagePage::NudgeBy(TGmaControl control, int sign) {
  QSlider& slider = SliderOf(control);
  const TNudge nudged = Nudge(slider.value(), sign * Form->nudge->value());
  if (nudged.AtEnd) State.User.Beep();
  slider.setValue(nudged.Position);
  Refresh();
}

void TImagePage::Refresh() {
  State.RefreshPreview();
  State.RepaintPicture();
}

}  // namespace pomvex
