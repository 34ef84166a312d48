/*
 * A page for viewing single inks. The owner calls ShowJob to set the choice of inks, then
 * ShowSeparation after a change in the preview or the choice.
 */
#pragma once

#include <QButtonGroup>
#include <QWidget>
#include <memory>

#include "driver/status_preview.h"

namespace pomvex {

namespace Ui {
class TSeparationsPage;
}

class TSeparationsPage : public QWidget {
  Q_OBJECT

 public:
  explicit TSeparationsPage(QWidget* parent = nullptr);
  ~TSeparationsPage() override;

  void ShowJob(int32_t inkSet, const TStatusPreview& preview);
  void ShowSeparation(const TStatusPreview& preview);

 signals:
  void ChoiceChanged();

 private:
  std::unique_ptr<Ui::TSeparationsPage> Form;
  QButtonGroup Inks;  // by channel
};

}  // namespace pomvex
