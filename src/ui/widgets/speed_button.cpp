/*
 * Paints the button in layers, frame or fill first, then the checked pattern, the label and the
 * focus frame. With XPStyle off, QToolButton paints it instead.
 */
#include "ui/widgets/speed_button.h"

#include <QStyleOption>
#include <QStylePainter>

namespace pomvex {
namespace {

// Without the states for which the style would shift it by an amount of its own.
void DrawLabel(QStylePainter& painter, QStyleOptionToolButton label, int shift) {
  // A positive shift moves the label right and down, a negative one left and up.
  label.rect = label.rect.adjusted(1, 1, -1, -1).translated(shift, shift);
  label.state &= ~(QStyle::State_Sunken | QStyle::State_On);
  painter.drawControl(QStyle::CE_ToolButtonLabel, label);
}

void DrawFocus(QStylePainter& painter, const QWidget& button) {
  QStyleOptionFocusRect focus;
  focus.initFrom(&button);
  focus.rect.adjust(2, 2, -2, -2);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace

TSpeedButton1::TSpeedButton1(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  // Makes Qt repaint when the pointer enters or leaves; paintEvent reads underMouse() only while
  // painting.
  setAttribute(Qt::WA_Hover);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton1::paintEvent(QPaintEvent* event) {
  if (!XPStyle) return QToolButton::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const bool hot = isEnabled() && underMouse();
  const bool down = isEnabled() && (isDown() || isChecked());
  const QRect inside = rect().adjusted(1, 1, -1, -1);

  if (!autoRaise()) {
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
  } else if (hot || down) {
    // The fill of the inside covers this one except for a border one pixel wide.
    painter.fillRect(rect(), BorderColor);
    painter.fillRect(inside, HotColor);
    option.palette.setColor(QPalette::ButtonText, Qt::black);
  }
  // A checked button away from the pointer gets this pattern over its fill.
  if (down && isChecked() && !hot) painter.fillRect(inside, QBrush(Qt::white, Qt::Dense4Pattern));
  // Down wins over hot, so a button pressed under the pointer sinks by 1 and does not rise.
  DrawLabel(painter, option, down ? 1 : hot ? -1 : 0);
  if (hasFocus()) DrawFocus(painter, *this);
}

}  // namespace pomvex
