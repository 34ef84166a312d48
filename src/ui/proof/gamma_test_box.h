#pragma once

#include <QWidget>

namespace pomvex {

// Half of one channel's light, as alternate lines of the full channel and of black, around a patch
// of the channel at one level. When the patch looks as bright as the lines, its level is the one
// that the monitor shows at half light.
class TGammaTestBox : public QWidget {
 public:
  explicit TGammaTestBox(QWidget* parent);

  // 0 red, 1 green, 2 blue.
  void SetChannel(int channel);
  void SetLevel(int level);
  QWidget& Patch() { return *PatchArea; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QColor ChannelColor(int level) const;

  int Channel = 0;
  int Level = 128;
  QWidget* PatchArea;
};

}  // namespace pomvex
