/*
 * Leads the user through the wizard's pages and turns the controls into a profile sheet record.
 * RunProfileWizard gives the order: the constructor loads the remembered entries, ShowInfo adds
 * the caller's record, and after OK EnteredInfo builds the result and Remember saves the entries.
 * Reaching the last page through GoToPage runs Submit, which checks the record, shows its summary
 * and adds newly typed names to the lists. Working holds the record between these steps, and
 * Entries the remembered lists and texts.
 */
#include "ui/profiles/profile_wizard.h"

#include <QPainter>
#include <QPixmap>

#include "ui/profiles/ui_profile_wizard.h"

namespace pomvex {
namespace {

using enum TProfileSheetInfo::TField;

QString Shown(const std::string& text) { return QString::fromStdString(text); }
// The cut counts UTF-16 units, before the conversion to UTF-8, so 40 accented letters can still
// give 80 bytes.
std::string Entered(const QString& text) { return text.left(40).toStdString(); }

// Clearing an editable box wipes the typed text too, so it is saved and put back. A box that is
// not editable falls back to its first item, and the caller has to select again.
void Fill(QComboBox* box, const std::vector<std::string>& items) {
  const QString typed = box->currentText();
  box->clear();
  for (const std::string& item : items) box->addItem(Shown(item));
  if (box->isEditable()) box->setEditText(typed);
}

// Reads the box and not Entries, because an editable QComboBox may gain items of its own when
// Enter is pressed in it.
std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(box->count()));
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// The entry equal to `text`, else the first.
void SelectEqual(QComboBox* box, const std::string& text) {
  // findText gives -1 when nothing matches, and max turns that into 0. With GLOSS, SEMIGLOSS and
  // MATTE in the box, "MATTE" selects index 2, while "matte" differs in case and selects GLOSS.
  box->setCurrentIndex(
      std::max(0, box->findText(Shown(text), Qt::MatchFixedString | Qt::MatchCaseSensitive)));
}

// Six ink patches down the side, in the colours of the inks.
QPixmap SidePicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const QColor inks[] = {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow, {255, 140, 0}, {0, 160, 80}};
  // Seven steps for six patches leave a margin at both ends. A height of 350 gives a step of 50:
  // the patches start at 25, 75 and so on to 275, each 37 high, and the last ends at 312.
  const int step = size.height() / 7;
  for (int i = 0; i < 6; ++i) {
    painter.fillRect(size.width() / 4, step / 2 + i * step, size.width() / 2, step * 3 / 4,
                     inks[i]);
  }
  return picture;
}

}  // namespace

// Entries is read through the member EntriesPath, since the parameter has been moved from by then.
// This works because the class declares EntriesPath before Entries, and members are initialised in
// that order.
Tfprofilewiz::Tfprofilewiz(QWidget* parent, std::string entriesPath)
    : QDialog(parent),
      Form(std::make_unique<Ui::Tfprofilewiz>()),
      EntriesPath(std::move(entriesPath)),
      Entries(ReadWizardEntries(EntriesPath)) {
  Form->setupUi(this);
  // The layout has not sized the label yet, so its minimum size is the one to go by.
  Form->picture->setPixmap(SidePicture(Form->picture->minimumSize()));
  Form->radioCustom->hide();
  FillLists();
  Form->editaddress1->setText(Shown(Entries.Address1));
  Form->editaddress2->setText(Shown(Entries.Address2));
  Form->editBusinessname->setText(Shown(Entries.BusinessName));
  Form->editcity->setText(Shown(Entries.City));
  Form->editcontact->setText(Shown(Entries.Contact));
  Form->editemail->setText(Shown(Entries.Email));
  Form->editfax->setText(Shown(Entries.Fax));
  Form->editphone->setText(Shown(Entries.Phone));
  Form->label_Res->setText("NORMAL");

  connect(Form->dnext, &QPushButton::clicked, this,
          [this] { GoToPage(Form->pages->currentIndex() + 1); });
  connect(Form->dback, &QPushButton::clicked, this,
          [this] { GoToPage(Form->pages->currentIndex() - 1); });
  connect(Form->dOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Form->cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Form->radioDraft, &QRadioButton::clicked, this, [this] { SetResolution("DRAFT"); });
  connect(Form->radioNormal, &QRadioButton::clicked, this, [this] { SetResolution("NORMAL"); });
  connect(Form->radioHires, &QRadioButton::clicked, this, [this] { SetResolution("HIRES"); });
  connect(Form->radioCustom, &QRadioButton::clicked, this, [this] {
    SetResolution("CUSTOM");
    Form->radioCustom->show();
    for (QWidget* other : {Form->radioDraft, Form->radioNormal, Form->radioHires}) other->hide();
  });
  GoToPage(0);
}

Tfprofilewiz::~Tfprofilewiz() = default;

void Tfprofilewiz::FillLists() {
  Fill(Form->comboPrinterModel, Entries.PrinterModels);
  Fill(Form->comboInkType, Entries.InkTypes);
  Fill(Form->combomediatype, Entries.MediaTypes);
  Fill(Form->combomediadesc, Entries.MediaDescs);
  Fill(Form->comboinkmaker, Entries.InkMakers);
  Fill(Form->combomediamaker, Entries.MediaMakers);
}

// Keeps the whole record in Working, on which EnteredInfo builds. The customer's name and address
// are not taken from `info`: those boxes keep the remembered texts that the constructor put there.
void Tfprofilewiz::ShowInfo(const TProfileSheetInfo& info) {
  Working = info;
  SelectEqual(Form->combomediatype, FieldText(info, MediaType));
  SelectEqual(Form->comboInkType, FieldText(info, InkType));
  Form->editinkset->setText(Shown(FieldText(info, InkSet)));
  Form->label_prntype->setText(Shown(FieldText(info, PrinterType)));
  Form->comboPrinterModel->setEditText(Shown(FieldText(info, PrinterModel)));
  const std::string resolution = FieldText(info, Resolution);
  Form->label_Res->setText(Shown(resolution));
  // click() and not setChecked(), because only a click sends `clicked`, and for CUSTOM that
  // handler also swaps the visible buttons. EnteredInfo reads the label, so a code that none of
  // these tests knows is kept until the user picks another.
  if (resolution == "DRAFT") Form->radioDraft->click();
  if (resolution == "HIRES") Form->radioHires->click();
  if (resolution == "CUSTOM") Form->radioCustom->click();
}

void Tfprofilewiz::SetResolution(const char* code) { Form->label_Res->setText(code); }

TProfileSheetInfo Tfprofilewiz::EnteredInfo() const {
  // Starts from the record last shown or submitted, so whatever it holds beyond the fields below
  // passes through unchanged.
  TProfileSheetInfo info = Working;
  const std::pair<TProfileSheetInfo::TField, QString> texts[] = {
      {BusinessName, Form->editBusinessname->text()},
      {Contact, Form->editcontact->text()},
      {Address1, Form->editaddress1->text()},
      {Address2, Form->editaddress2->text()},
      {City, Form->editcity->text()},
      {Phone, Form->editphone->text()},
      {Fax, Form->editfax->text()},
      {Email, Form->editemail->text()},
      {PrinterModel, Form->comboPrinterModel->currentText()},
      {PrinterType, Form->label_prntype->text()},
      {Resolution, Form->label_Res->text()},
      {InkType, Form->comboInkType->currentText()},
      {InkSet, Form->editinkset->text()},
      {MediaType, Form->combomediatype->currentText()},
      {InkMaker, Form->comboinkmaker->currentText()},
      {InkBrand, Form->editinkbrand->text()},
      {InkCode, Form->editinkcode->text()},
      {MediaMaker, Form->combomediamaker->currentText()},
      {MediaDesc, Form->combomediadesc->currentText()},
      {MediaBrand, Form->editmediabrand->text()},
      {MediaCode, Form->editmediacode->text()}};
  for (const auto& [field, text] : texts) SetField(info, field, Entered(text));
  return info;
}

// Next and Back simply ask for one page more or less, and the clamp keeps that in range: with four
// pages, 4 becomes 3 and -1 becomes 0. Submit runs on every arrival at the last page, so going
// back to correct a field renews the summary.
void Tfprofilewiz::GoToPage(int page) {
  const int last = Form->pages->count() - 1;
  Form->pages->setCurrentIndex(std::clamp(page, 0, last));
  Form->dback->setEnabled(Form->pages->currentIndex() > 0);
  Form->dnext->setEnabled(Form->pages->currentIndex() < last);
  if (Form->pages->currentIndex() == last) Submit();
}

void Tfprofilewiz::Submit() {
  // Taken before FillLists below, which resets the boxes that are not editable; their choices are
  // then restored from this record.
  Working = EnteredInfo();
  if (!SheetInfoComplete(Working)) {
    Form->summary->setPlainText("Not all the required fields have been completed.");
    Form->dOK->setEnabled(false);
    return;
  }
  QStringList lines;
  for (const std::string& line : WizardSummary(Working)) lines << Shown(line);
  Form->summary->setPlainText(lines.join('\n'));
  Form->dOK->setEnabled(true);
  // Gathered from the boxes first and extended afterwards, as the assignment replaces the whole
  // list and would lose a name added before it.
  Entries.PrinterModels = Items(Form->comboPrinterModel);
  Entries.InkMakers = Items(Form->comboinkmaker);
  Entries.MediaMakers = Items(Form->combomediamaker);
  Entries.MediaDescs = Items(Form->combomediadesc);
  AddTypedEntry(Entries.PrinterModels, FieldText(Working, PrinterModel));
  AddTypedEntry(Entries.InkMakers, FieldText(Working, InkMaker));
  AddTypedEntry(Entries.MediaMakers, FieldText(Working, MediaMaker));
  AddTypedEntry(Entries.MediaDescs, FieldText(Working, MediaDesc));
  FillLists();
  SelectEqual(Form->comboInkType, FieldText(Working, InkType));
  SelectEqual(Form->combomediatype, FieldText(Working, MediaType));
}

// Saves the lists as the last Submit left them, but the customer's texts straight from the boxes
// and uncut: an address of 50 characters is remembered whole, though the record holds 40.
void Tfprofilewiz::Remember() const {
  TWizardEntries entries = Entries;
  entries.Address1 = Form->editaddress1->text().toStdString();
  entries.Address2 = Form->editaddress2->text().toStdString();
  entries.BusinessName = Form->editBusinessname->text().toStdString();
  entries.City = Form->editcity->text().toStdString();
  entries.Contact = Form->editcontact->text().toStdString();
  entries.Email = Form->editemail->text().toStdString();
  entries.Fax = Form->editfax->text().toStdString();
  entries.Phone = Form->editphone->text().toStdString();
  WriteWizardEntries(EntriesPath, entries);
}

bool RunProfileWizard(QWidget* parent, const std::string& entriesPath, TProfileSheetInfo& info) {
  Tfprofilewiz wizard(parent, entriesPath);
  wizard.ShowInfo(info);
  if (wizard.exec() != QDialog::Accepted) return false;
  // Assigned before Remember, which may throw. TSheetCommandMenu::RunProfileWizard counts on the
  // record being filled by then.
  info = wizard.EnteredInfo();
  wizard.Remember();
  return true;
}

}  // namespace pomvex
