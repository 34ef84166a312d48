#include "ui/proof/sample_window.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>

#include "ui/proof/window_arrangement.h"
#include "ui/proof/window_list_icons.h"
#include "ui_sample_window.h"

namespace pomvex {

TFGMAWINDOW::TFGMAWINDOW(const QImage& picture, const TGamutMapping& gma, const QString& caption)
    : Gma(gma), Form(new Ui::TFGMAWINDOW()), Content(new QFrame), Bitmap(picture) {
  // A tool window with close and minimise boxes. Closing only hides it: it is never deleted on
  // close, and stays in the list until the list is cleared.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(caption);
  setWindowIcon(WindowListIcon(TWindowListIcon::Large));
  Form->setupUi(Content);
  setWidget(Content);
  Form->DZOOM->setIcon(WindowListIcon(TWindowListIcon::Zoom));
  Form->Image1->setPixmap(QPixmap::fromImage(Bitmap));
  Form->SpeedButton1->setEnabled(Gma.Method >= 0);
  for (QWidget* control : {static_cast<QWidget*>(Form->Panel1), Form->PaintBox1}) {
    control->installEventFilter(this);
  }
  FormBuilt = true;
  connect(Form->DZOOM, &QToolButton::clicked, this, [this] { DZOOMClick(true); });
  connect(Form->SpeedButton1, &QToolButton::clicked, this, [this] {
    if (LoadBack) LoadBack(*this, true);
  });
}

TFGMAWINDOW::~TFGMAWINDOW() = default;

bool TFGMAWINDOW::IsSmall() const { return Form->DZOOM->isChecked(); }

void TFGMAWINDOW::SetSmall(bool small) {
  Form->DZOOM->setChecked(small);
  DZOOMClick(false);
}

void TFGMAWINDOW::DZOOMClick(bool byUser) {
  // Half the bitmap, each side rounded down.
  const QSize size = IsSmall() ? QSize(Bitmap.width() / 2, Bitmap.height() / 2) : Bitmap.size();
  Form->Image1->setFixedSize(size);
  FitToContent();
  if (byUser) BringToFront();
}

// As wide as the picture: a caption too long for that is cut short by the frame. The frame's
// margins are known once the window is in the panel, and again when it is shown.
void TFGMAWINDOW::FitToContent() {
  Content->adjustSize();
  resize(Content->size().grownBy(contentsMargins()));
}

void TFGMAWINDOW::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  FitToContent();
}

void TFGMAWINDOW::BringToFront() {
  if (mdiArea()) mdiArea()->setActiveSubWindow(this);
  raise();
}

// The frame filters its inner widget and system menu itself, already while the constructor sets
// its flags: those events, and whatever the top bar and the picture leave, go on to it.
bool TFGMAWINDOW::eventFilter(QObject* watched, QEvent* event) {
  if (FormBuilt) {
    if (watched == Form->Panel1 && DragTopBar(event)) return true;
    if (watched == Form->PaintBox1 && AsksToLoadBack(event)) {
      if (LoadBack) LoadBack(*this, false);
      return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

bool TFGMAWINDOW::AsksToLoadBack(const QEvent* event) const {
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      return mouse->button() == Qt::LeftButton &&
             Form->PaintBox1->rect().contains(mouse->position().toPoint());
    }
    case QEvent::KeyPress: {
      const int key = static_cast<const QKeyEvent*>(event)->key();
      return key == Qt::Key_Space || key == Qt::Key_Return;
    }
    default:
      return false;
  }
}

bool TFGMAWINDOW::DragTopBar(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      TopBarDrag.emplace(mouse->globalPosition().toPoint(), pos());
      BringToFront();
      return true;
    case QEvent::MouseMove:
      if (!TopBarDrag || !(mouse->buttons() & Qt::LeftButton)) return false;
      MoveSnapped(TopBarDrag->second + mouse->globalPosition().toPoint() - TopBarDrag->first);
      return true;
    case QEvent::MouseButtonRelease:
      TopBarDrag.reset();
      return false;
    default:
      return false;
  }
}

void TFGMAWINDOW::mousePressEvent(QMouseEvent* event) {
  SizeAtPress = size();
  QMdiSubWindow::mousePressEvent(event);
}

// A drag of the caption moves the window as the frame wants, and the edges then snap. A drag that
// changes the size is a resize, which does not snap.
void TFGMAWINDOW::mouseMoveEvent(QMouseEvent* event) {
  const QPoint before = pos();
  QMdiSubWindow::mouseMoveEvent(event);
  if ((event->buttons() & Qt::LeftButton) && pos() != before && size() == SizeAtPress) {
    MoveSnapped(pos());
  }
}

void TFGMAWINDOW::MoveSnapped(QPoint proposed) {
  const std::vector<QRect> others = OtherWindows ? OtherWindows(*this) : std::vector<QRect>();
  move(SnapMovingWindow(proposed, size(), others));
}

}  // namespace pomvex
