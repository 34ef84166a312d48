/*
 * A page that keeps no preview data of its own: the owner passes the preview in and says which row
 * to draw.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "driver/status_preview.h"

namespace pomvex {

namespace Ui {
class TPreviewPage;
}

class TPreviewPage : public QWidget {
 public:
  explicit TPreviewPage(QWidget* parent = nullptr);
  ~TPreviewPage() override;

  void SetPercent(int percent);
  void Clear(const TStatusPreview& preview);
  void DrawRow(const TStatusPreview& preview, int row);

 private:
  std::unique_ptr<Ui::TPreviewPage> Form;
};

}  // namespace pomvex
