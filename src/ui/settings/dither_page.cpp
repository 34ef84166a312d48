/*
 * Edits the screening settings of the session and tries them on a sample picture. The slots write
 * one setting, or all the angles, into the session and then call UpdateDitherPage, which brings
 * the controls into line and draws the preview from the same settings. The constructor loads no
 * settings, so UpdateDitherPage has to run before the page shows them. A method's number serves as
 * stored value, radio id and index of its text, and a channel's number as list index and index of
 * its angle.
 */
#include "ui/settings/dither_page.h"

#include <QColorDialog>
#include <QSignalBlocker>

#include "drawing/dither_sample.h"
#include "driver/dither_preview.h"
#include "ui_dither_page.h"

namespace pomvex {
namespace {

struct TMethodText {
  const char* Title;
  const char* Description;
};

// Indexed by the method's number, so the order must match the radios in the constructor.
constexpr TMethodText kMethodTexts[] = {
    {"Error Diffusion",
     "Error Diffusion (Floyd Steinburg) is a high quality dither. It is ideal for gradual blends, "
     "and detailed artwork. It is not suited for high speed applications due to increased file "
     "size, and processing time."},
    {"Ordered Dither",
     "Ordered Dither (Bayer) is a dispersed dot dither. It requires very little time to "
     "calculate, and produces very small output files, making it ideal for high speed "
     "applications. It is not suited for very subtle graduations, and suffers from slight "
     "banding."},
    {"Fine Dispersed Dot Screen",
     "Fine FM Screen is a high quality stochastic dispersed dot screen. It represents the best "
     "compromise between the quality of error diffusion, and the processing speed of Ordered "
     "dither. It offers a more uniform pattern, avoiding worm like artifacts, at the expense of "
     "appearing slightly grainy."},
    {"Clustered Dot Screen",
     "Clustered Dot Screens are useful for printers that have difficulty printing individual "
     "dots. They are also less sensative to individual machines, making them suitable when no "
     "profile information is available."},
    {"Custom Screen",
     "Custom Screens can be created using the Screen Editor utility. This allows application "
     "specific screens to be implimented by the user."},
    {"Multi-Custom Screen",
     "Multi-Custom Screens can be created using the Screen Editor utility. Allowing "
     "precalculated screen rotations to improve both speed and output quality."},
};

// The position in this list is the index into ScreenAngles; the digits in the names are for the
// reader.
constexpr const char* kChannelNames[] = {"0. Black",
                                         "1. Cyan",
                                         "2. Magenta",
                                         "3. Yellow",
                                         "4. Orange / Light Cyan",
                                         "5. Green / Light Magenta",
                                         "6. Med. Cyan",
                                         "7. Med. Magenta"};

// One angle a channel in the order of kChannelNames: 45 for black, 15 for cyan, 75 for magenta, 90
// for yellow and so on.
constexpr std::array<double, 8> kDefaultAngles = {45, 15, 75, 90, 15, 45, 55, 75};

}  // namespace

TDitherPage::TDitherPage(TSettingsSession& session)
    : Session(session), Form(new Ui::TDitherPage), Sample(DrawDitherSample()) {
  Form->setupUi(this);
  QAbstractButton* radios[] = {Form->rfsdither0, Form->rfsdither1, Form->rfsdither2,
                               Form->rfsdither3, Form->rfsdither4, Form->rfsdither5};
  for (int method = 0; method < 6; ++method) Methods.addButton(radios[method], method);
  for (const char* name : kChannelNames) Form->channelList->addItem(name);
  // Done before the signals are connected, so nothing reacts yet. With no channel chosen,
  // ShowChannelAngle disables the angle edit.
  Form->channelList->setCurrentIndex(-1);
  Form->preview->SetBordered(true);

  // idClicked answers to clicks and not to setChecked, so UpdateDitherPage can mark a radio
  // without coming back through SetMethod.
  connect(&Methods, &QButtonGroup::idClicked, this, &TDitherPage::SetMethod);
  connect(Form->spinnoise, &QSpinBox::valueChanged, this, &TDitherPage::SetNoise);
  // The check box is read when the preview is drawn and is not stored in the settings.
  connect(Form->cblackwhite, &QCheckBox::toggled, this, &TDitherPage::UpdateDitherPage);
  connect(Form->solid, &QPushButton::clicked, this, &TDitherPage::FillSolid);
  connect(Form->gradient, &QPushButton::clicked, this,
          [this] { SetSample(DrawGreyGradient(Sample.size())); });
  connect(Form->channelList, &QComboBox::currentIndexChanged, this, &TDitherPage::ShowChannelAngle);
  connect(Form->rxscreenangle, &QDoubleSpinBox::valueChanged, this, &TDitherPage::SetAngle);
  connect(Form->defaultAngles, &QPushButton::clicked, this, [this] { SetAngles(kDefaultAngles); });
  // The empty braces make an array of eight zeros, so every channel's angle becomes 0.
  connect(Form->resetAngles, &QPushButton::clicked, this, [this] { SetAngles({}); });
  connect(Form->ditherHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->ditherHelp, "Dither"); });
}

TDitherPage::~TDitherPage() = default;

void TDitherPage::UpdateDitherPage() {
  TPrinterSettings& settings = Session.Settings();
  const int method = settings.DitherMethod;
  // Guards the lookups of button and text, since the stored number may be outside 0 to 5.
  if (method >= 0 && method < 6) {
    Methods.button(method)->setChecked(true);
    Form->methodTitle->setText(kMethodTexts[method].Title);
    Form->methodText->setText(kMethodTexts[method].Description);
  } else {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the radios are cleared. An unknown method then shows none marked.
    Methods.setExclusive(false);
    for (QAbstractButton* radio : Methods.buttons()) radio->setChecked(false);
    Methods.setExclusive(true);
  }
  // Error diffusion shows the note on noise, the other methods the panel of angles.
  const bool diffusion = method == kErrorDiffusion;
  Form->noiseNote->setVisible(diffusion);
  Form->anglePanel->setVisible(!diffusion);
  ShowChannelAngle();

  // A value beyond the edit's range is shown clamped, and the clamped value is then stored.
  {
    // Without the blocker, setValue would call SetNoise, which would enter this method again
    // before it is done. A stored 200 goes in as 128, a stored -5 as 0.
    const QSignalBlocker quiet(Form->spinnoise);
    Form->spinnoise->setValue(std::clamp(settings.Noise, 0, 128));
  }
  settings.Noise = Form->spinnoise->value();

  // Comes last, so that the preview uses the noise as just stored.
  Form->preview->SetPicture(ScreenDitherPreview(settings, Session.Driver.Screens,
                                                Session.Driver.Folders, Sample,
                                                Form->cblackwhite->isChecked()));
}

// Changes the page's own picture alone; the session's settings are not touched.
void TDitherPage::SetSample(const QImage& sample) {
  Sample = sample;
  UpdateDitherPage();
}

void TDitherPage::SetMethod(int method) {
  Session.Settings().DitherMethod = method;
  UpdateDitherPage();
}

void TDitherPage::SetNoise(int noise) {
  Session.Settings().Noise = noise;
  UpdateDitherPage();
}

void TDitherPage::ShowChannelAngle() {
  // The setValue below can emit valueChanged and so enter SetAngle, which returns while
  // Session.Updating is set. Otherwise merely showing an angle would store it again, rounded to
  // the decimals of the edit.
  const TUpdating updating(Session);
  const int channel = Form->channelList->currentIndex();
  Form->rxscreenangle->setEnabled(channel >= 0);
  if (channel >= 0) Form->rxscreenangle->setValue(Session.Settings().ScreenAngles[channel]);
}

void TDitherPage::SetAngle(double degrees) {
  const int channel = Form->channelList->currentIndex();
  // Channel -1 means that none is chosen and would index before the start of ScreenAngles.
  if (Session.Updating || channel < 0) return;
  Session.Settings().ScreenAngles[channel] = degrees;
  UpdateDitherPage();
}

void TDitherPage::SetAngles(const std::array<double, 8>& degrees) {
  // Overwrites all eight angles. The update that follows also reloads the edit, so a chosen
  // channel shows its new angle at once.
  std::ranges::copy(degrees, Session.Settings().ScreenAngles);
  UpdateDitherPage();
}

void TDitherPage::FillSolid() {
  const QColor color = QColorDialog::getColor(Qt::white, this, "Solid");
  // A cancelled colour dialog returns an invalid colour, and the sample then stays.
  if (!color.isValid()) return;
  // Takes the size of the present sample, as the gradient does, so the preview's input keeps its
  // dimensions.
  QImage solid(Sample.size(), QImage::Format_RGB32);
  solid.fill(color);
  SetSample(solid);
}

}  // namespace pomvex
