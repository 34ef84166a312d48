/*
 * Keeps preset descriptions in a combo box and paints its rows with a delegate. DisplayText makes
 * the shown text, while the untouched bytes go into the item data, from where DescOf reads them
 * back. Row 0 is reserved for the record being edited, so SetCurrentRecord has to run on the empty
 * list before AddDesc appends presets; otherwise it overwrites the first preset. The popup
 * overrides keep the flag that the delegate reads to decide on the dividing line.
 */
#include "ui/proof/preset_list.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "base/text.h"

namespace pomvex {
namespace {

// 12 x 12: a page with a corner turned for a preset, the same page marked in grey for the record
// being edited.
void DrawItemImage(QPainter& painter, QPoint at, bool current) {
  const QColor ink = current ? QColor(128, 128, 128) : QColor(0, 0, 128);
  const QPolygon page({at + QPoint(1, 0), at + QPoint(8, 0), at + QPoint(11, 3),
                       at + QPoint(11, 11), at + QPoint(1, 11)});
  painter.setPen(ink);
  painter.setBrush(Qt::white);
  painter.drawPolygon(page);
  painter.drawLine(at + QPoint(8, 0), at + QPoint(8, 3));
  painter.drawLine(at + QPoint(8, 3), at + QPoint(11, 3));
  painter.fillRect(QRect(at + QPoint(3, 5), QSize(6, 2)), current ? ink : QColor(0, 128, 0));
  painter.fillRect(QRect(at + QPoint(3, 8), QSize(4, 2)), current ? ink : QColor(192, 0, 0));
}

class TPresetDelegate : public QStyledItemDelegate {
 public:
  explicit TPresetDelegate(TPresetList& list) : QStyledItemDelegate(&list), List(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // The 16 extra pixels are the room that paint leaves for the icon left of the text. A font 20
    // pixels high makes a row of 23, while one 12 pixels high keeps the minimum of 17.
    return {hint.width() + 16, std::max(TPresetList::kItemHeight, option.fontMetrics.height() + 3)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const bool current = index.row() == 0;
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    // Centres the 12-pixel icon: in a row of 17 it starts 2 pixels down.
    DrawItemImage(*painter, r.topLeft() + QPoint(2, (r.height() - 12) / 2), current);
    // Selection wins over grey, so the first row takes the highlight's own text colour when
    // selected.
    const QColor text = selected  ? option.palette.color(QPalette::HighlightedText)
                        : current ? QColor(128, 128, 128)
                                  : option.palette.color(QPalette::Text);
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawText(r.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    if (current && List.Open()) {
      painter->setPen(option.palette.color(QPalette::Text));
      painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    painter->restore();
  }

 private:
  TPresetList& List;
};

}  // namespace

TPresetList::TPresetList(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new TPresetDelegate(*this));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(24);
}

void TPresetList::AddDesc(const std::string& desc) {
  addItem(DisplayText(desc), QByteArray::fromStdString(desc));
}

void TPresetList::SetCurrentRecord(const std::string& desc) {
  if (count() == 0) addItem({});
  setItemText(0, DisplayText(desc));
  setItemData(0, QByteArray::fromStdString(desc));
  setCurrentIndex(0);
}

std::string TPresetList::DescOf(int item) const {
  return itemData(item).toByteArray().toStdString();
}

void TPresetList::showPopup() {
  // Set before the base class opens the list, so rows painted during the opening already see it as
  // open.
  Shown = true;
  QComboBox::showPopup();
}

void TPresetList::hidePopup() {
  Shown = false;
  QComboBox::hidePopup();
}

}  // namespace pomvex
