#include "ui/proof/monitor_calibration.h"

#include <QKeyEvent>
#include <QPainter>
#include <system_error>

#include "base/number_text.h"
#include "base/text.h"
#include "platform/desktop.h"
#include "ui/proof/monitor_settings.h"
#include "ui/widgets/labels.h"
#include "ui_monitor_calibration.h"

namespace pomvex {
namespace {

constexpr const char* kPalettePresets[] = {"1200", "500", "1000", "1500", "2000"};
constexpr int kHeightWithGamma = 600;
constexpr int kHeightWithoutGamma = 385;

// The windows show numbers with the locale's separator, which the edits read back either way.
char DecimalPoint() { return QLocale().decimalPoint() == "," ? ',' : '.'; }

QString ShownNumber(double value) {
  return QString::fromStdString(ModelNumberText(value, DecimalPoint()));
}

// A plus for adding to the list, or a page of lines for editing it; drawn for each scaling.
QIcon ListIcon(bool add) {
  QIcon icon;
  for (const int ratio : {1, 2}) {
    QPixmap pixmap(16 * ratio, 16 * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (add) {
      painter.setPen(QPen(QColor(0, 110, 0), 2.5));
      painter.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
      painter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    } else {
      painter.setPen(QPen(Qt::darkBlue, 1));
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(3.5, 1.5, 9, 13));
      for (const double y : {4.5, 7.5, 10.5}) painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

struct TFCRTSET::TParts {
  TColorEngine& Color;
  TUserInterface& User;
  std::function<void()> RepaintProof;
  Ui::TFCRTSET Form;
  std::vector<TMonitorEntry> List;
  TMonitorModel MonitorModelAtShow;

  std::array<QLineEdit*, 20> NumberEdits() const {
    const Ui::TFCRTSET& f = Form;
    return {f.editRX, f.EDITRY, f.editrz, f.EDITRG, f.EDITGX, f.EDITGY, f.editgz,
            f.EDITGG, f.EDITBX, f.EDITBY, f.editbz, f.EDITBG, f.EDITWX, f.EDITWY,
            f.editwz, f.EDITFX, f.EDITFY, f.editfz, f.EDITFB, f.EDITFR};
  }
  std::array<QSlider*, 3> GammaSliders() const { return {Form.SCR, Form.SCG, Form.SCB}; }
  std::array<TGammaTestBox*, 3> GammaBoxes() const { return {Form.PR, Form.PG, Form.PB}; }
  std::array<QLabel*, 3> GammaLabels() const { return {Form.LBR, Form.LBG, Form.LBB}; }
  std::array<QLineEdit*, 3> GammaEdits() const { return {Form.EDITRG, Form.EDITGG, Form.EDITBG}; }
};

TFCRTSET::TFCRTSET(TColorEngine& color, TUserInterface& user, std::function<void()> repaintProof,
                   QWidget* parent)
    : QDialog(parent), Parts(new TParts{color, user, std::move(repaintProof), {}, {}, {}}) {
  Ui::TFCRTSET& form = Parts->Form;
  form.setupUi(this);
  form.addToList->setIcon(ListIcon(true));
  form.editList->setIcon(ListIcon(false));
  form.palettePresets->setCurrentIndex(-1);
  auto* path = new TValueLabel(form.StatusBar1);
  path->setObjectName("iniPath");
  form.StatusBar1->addWidget(path, 1);
  for (int channel = 0; channel < 3; ++channel) {
    TGammaTestBox& box = *Parts->GammaBoxes()[channel];
    box.SetChannel(channel);
    box.Patch().setObjectName(box.objectName() + "1");
  }
  ConnectEdits();
  ConnectSliders();
  ConnectButtons();
  FormCreate();
}

void TFCRTSET::ConnectEdits() {
  QLineEdit* palette = Parts->Form.editdp;
  const int numberWidth = fontMetrics().horizontalAdvance("-0000.000000") + 12;
  for (QLineEdit* edit : Parts->NumberEdits()) {
    edit->setMinimumWidth(numberWidth);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { editWXExit(*edit); });
  }
  palette->setMinimumWidth(numberWidth);
  connect(palette, &QLineEdit::editingFinished, this, [this, palette] { editWXExit(*palette); });
}

void TFCRTSET::ConnectSliders() {
  Ui::TFCRTSET& form = Parts->Form;
  // The end of a drag, or a step by key or by a click beside the handle.
  const auto onScrollEnd = [this](QSlider* slider, const std::function<void()>& scrolled) {
    connect(slider, &QSlider::sliderReleased, this, scrolled);
    connect(slider, &QSlider::actionTriggered, this, [slider, scrolled](int) {
      if (slider->isSliderDown()) return;
      slider->setValue(slider->sliderPosition());
      scrolled();
    });
  };
  for (int channel = 0; channel < 3; ++channel) {
    QSlider* slider = Parts->GammaSliders()[channel];
    connect(slider, &QSlider::valueChanged, this,
            [this, channel](int position) { SCRChange(channel, position); });
    onScrollEnd(slider, [this, channel] { SCRScroll(channel); });
  }
  for (QSlider* slider : {form.SCFB, form.SCFR}) onScrollEnd(slider, [this] { DUPDATEClick(); });
  connect(form.SCFB, &QSlider::valueChanged, this, &TFCRTSET::SCFBChange);
  connect(form.SCFR, &QSlider::valueChanged, this, &TFCRTSET::SCFRChange);
  const std::pair<QToolButton*, int> contrast[] = {{form.dlesscontrast, -2},
                                                   {form.dmorecontrast, 2}};
  const std::pair<QToolButton*, int> flare[] = {{form.dlesssaturation, -2},
                                                {form.dmoresaturation, 2}};
  for (const auto& [button, step] : contrast) {
    connect(button, &QToolButton::clicked, this,
            [this, by = step] { StepSlider(*Parts->Form.SCFB, by); });
  }
  for (const auto& [button, step] : flare) {
    connect(button, &QToolButton::clicked, this,
            [this, by = step] { StepSlider(*Parts->Form.SCFR, by); });
  }
}

void TFCRTSET::ConnectButtons() {
  Ui::TFCRTSET& form = Parts->Form;
  connect(form.ComboMonitors, &QComboBox::activated, this, &TFCRTSET::ComboMonitorsClick);
  connect(form.palettePresets, &QComboBox::activated, this, &TFCRTSET::ComboBox1Click);
  connect(form.addToList, &QToolButton::clicked, this, &TFCRTSET::SpeedButton1Click);
  connect(form.editList, &QToolButton::clicked, this, &TFCRTSET::SpeedButton2Click);
  connect(form.DUPDATE, &QPushButton::clicked, this, [this] { DUPDATEClick(); });
  connect(form.apply, &QPushButton::clicked, this, &TFCRTSET::Button2Click);
  connect(form.reset, &QPushButton::clicked, this, &TFCRTSET::Button1Click);
  connect(form.cancel, &QPushButton::clicked, this, &TFCRTSET::Button3Click);
  connect(form.dgamma, &QToolButton::toggled, this, &TFCRTSET::dgammaClick);
}

TFCRTSET::~TFCRTSET() = default;

void TFCRTSET::FormCreate() {
  // As it stands: names differ by case here, so a lower-cased path could name another file.
  Parts->Form.StatusBar1->findChild<TValueLabel*>("iniPath")->setText(
      DisplayText(Parts->Color.MonitorsIniPath));
  FillMonitorList();
}

void TFCRTSET::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  Parts->MonitorModelAtShow = Parts->Color.CurrentMonitorModel;
  ShowModel(Parts->Color.CurrentMonitorModel);
  dgammaClick(Parts->Form.dgamma->isChecked());
}

// Esc cancels; closing the window by its frame keeps what was previewed.
void TFCRTSET::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Button3Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFCRTSET::FillMonitorList() {
  QComboBox& combo = *Parts->Form.ComboMonitors;
  combo.clear();
  Parts->List = ReadMonitorList(TIniFile::LoadOrEmpty(Parts->Color.MonitorsIniPath));
  for (const TMonitorEntry& entry : Parts->List) combo.addItem(DisplayText(entry.Desc));
  combo.setCurrentIndex(Parts->List.empty() ? -1 : 0);
}

void TFCRTSET::ShowModel(const TMonitorModel& model) {
  Ui::TFCRTSET& form = Parts->Form;
  const TModelTexts texts = ModelTexts(model);
  const auto edits = Parts->NumberEdits();
  const QString point(DecimalPoint());
  for (size_t i = 0; i < edits.size(); ++i) {
    edits[i]->setText(QString::fromStdString(texts[i]).replace('.', point));
  }
  form.label_wx->setText(ShownNumber(model.RX + model.GX + model.BX));
  form.label_wy->setText(ShownNumber(model.RY + model.GY + model.BY));
  form.label_wz->setText(ShownNumber(model.RZ + model.GZ + model.BZ));
  // The sliders first: moving them writes their own figures into the edits.
  form.SCFB->setValue(FieldBrightnessPosition(model.FB));
  form.SCFR->setValue(FlareRatioPosition(model.FR));
  form.EDITFB->setText(ShownNumber(model.FB));
  form.EDITFR->setText(ShownNumber(model.FR));
  form.editdp->setText(QString::number(model.PALETTELEVEL));
  const double gammas[] = {model.RG, model.GG, model.BG};
  for (int channel = 0; channel < 3; ++channel) {
    Parts->GammaSliders()[channel]->setValue(GammaTestPosition(gammas[channel]));
  }
}

TMonitorModel TFCRTSET::ReadEdits() const {
  TModelTexts texts;
  const auto edits = Parts->NumberEdits();
  for (size_t i = 0; i < edits.size(); ++i) texts[i] = edits[i]->text().toStdString();
  TMonitorModel model = Parts->Color.CurrentMonitorModel;
  ReadModelTexts(model, texts, Parts->Form.editdp->text().toStdString());
  return model;
}

bool TFCRTSET::ApplyModel(const TMonitorModel& model) {
  TColorEngine& color = Parts->Color;
  const TMonitorModel before = color.CurrentMonitorModel;
  color.CurrentMonitorModel = model;
  const std::string fault = ApplyMonitorModel(color);
  if (!fault.empty()) {
    color.CurrentMonitorModel = before;
    Parts->User.ShowMessage(TMessageKind::Warning,
                            "The soft proof cannot be drawn for this monitor.\r\r" + fault +
                                "\r\rThe monitor settings in use stay as they were.");
    return false;
  }
  RemapPreviewPalette(color);
  if (Parts->RepaintProof) Parts->RepaintProof();
  return true;
}

// The file is loaded afresh by the caller: one that cannot be read must not be replaced.
bool TFCRTSET::WriteModel(TIniFile& file, int section) {
  const std::string& path = Parts->Color.MonitorsIniPath;
  try {
    WriteMonitorSection(file, MonitorSectionName(section), Parts->Color.CurrentMonitorModel);
    file.Save(path);
  } catch (const std::system_error& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
    return false;
  }
  return true;
}

// A file that cannot be read is not replaced: it may hold monitors that the user wants.
std::optional<TIniFile> TFCRTSET::LoadMonitorsFile() {
  try {
    return TIniFile::Load(Parts->Color.MonitorsIniPath);
  } catch (const std::system_error& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
    return std::nullopt;
  }
}

void TFCRTSET::editWXExit(QLineEdit& edit) {
  edit.setText(ShownNumber(StrToFloatOrZero(edit.text().toStdString())));
}

bool TFCRTSET::DUPDATEClick() { return ApplyModel(ReadEdits()); }

void TFCRTSET::Button2Click() {
  if (!Parts->User.AskYesNo(TMessageKind::Confirmation, "Record changes to Settings?")) return;
  std::optional<TIniFile> file = LoadMonitorsFile();
  if (!file) return;
  if (!DUPDATEClick()) return;
  Parts->Color.CurrentMonitorModel.DESC = "Current";
  if (WriteModel(*file, 0)) accept();
}

void TFCRTSET::Button1Click() {
  ShowModel(Parts->MonitorModelAtShow);
  // Not through the edits, whose 5 decimals would round what was in force.
  ApplyModel(Parts->MonitorModelAtShow);
}

void TFCRTSET::Button3Click() {
  Button1Click();
  reject();
}

void TFCRTSET::ComboMonitorsClick(int item) {
  if (item < 0 || item >= std::ssize(Parts->List)) return;
  TMonitorModel chosen = Parts->Color.CurrentMonitorModel;
  ReadMonitorSection(TIniFile::LoadOrEmpty(Parts->Color.MonitorsIniPath),
                     MonitorSectionName(Parts->List[item].Section), chosen);
  // Shown even when refused, so that the user can mend it.
  ShowModel(chosen);
  ApplyModel(chosen);
}

void TFCRTSET::SpeedButton1Click() {
  QComboBox& combo = *Parts->Form.ComboMonitors;
  const int selected = combo.currentIndex();
  const std::optional<std::string> answer =
      Parts->User.AskText("Add Settings to List", "Please enter a Description for this Monitor",
                          AddProposal(Parts->List, selected));
  if (!answer) return;
  std::optional<TIniFile> file = LoadMonitorsFile();
  if (!file) return;
  const std::optional<TAddTarget> target = ChooseAddTarget(Parts->List, selected, *answer, *file);
  if (!target || !DUPDATEClick()) return;
  TMonitorModel& model = Parts->Color.CurrentMonitorModel;
  model.DESC = MonitorDescOf(*answer);
  if (!WriteModel(*file, target->Section) || !target->NewEntry) return;
  Parts->List.push_back({model.DESC, target->Section});
  combo.addItem(DisplayText(model.DESC));
  combo.setCurrentIndex(combo.count() - 1);
}

void TFCRTSET::SpeedButton2Click() {
  const std::string& path = Parts->Color.MonitorsIniPath;
  if (!OpenOnDesktop(path)) {
    Parts->User.ShowMessage(TMessageKind::Warning,
                            "No program could be started to edit " + path + ".");
  }
}

void TFCRTSET::ComboBox1Click(int item) {
  if (item >= 0 && item < std::ssize(kPalettePresets)) {
    Parts->Form.editdp->setText(kPalettePresets[item]);
  }
}

void TFCRTSET::SCFBChange(int position) {
  Parts->Form.EDITFB->setText(QString::fromStdString(FixedText(FieldBrightnessAt(position), 0)));
}

void TFCRTSET::SCFRChange(int position) {
  Parts->Form.EDITFR->setText(ShownNumber(position * 0.001));
}

// Either arrow moves its slider by two steps, with a beep and a preview, as long as it keeps clear
// of the slider's ends.
void TFCRTSET::StepSlider(QSlider& slider, int step) {
  const int position = slider.value();
  if (step < 0 ? position < 2 : position + 3 >= slider.maximum()) return;
  slider.setValue(position + step);
  Parts->User.Beep();
  DUPDATEClick();
}

void TFCRTSET::dgammaClick(bool down) {
  Parts->Form.groupGamma->setVisible(down);
  layout()->activate();
  const int height = down ? kHeightWithGamma : kHeightWithoutGamma;
  resize(width(), std::max(height, minimumSizeHint().height()));
}

void TFCRTSET::SCRChange(int channel, int position) {
  Parts->GammaLabels()[channel]->setText(QString::number(position));
  Parts->GammaBoxes()[channel]->SetLevel(position);
}

void TFCRTSET::SCRScroll(int channel) {
  const int position = Parts->GammaSliders()[channel]->value();
  Parts->GammaEdits()[channel]->setText(ShownNumber(GammaAt(position)));
}

}  // namespace pomvex
