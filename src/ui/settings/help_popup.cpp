#include "ui/settings/help_popup.h"

#include <QKeyEvent>

#include "base/text.h"
#include "driver/manual.h"
#include "ui_help_popup.h"

namespace pomvex {

TfhelpPopup::TfhelpPopup(const std::string& topic, const THelpTopic& help, std::string hostDir)
    : Form(new Ui::TfhelpPopup), Pdf(help.Pdf), HostDir(std::move(hostDir)) {
  Form->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xCA));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  resize(315, 308);
  setWindowTitle(DisplayText(help.Title) + "  [" + DisplayText(topic) + "]");
  QStringList lines;
  for (const std::string& line : help.Body) lines.append(DisplayText(line));
  Form->body->setPlainText(lines.join('\n'));
  Form->body->moveCursor(QTextCursor::Start);
  Form->shortcut->setText(DisplayText(help.Key));
  Form->dPDFhelp->setEnabled(!Pdf.empty());
  connect(Form->dPDFhelp, &QToolButton::clicked, this, [this] { OpenManual(HostDir, Pdf); });
}

TfhelpPopup::~TfhelpPopup() = default;

void TfhelpPopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfhelpPopup::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) close();
}

void ShowHelpPopup(TUserInterface& user, const std::string& helpFile, const std::string& hostDir,
                   QWidget& control, const std::string& topic) {
  const std::optional<THelpTopic> help = ReadHelpTopic(helpFile, topic);
  if (!help) return user.ShowMessage(TMessageKind::Plain, topic + " not found!");
  auto* popup = new TfhelpPopup(topic, *help, hostDir);
  const QPoint corner = control.mapToGlobal(QPoint(control.width(), 0));
  popup->move(corner.x() - popup->frameGeometry().width(), corner.y());
  popup->show();
  popup->activateWindow();
}

}  // namespace pomvex
