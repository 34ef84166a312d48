#include "ui/proof/color_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>

#include "base/angles.h"
#include "base/files.h"
#include "base/rounding.h"
#include "base/text.h"
#include "drawing/color_chart.h"
#include "ui_color_chart.h"

namespace pomvex {
namespace {

constexpr QSize kHueStripSize = {319, 20};
constexpr QSize kChartBoxSize = {303, 383};
constexpr QSize kPrintedChartSize = {810, 1035};  // 8.1 x 10.35 inches
constexpr TPoint kPrintedDpi = {100, 100};
constexpr const char* kNamePrompt =
    "Please enter a unique name to identify this chart.\r\r"
    "Note: The name should be a valid DOS filename.";

double Radians(int degrees) { return degrees * kPi / 180; }

// Every hue around the circle, with a marker at the chosen one. Pressing and dragging on it
// chooses the hue under the pointer.
class THueStrip : public QWidget {
 public:
  THueStrip(const TColorSpaces& spaces, QWidget* parent)
      : QWidget(parent), Strip(DrawHueStrip(spaces, kHueStripSize)), Shown(Strip) {
    setObjectName("p1");
    setFixedSize(Strip.size());
    setCursor(Qt::PointingHandCursor);
  }

  void DrawHueMarker(int degrees) {
    Shown = Strip;
    InvertHueMarker(Shown, degrees);
    update();
  }

  bool Dragging() const { return Held; }

  std::function<void(int x)> OnDrag;
  std::function<void()> OnDrop;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, Shown); }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    Held = true;
    mouseMoveEvent(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (Held) OnDrag(event->position().toPoint().x());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !Held) return;
    Held = false;
    OnDrop();
  }

 private:
  const QImage Strip;
  QImage Shown;
  bool Held = false;
};

}  // namespace

struct Tfcolchart::TParts {
  TParts(Tfcolchart& form, TColorEngine& color, TUserInterface& user);

  int Hue() const { return Controls.rxhue->value(); }
  std::string ColorName() const { return Controls.ComboBox1->currentText().toStdString(); }

  void SelectNearestColorName();
  void DrawChartBox();
  void HueChanged();
  void ChooseColor(int index);
  void DragTo(int x);
  void Print();

  Tfcolchart& Form;
  TColorEngine& Color;
  TUserInterface& User;
  Ui::Tfcolchart Controls;
  THueStrip* P1 = nullptr;
  double CuspChroma = 100;  // of the chart last drawn
  bool Printing = false;
};

Tfcolchart::TParts::TParts(Tfcolchart& form, TColorEngine& color, TUserInterface& user)
    : Form(form), Color(color), User(user) {
  Controls.setupUi(&form);
  P1 = new THueStrip(color.Spaces, &form);
  Controls.stripLayout->addWidget(P1);
  P1->OnDrag = [this](int x) { DragTo(x); };
  P1->OnDrop = [this] { DrawChartBox(); };
  for (const TStandardColor& standard : kStandardColors) {
    Controls.ComboBox1->addItem(QString::fromUtf8(standard.Name.data(), standard.Name.size()));
  }
  Controls.StatusBar1->showMessage("Custom Color Chart");

  QObject::connect(Controls.rxhue, &QSpinBox::valueChanged, &form, [this] { HueChanged(); });
  QObject::connect(Controls.ComboBox1, &QComboBox::activated, &form,
                   [this](int index) { ChooseColor(index); });
  QObject::connect(Controls.printButton, &QPushButton::clicked, &form, [this] { Print(); });
  QObject::connect(Controls.cancelButton, &QPushButton::clicked, &form, &QDialog::reject);
  SelectNearestColorName();
  DrawChartBox();
  P1->DrawHueMarker(Hue());
}

void Tfcolchart::TParts::SelectNearestColorName() {
  Controls.ComboBox1->setCurrentIndex(NearestStandardColor(Hue()));
}

void Tfcolchart::TParts::DrawChartBox() {
  const QString title = QString::fromStdString(ColorName()) + " (" + QString::number(Hue()) + ')';
  const TColorChart chart = RenderColorChart(Color, kChartBoxSize.width(), kChartBoxSize.height(),
                                             title.toStdString(), Radians(Hue()), nullptr, false);
  Controls.P->SetPicture(chart.Bitmap);
  CuspChroma = chart.Cusp;
  Controls.StatusBar1->showMessage(title + "  Cusp C*=" + QString::number(Round(CuspChroma)));
}

void Tfcolchart::TParts::HueChanged() {
  SelectNearestColorName();
  P1->DrawHueMarker(Hue());
  // While the strip is dragged the chart waits for the drop.
  if (!P1->Dragging()) DrawChartBox();
}

void Tfcolchart::TParts::ChooseColor(int index) {
  if (index < 0 || index >= static_cast<int>(kStandardColors.size())) return;
  Controls.rxhue->setValue(Round(kStandardColors[index].Hue));
}

void Tfcolchart::TParts::DragTo(int x) {
  const int width = P1->width();
  Controls.rxhue->setValue(Round(std::min(std::max(x, 0), width - 1) * 360.0 / width));
}

void Tfcolchart::TParts::Print() {
  if (Printing) return;
  // The questions let other events through, and one of them may close and free the window.
  const QPointer<Tfcolchart> alive(&Form);
  Printing = true;
  const auto done = qScopeGuard([&] {
    if (alive) Printing = false;
  });
  TUserInterface& user = User;
  try {
    std::string name = DefaultChartName(Color.ProfilePath, ColorName(), Hue());
    const std::optional<std::string> answer =
        user.AskText("Specify Color Chart Name", kNamePrompt, name);
    if (!alive) return;
    if (answer) name = *answer;
    if (name.empty()) return;
    if (const std::optional<std::string> fault = ChartNameFault(name)) {
      user.ShowMessage(TMessageKind::Warning, "The chart cannot take this name: " + *fault +
                                                  ".\r\rPlease enter another name.");
      return;
    }

    std::vector<std::string> list;
    {
      const QImage bitmap =
          RenderColorChart(Color, kPrintedChartSize.width(), kPrintedChartSize.height(), name,
                           Radians(Hue()), &list, true)
              .Bitmap;
      const bool print = user.AskYesNo(TMessageKind::Confirmation, "Print this Color Chart?");
      if (!alive) return;
      if (print) PrintLabBitmap(Color, bitmap, kPrintedDpi);
      if (!alive) return;
    }
    if (!user.AskYesNo(TMessageKind::Confirmation, "Save Colors as Spot Color List?") || !alive) {
      return;
    }
    const std::string path = ChartListPath(Color, name);
    try {
      ReplaceFile(path, ChartListText(list));
    } catch (const std::exception&) {
      user.ShowMessage(TMessageKind::Plain, "Unable to Save File!\r\r" + path);
    }
  } catch (const std::exception& error) {
    user.ShowMessage(TMessageKind::Error, error.what());
  }
}

Tfcolchart::Tfcolchart(TColorEngine& color, TUserInterface& user, QWidget* parent)
    : QDialog(parent), Parts(std::make_unique<TParts>(*this, color, user)) {}

Tfcolchart::~Tfcolchart() = default;

}  // namespace pomvex
