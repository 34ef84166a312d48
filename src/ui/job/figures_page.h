/*
 * A page of text figures and a needle. It keeps no job data: the owner passes new values in and
 * answers QueueClicked itself.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "ui/job/job_figures.h"

namespace pomvex {

namespace Ui {
class TFiguresPage;
}

class TFiguresPage : public QWidget {
  Q_OBJECT

 public:
  explicit TFiguresPage(QWidget* parent = nullptr);
  ~TFiguresPage() override;

  void ShowJob(const TPrintJobInfo& job);
  void ShowFigures(const TJobFigures& figures);

 signals:
  void QueueClicked();

 private:
  std::unique_ptr<Ui::TFiguresPage> Form;
};

}  // namespace pomvex
