#include "ui/settings/page_size_page.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "driver/paper_sizes.h"
#include "ui/widgets/icons.h"
#include "ui_page_size_page.h"

namespace pomvex {
namespace {

constexpr QSize kSizePicture = {33, 37};
constexpr int kColumns = 6;

// Wide enough for the longest name.
int ItemWidth(const QListWidget& list) {
  return list.fontMetrics().horizontalAdvance("ISO B0__") + 8;
}

// A sheet with its proportions, upright, and a folded corner.
QIcon SizeIcon(std::string_view item, double pixelRatio) {
  QPixmap picture(kSizePicture * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::optional<QSizeF> size = PaperSizeOf(item, true);
  const double aspect = size ? size->width() / size->height() : 0.75;
  const double height = kSizePicture.height() - 4;
  const double width = std::min(height * aspect, kSizePicture.width() - 4.0);
  const QRectF sheet((kSizePicture.width() - width) / 2, 2, width, height);
  const double fold = std::min(width, height) / 4;
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  painter.setBrush(size ? QColor(Qt::white) : QColor(0xE8EEF7));
  painter.drawPolygon(
      QPolygonF({sheet.topLeft(), sheet.topRight() - QPointF(fold, 0),
                 sheet.topRight() + QPointF(0, fold), sheet.bottomRight(), sheet.bottomLeft()}));
  painter.drawPolyline(
      QPolygonF({sheet.topRight() - QPointF(fold, 0), sheet.topRight() + QPointF(-fold, fold),
                 sheet.topRight() + QPointF(0, fold)}));
  return QIcon(picture);
}

}  // namespace

TPageSizePage::TPageSizePage(TSettingsSession& session)
    : Session(session), Form(new Ui::TPageSizePage) {
  Form->setupUi(this);
  QListWidget& list = *Form->ListBox1;
  list.setIconSize(kSizePicture);
  list.setMinimumWidth(kColumns * ItemWidth(list) + 2 * list.frameWidth() +
                       list.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  list.viewport()->installEventFilter(this);
  list.installEventFilter(this);
  for (const std::string_view item : StandardPaperSizes) {
    auto* entry = new QListWidgetItem(
        SizeIcon(item, devicePixelRatioF()),
        QString::fromUtf8(PaperSizeName(item).data(), PaperSizeName(item).size()), &list);
    entry->setData(Qt::UserRole, QString::fromUtf8(item.data(), item.size()));
  }

  // A size is chosen by selecting it, with the mouse or the arrow keys; a click, or Enter (see
  // eventFilter), on the selected size chooses it again (after the page's lengths were edited,
  // say). Focus alone moves the current item without selecting it and chooses nothing.
  const auto choose = [this](QListWidgetItem* item) {
    if (item) ChooseSize(Form->ListBox1->row(item));
  };
  connect(&list, &QListWidget::itemClicked, this, choose);
  connect(&list, &QListWidget::itemSelectionChanged, this, [this, choose] {
    const QList<QListWidgetItem*> chosen = Form->ListBox1->selectedItems();
    if (!chosen.isEmpty()) choose(chosen.first());
  });
  connect(Form->rportriat, &QRadioButton::clicked, this, [this] { SetPortrait(true); });
  connect(Form->rlandscape, &QRadioButton::clicked, this, [this] { SetPortrait(false); });
  connect(Form->rroll, &QRadioButton::toggled, this, &TPageSizePage::ShowRollOrSheet);
  connect(Form->dinch, &QToolButton::toggled, this, [this](bool inches) {
    Form->pageWidth->SetInches(inches);
    Form->pageHeight->SetInches(inches);
  });
  // Roll and Sheet share the box, so the unit buttons take turns in a group of their own.
  Units = new QButtonGroup(this);
  for (QToolButton* unit : {Form->dmm, Form->dinch}) {
    unit->setAutoExclusive(false);
    Units->addButton(unit);
  }
  Form->pageWidth->SetInches(Form->dinch->isChecked());
  Form->pageHeight->SetInches(Form->dinch->isChecked());
}

TPageSizePage::~TPageSizePage() = default;

// Six columns, however wide the list has grown.
bool TPageSizePage::eventFilter(QObject* watched, QEvent* event) {
  QListWidget& list = *Form->ListBox1;
  // Enter in the list chooses the size; it does not also press the dialog's OK.
  if (watched == &list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (list.currentItem()) ChooseSize(list.currentRow());
      return true;
    }
  }
  if (watched == list.viewport() && event->type() == QEvent::Resize) {
    const int height = std::max(64, kSizePicture.height() + 2 * list.fontMetrics().height());
    list.setGridSize(QSize(std::max(ItemWidth(list), list.viewport()->width() / kColumns), height));
  }
  return QWidget::eventFilter(watched, event);
}

void TPageSizePage::DataToScreen() {
  const TPrinterSettings& settings = Session.Settings();
  (settings.Roll ? Form->rroll : Form->rsheet)->setChecked(true);
  Form->pageWidth->SetMillimetres(settings.MediaWidth);
  Form->pageHeight->SetMillimetres(settings.MediaLength);
  ShowRollOrSheet();
}

void TPageSizePage::ScreenToData() {
  TPrinterSettings& settings = Session.Settings();
  settings.Roll = Form->rroll->isChecked();
  ReadEdit(*Form->pageWidth);
  ReadEdit(*Form->pageHeight);
  settings.MediaWidth = static_cast<float>(Form->pageWidth->Millimetres());
  settings.MediaLength = static_cast<float>(Form->pageHeight->Millimetres());
}

void TPageSizePage::ShowRoll(double widthMillimetres) {
  Form->rroll->setChecked(true);
  Form->pageWidth->SetMillimetres(widthMillimetres);
  Form->pageHeight->SetMillimetres(0);
}

void TPageSizePage::ChooseSize(int item) {
  if (item < 0 || item >= static_cast<int>(StandardPaperSizes.size())) return;
  const std::optional<QSizeF> size = PaperSizeOf(StandardPaperSizes[item], Portrait);
  if (!size) return;
  Form->pageWidth->SetMillimetres(size->width());
  Form->pageHeight->SetMillimetres(size->height());
}

void TPageSizePage::SetPortrait(bool portrait) {
  if (portrait == Portrait) return;
  Portrait = portrait;
  const double width = Form->pageWidth->Millimetres();
  Form->pageWidth->SetMillimetres(Form->pageHeight->Millimetres());
  Form->pageHeight->SetMillimetres(width);
}

// An endless roll has no length to set.
void TPageSizePage::ShowRollOrSheet() {
  QPalette colours = Form->pageHeight->palette();
  const QPalette standard = palette();
  colours.setColor(QPalette::Base,
                   Form->rroll->isChecked() ? standard.button().color() : standard.base().color());
  Form->pageHeight->setPalette(colours);
}

}  // namespace pomvex
