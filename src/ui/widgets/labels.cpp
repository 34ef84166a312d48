/*
 * Provides a heading and a one-line value label, both in plain text, so that markup in a value
 * shows as typed. TValueLabel paints FittingText instead of its text, and compares the two to
 * decide whether a hint is needed.
 */
#include "ui/widgets/labels.h"

#include <QHelpEvent>
#include <QStylePainter>
#include <QToolTip>

namespace pomvex {

THeading::THeading(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  QPalette colors = palette();
  if (colors.window().color().lightness() < 128) return;
  colors.setColor(QPalette::WindowText, Qt::darkBlue);
  setPalette(colors);
}

TValueLabel::TValueLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // The ignored width keeps a long text from widening the layout.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

bool TValueLabel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip || FittingText() == text()) return QLabel::event(event);
  // The tag makes the hint rich text, which wraps; escaping keeps a name such as "a<b" from being
  // read as markup.
  const QString hint = "<qt>" + text().toHtmlEscaped();
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
  return true;
}

void TValueLabel::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  drawFrame(&painter);
  painter.drawItemText(TextArea(), static_cast<int>(alignment() | Qt::TextSingleLine), palette(),
                       isEnabled(), FittingText(), foregroundRole());
}

QRect TValueLabel::TextArea() const { return contentsRect().adjusted(margin(), 0, -margin(), 0); }

QString TValueLabel::FittingText() const {
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextArea().width());
}

}  // namespace pomvex
