// A sample window: one gamut-mapping record of its own, with a picture of the preview under it.
// It lives in the window list's panel; closing it only hides it.
#pragma once

#include <QFrame>
#include <QImage>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "pomvex/plugin.h"

namespace pomvex {

namespace Ui {
class TFGMAWINDOW;
}

class TFGMAWINDOW : public QMdiSubWindow {
 public:
  TFGMAWINDOW(const QImage& picture, const TGamutMapping& gma, const QString& caption);
  ~TFGMAWINDOW() override;

  // Method -1 marks the unmapped original, which cannot be loaded back.
  TGamutMapping Gma;

  const QImage& Picture() const { return Bitmap; }

  // The zoom button down: the picture at half its size.
  bool IsSmall() const;
  void SetSmall(bool small);
  // Applies the view that the zoom button shows; a click on the button itself also brings the
  // window to the front.
  void DZOOMClick(bool byUser);

  // A click on the picture, or "Edit" (`edit`), asks for the record to be loaded back.
  std::function<void(TFGMAWINDOW& window, bool edit)> LoadBack;
  // The other visible windows of the list, whose edges a dragged window snaps to.
  std::function<std::vector<QRect>(const TFGMAWINDOW& window)> OtherWindows;

  void BringToFront();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FitToContent();
  void MoveSnapped(QPoint proposed);
  bool DragTopBar(QEvent* event);
  bool AsksToLoadBack(const QEvent* event) const;

  std::unique_ptr<Ui::TFGMAWINDOW> Form;
  // The controls' events are looked at only once setupUi has made them.
  bool FormBuilt = false;
  QFrame* Content;
  QImage Bitmap;
  // A drag of the top bar: where the pointer and the window were when it began.
  std::optional<std::pair<QPoint, QPoint>> TopBarDrag;
  QSize SizeAtPress;
};

}  // namespace pomvex
