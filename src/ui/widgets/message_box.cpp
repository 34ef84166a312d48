/*
 * Sets up a message box whose title and sign follow from the kind of message, with plain text and
 * buttons without icons.
 */
#include "ui/widgets/message_box.h"

#include <QAbstractButton>

#include "base/text.h"
#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

const char* TitleOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information:
      return "Information";
    case TMessageKind::Confirmation:
      return "Confirm";
    case TMessageKind::Warning:
      return "Warning";
    case TMessageKind::Error:
      return "Error";
    default:
      return "Pomvex CJ";
  }
}

}  // namespace

TMessageBox::TMessageBox(TMessageKind kind, const std::string& text, StandardButtons buttons,
                         QWidget* parent)
    : QMessageBox(parent) {
  setWindowTitle(TitleOf(kind));
  setIconPixmap(SignPixmap(kind, devicePixelRatio()));
  setTextFormat(Qt::PlainText);
  // Two "\r" in a row become an empty line between paragraphs.
  setText(DisplayText(text).replace(u'\r', u'\n'));
  setStandardButtons(buttons);
  // The qualified name is needed because the parameter hides the function that lists the button
  // objects.
  for (QAbstractButton* button : QMessageBox::buttons()) button->setIcon({});
  // Qt makes only No and Cancel the answer of Esc and of the close box.
  if (buttons.testFlag(Abort)) setEscapeButton(Abort);
}

}  // namespace pomvex
