/*
 * Shows one ink at a time, as a picture with its percentage. A click on an ink or on the grey box
 * just emits ChoiceChanged; the owner has to answer with ShowSeparation, as the page keeps no
 * preview.
 */
#include "ui/job/separations_page.h"

#include "ui/job/preview_pictures.h"
#include "ui_separations_page.h"

namespace pomvex {
namespace {

int InksOffered(int32_t inkSet) {
  if (inkSet == 0 || inkSet == 2 || inkSet == 4) return 4;
  return inkSet == 1 || inkSet == 3 ? 6 : 8;
}

}  // namespace

TSeparationsPage::TSeparationsPage(QWidget* parent)
    : QWidget(parent), Form(new Ui::TSeparationsPage) {
  Form->setupUi(this);
  Form->separationImage->SetBordered(true);
  int channel = 0;
  for (QRadioButton* radio : {Form->black, Form->cyan, Form->magenta, Form->yellow, Form->orange,
                              Form->green, Form->red, Form->blue}) {
    // The ids are the channel numbers that checkedId later hands to MakeSeparation, so the order
    // of the list matters.
    Inks.addButton(radio, channel++);
  }
  connect(&Inks, &QButtonGroup::idClicked, this, &TSeparationsPage::ChoiceChanged);
  connect(Form->CGRAYSCALE, &QAbstractButton::toggled, this, &TSeparationsPage::ChoiceChanged);
}

TSeparationsPage::~TSeparationsPage() = default;

void TSeparationsPage::ShowJob(int32_t inkSet, const TStatusPreview& preview) {
  // Inks beyond the set cannot be chosen: set 1 offers ids 0 to 5, which leaves out red and blue.
  for (QAbstractButton* radio : Inks.buttons())
    radio->setEnabled(Inks.id(radio) < InksOffered(inkSet));
  Form->separationImage->SetPicture(BlankPreview(preview));
}

void TSeparationsPage::ShowSeparation(const TStatusPreview& preview) {
  const TSeparation separation =
      MakeSeparation(preview, Inks.checkedId(), Form->CGRAYSCALE->isChecked());
  Form->separationImage->EditPicture() = separation.Picture;
  Form->total->setText(QString("%1 %").arg(separation.Percent));
}

}  // namespace pomvex
