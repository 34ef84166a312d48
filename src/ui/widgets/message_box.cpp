#include "ui/widgets/message_box.h"

#include <utility>

#include "base/text.h"

namespace pomvex {
namespace {

std::pair<const char*, QMessageBox::Icon> LookOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information:
      return {"Information", QMessageBox::Information};
    case TMessageKind::Confirmation:
      return {"Confirm", QMessageBox::Question};
    case TMessageKind::Warning:
      return {"Warning", QMessageBox::Warning};
    case TMessageKind::Error:
      return {"Error", QMessageBox::Critical};
    default:
      return {"Pomvex CJ", QMessageBox::NoIcon};
  }
}

}  // namespace

TMessageBox::TMessageBox(TMessageKind kind, const std::string& text, StandardButtons buttons,
                         QWidget* parent)
    : QMessageBox(parent) {
  const auto [title, picture] = LookOf(kind);
  setWindowTitle(title);
  setIcon(picture);
  setTextFormat(Qt::PlainText);
  setText(DisplayText(text).replace(u'\r', u'\n'));
  setStandardButtons(buttons);
  // Qt makes only No and Cancel the answer of Esc and of the close box.
  if (buttons.testFlag(Abort)) setEscapeButton(Abort);
}

}  // namespace pomvex
