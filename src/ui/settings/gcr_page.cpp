/*
 * Chooses the black generation of the session by preset, mode or a separate dialog, and graphs the
 * outcome. ChoosePreset and SetMode build a changed copy of the record and hand it to SetRecord,
 * which stores it and draws again. UpdateGcrPage goes the other way and sets the radios from the
 * stored record.
 */
#include "ui/settings/gcr_page.h"

#include "base/counted_string.h"
#include "base/ini_file.h"
#include "drawing/black_gen_graph.h"
#include "driver/dialogs.h"
#include "ui_gcr_page.h"

namespace pomvex {
namespace {

constexpr QSize kGraphSize = {154, 155};

// The radios, and the presets that they stand for. The heavy preset has none.
constexpr int kRadioPresets[] = {0, 1, 2, 4};

// An exclusive group keeps one button checked, so that rule has to be off while all of them are
// cleared.
void Uncheck(QButtonGroup& group) {
  group.setExclusive(false);
  for (QAbstractButton* button : group.buttons()) button->setChecked(false);
  group.setExclusive(true);
}

}  // namespace

TGcrPage::TGcrPage(TSettingsSession& session) : Session(session), Form(new Ui::TGcrPage) {
  Form->setupUi(this);
  // These ids count radios, not presets; kRadioPresets translates them. Radio 3 stands for preset
  // 4, so preset 3 cannot be reached from here.
  Presets.addButton(Form->rNormalUCR, 0);
  Presets.addButton(Form->rnoucr, 1);
  Presets.addButton(Form->rLightUCR, 2);
  Presets.addButton(Form->rHeavyUCR, 3);
  Modes.addButton(Form->RMode0, 0);
  Modes.addButton(Form->rMode1, 1);
  Form->paintboxUCR->SetBordered(true);

  connect(&Presets, &QButtonGroup::idClicked, this, &TGcrPage::ChoosePreset);
  connect(&Modes, &QButtonGroup::idClicked, this, &TGcrPage::SetMode);
  connect(Form->defaultGcr, &QPushButton::clicked, this, [this] {
    if (!Form->rNormalUCR->isChecked()) ChoosePreset(0);
  });
  connect(Form->buttonsetUCR, &QPushButton::clicked, this, &TGcrPage::EditCustom);
  connect(Form->testPrint, &QPushButton::clicked, this, &TGcrPage::UpdateGcrPage);
  connect(Form->ucrHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->ucrHelp, "UCR Settings"); });
}

TGcrPage::~TGcrPage() = default;

void TGcrPage::UpdateGcrPage() {
  const TBlackGeneration& record = Session.Settings().BlackGeneration;
  // Clearing first matters: a record that matches none of the four presets must leave no radio
  // marked.
  Uncheck(Presets);
  for (int radio = 0; radio < 4; ++radio) {
    if (SameBlackGen(record, BlackGenPresets[kRadioPresets[radio]].Settings)) {
      Presets.button(radio)->setChecked(true);
    }
  }
  // Any mode other than 1 is shown as mode 0; the record itself is not changed.
  Modes.button(record.Mode == 1 ? 1 : 0)->setChecked(true);
  DrawGraph();
}

void TGcrPage::ChoosePreset(int radio) {
  TBlackGeneration record = BlackGenPresets[kRadioPresets[radio]].Settings;
  // The ink limit in force survives the change of preset; the rest of the record comes from the
  // preset.
  record.InkLimit = Session.Settings().BlackGeneration.InkLimit;
  SetRecord(record);
  // A click has already checked the radio, but the default button also calls this method and needs
  // the mark set.
  Presets.button(radio)->setChecked(true);
}

void TGcrPage::EditCustom() {
  TDriver& driver = Session.Driver;
  try {
    ChooseSettings(driver, POMVEX_CHOOSE_BLACK_GENERATION);
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
  }
  UpdateGcrPage();
}

void TGcrPage::SetMode(int mode) {
  TBlackGeneration record = Session.Settings().BlackGeneration;
  record.Mode = mode;
  SetRecord(record);
}

// The record is kept in two places, the session's settings and the driver's colour state. Changes
// made on this page go through here so that both get the same one.
void TGcrPage::SetRecord(const TBlackGeneration& record) {
  Session.Settings().BlackGeneration = record;
  Session.Driver.Color.CurrentBlackGen = record;
  DrawGraph();
}

// The profile's curves are read on their own: the colour engine keeps the profile that it has.
void TGcrPage::DrawGraph() {
  const TPrinterSettings& settings = Session.Settings();
  const TBlackGeneration& record = settings.BlackGeneration;
  const std::string path = ResolveProfilePath(Session.Driver.Color, TextOf(settings.ProfilePath));
  const TIniFile profile = TIniFile::LoadOrEmpty(path);
  TLoadedCurves curves;
  // With an empty profile the curves stay as constructed, and the graph is drawn from the record
  // all the same.
  if (!profile.Empty()) curves = LoadProfileCurves(profile, 0);
  Form->paintboxUCR->SetPicture(DrawBlackGenGraph(record, curves, kGraphSize));
  Form->paintboxUCR->setToolTip(
      QString::asprintf("Data: %.2f , %.2f , %.2f ,%.2f Limit: %d Mode: %d", record.Begin,
                        record.Smoothing, record.End, record.Effect, record.InkLimit, record.Mode));
}

}  // namespace pomvex
