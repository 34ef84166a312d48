/*
 * A page of ink figures whose owner calls Measure as the preview grows. The last result stays in
 * Usage, so a changed option needs no new measuring.
 */
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "ui/job/ink_usage.h"

class QLabel;
class QProgressBar;

namespace pomvex {

namespace Ui {
class TCoveragePage;
}

class TCoveragePage : public QWidget {
 public:
  explicit TCoveragePage(QWidget* parent = nullptr);
  ~TCoveragePage() override;

  void Measure(const TStatusPreview& preview);

 private:
  void ShowUsage();

  std::unique_ptr<Ui::TCoveragePage> Form;
  std::array<QProgressBar*, kInkCount> Gauges{};  // by channel
  std::array<QLabel*, kInkCount> Coverages{};
  TInkUsage Usage;
};

}  // namespace pomvex
