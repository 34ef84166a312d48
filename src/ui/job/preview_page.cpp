/*
 * Shows the preview picture and a gauge. Clear has to come before DrawRow, because it makes a
 * picture of the preview's size, and a row for a picture of another size is dropped.
 */
#include "ui/job/preview_page.h"

#include "ui/job/preview_pictures.h"
#include "ui_preview_page.h"

namespace pomvex {

TPreviewPage::TPreviewPage(QWidget* parent) : QWidget(parent), Form(new Ui::TPreviewPage) {
  Form->setupUi(this);
}

TPreviewPage::~TPreviewPage() = default;

void TPreviewPage::SetPercent(int percent) { Form->gauge->setValue(percent); }

void TPreviewPage::Clear(const TStatusPreview& preview) {
  Form->previewImage->SetPicture(BlankPreview(preview));
}

void TPreviewPage::DrawRow(const TStatusPreview& preview, int row) {
  DrawPreviewRow(Form->previewImage->EditPicture(), preview, row);
}

}  // namespace pomvex
