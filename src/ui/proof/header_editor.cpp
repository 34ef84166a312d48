#include "ui/proof/header_editor.h"

#include <signal.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "platform/desktop.h"
#include "platform/system_folders.h"
#include "ui/proof/ui_header_editor.h"

namespace pomvex {
namespace {

constexpr int kTickMs = 500;
constexpr char kBitmapType[] = "image/bmp";

// The program is not this process's child, so that closing the form leaves the user's work alone.
// One that has ended but waits to be reaped counts as ended.
bool StillRunning(qint64 pid) {
  if (pid <= 0 || (kill(pid_t(pid), 0) != 0 && errno != EPERM)) return false;
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray fields = stat.readAll();
  const qsizetype nameEnd = fields.lastIndexOf(')');
  return nameEnd < 0 || fields.mid(nameEnd + 2, 1) != "Z";
}

}  // namespace

struct Tfolepic::TParts {
  Ui::Tfolepic Form;
  QImage* Picture = nullptr;
  bool Started = false;
  QTimer Timer1;
  QString WorkFile;
  qint64 EditorPid = 0;
  bool Loaded = false;  // the work file is back from the program
};

Tfolepic::Tfolepic(QWidget* parent) : QDialog(parent), Parts(std::make_unique<TParts>()) {
  Parts->Form.setupUi(this);
  Parts->Form.notice->hide();
  Parts->Form.ScrollBox1->setBackgroundRole(QPalette::Base);
  connect(Parts->Form.dcancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Parts->Form.dok, &QPushButton::clicked, this, [this] { Apply(); });
  Parts->Timer1.setInterval(kTickMs);
  connect(&Parts->Timer1, &QTimer::timeout, this, [this] { Tick(); });
  Parts->Timer1.start();
}

Tfolepic::~Tfolepic() = default;

void Tfolepic::SetPicture(QImage* picture) {
  Parts->Picture = picture;
  if (picture) Parts->Form.OleContainer1->setPixmap(QPixmap::fromImage(*picture));
  Parts->Form.OleContainer1->adjustSize();
}

// The edit starts once the form is on the screen, and only once.
void Tfolepic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Parts->Started) return;
  Parts->Started = true;
  QMetaObject::invokeMethod(this, "WMStartEdit", Qt::QueuedConnection);
}

void Tfolepic::WMStartEdit() {
  const std::optional<std::string> folder = PrivateTempDir(TSystemFolders::FromEnvironment());
  if (!folder) return SayWhy("There is no private temporary folder for the work file.");
  Parts->WorkFile = QString::fromStdString(*folder + "~temp.bmp");
  Parts->Form.StatusBar1->showMessage(Parts->WorkFile);
  // Wide enough for the whole path, within reason.
  const int pathWidth = fontMetrics().horizontalAdvance(Parts->WorkFile) + 48;
  resize(std::clamp(pathWidth, width(), 1000), height());
  const QPointer<Tfolepic> alive(this);
  QCoreApplication::processEvents();
  if (!alive) return;
  if (!Parts->Picture || !Parts->Picture->save(Parts->WorkFile, "BMP")) {
    return SayWhy("The picture could not be saved to " + Parts->WorkFile + ".");
  }
  const std::vector<std::string> command =
      RegisteredCommand(kBitmapType, Parts->WorkFile.toStdString());
  if (!alive) return;
  if (command.empty()) {
    return SayWhy(
        "The desktop has no program registered for bitmap pictures, so the header "
        "cannot be edited here.");
  }
  QStringList arguments;
  for (size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
  const QString program = QString::fromStdString(command[0]);
  if (!QProcess::startDetached(program, arguments, {}, &Parts->EditorPid)) {
    return SayWhy("The picture program " + program + " could not be started.");
  }
  Parts->Form.notice->setText("Edit the picture in " + QFileInfo(program).fileName() +
                              ", save it and close that program; then press Apply.");
  Parts->Form.notice->show();
}

void Tfolepic::SayWhy(const QString& text) {
  Parts->Form.notice->setText(text);
  Parts->Form.notice->setStyleSheet("color: #b00000;");
  Parts->Form.notice->show();
  Parts->Form.dok->setEnabled(false);
}

// Apply is there exactly while the work file is back from the program.
void Tfolepic::Tick() {
  const bool loaded = Parts->EditorPid > 0 && !StillRunning(Parts->EditorPid);
  if (loaded && !Parts->Loaded) {
    Parts->Form.OleContainer1->setPixmap(QPixmap(Parts->WorkFile));
    Parts->Form.OleContainer1->adjustSize();
    Parts->Form.notice->setText("The program has ended: Apply takes the picture as it was saved.");
  }
  Parts->Loaded = loaded;
  Parts->Form.dok->setEnabled(loaded);
}

// The picture takes the saved picture's size, at 24 bits a pixel.
void Tfolepic::Apply() {
  const QImage edited(Parts->WorkFile);
  if (edited.isNull()) return SayWhy("The picture in " + Parts->WorkFile + " cannot be read.");
  if (Parts->Picture) *Parts->Picture = edited.convertToFormat(QImage::Format_RGB888);
  accept();
}

}  // namespace pomvex
