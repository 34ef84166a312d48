#pragma once

#include <QDialog>
#include <memory>

namespace pomvex {

namespace Ui {
class Tfprogress;
}

// The window of TTableProgress.
class Tfprogress : public QDialog {
 public:
  Tfprogress();
  ~Tfprogress() override;

  void SetPercent(int percent);
  void DrawProgressCube(int step);

  // A build cannot be stopped.
  void reject() override {}

 private:
  std::unique_ptr<Ui::Tfprogress> Form;
};

}  // namespace pomvex
