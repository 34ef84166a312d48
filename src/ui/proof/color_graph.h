// "Color Specific Parameters": the hue shift and the darkness of the twelve hue anchors, plotted
// over the hue circle beside the soft-proof window.
#pragma once

#include <QWidget>
#include <memory>

#include "color/color_spaces.h"
#include "pomvex/plugin.h"

class QKeyEvent;
class QShowEvent;

namespace pomvex {

class TFCOLORGRAPH : public QWidget {
 public:
  // Reads `gma` at every paint; it must outlive the graph.
  TFCOLORGRAPH(const TColorSpaces& spaces, const TGamutMapping& gma, QWidget* owner);
  ~TFCOLORGRAPH() override;

  // Highlights an anchor (0..11) and redraws.
  void SetSelectedAnchor(int anchor);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void P1Paint();
  void PHUEPaint();
  void FormKeyDown(QKeyEvent* event);

  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
