/*
 * Shows a picture in one box and its mapped version in a second box laid over it. The upper image
 * starts transparent, so the source shows through until a redraw covers it row by row. That redraw
 * handles events as it goes, so it may be stopped, overtaken by another redraw, given a new
 * picture or lose its panel, and it checks for each. Presses on the upper box pick a source colour
 * or paste a picture, and the commands set or render the engine's own preview.
 */
#include "ui/editor/preview_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "base/number_text.h"
#include "ui/editor/parameter_tools.h"
#include "ui/editor/preview_conversion.h"

#include "ui/widgets/wait_cursor.h"
#include "ui_preview_panel.h"

namespace pomvex {
namespace {

constexpr int kPastedColorCount = 2000;

// Esc stops the redraw that is running, whichever control of the window has the focus.
class TEscapeStopsRedraw : public QObject {
 public:
  // Installed on the application, so it sees events before the focused control does. `stop` is
  // held by reference and must outlive the last key press handled while the panel exists.
  TEscapeStopsRedraw(QWidget* panel, bool& stop) : Panel(panel), Stop(stop) {
    qApp->installEventFilter(this);
  }
  ~TEscapeStopsRedraw() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A panel that is gone ends the check here, before Panel is dereferenced or Stop written.
    if (event->type() != QEvent::KeyPress || !Panel) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Esc in another window, such as a message box, keeps its usual meaning there.
    if (!widget || widget->window() != Panel->window()) return false;
    Stop = true;
    // The key is swallowed, so that it stops the redraw and does nothing else, such as closing a
    // dialog.
    return true;
  }

 private:
  QPointer<QWidget> Panel;
  bool& Stop;
};

}  // namespace

struct TPreviewPanel::TParts : QObject {
  TParts(TPreviewPanel& panel, TColorEngine& color, TUserInterface& user, TEditorState& state,
         TEditorViews& views)
      : Panel(panel), Color(color), User(user), State(state), Views(views) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void Pressed(const QMouseEvent& event);
  void TakeClipboardPicture();
  void SetSize(QSize size);
  TPreviewOptions Options() const {
    return {Form.checkgm->isChecked(), Form.checkmon->isChecked()};
  }

  TPreviewPanel& Panel;
  TColorEngine& Color;
  TUserInterface& User;
  TEditorState& State;
  TEditorViews& Views;
  Ui::TPreviewPanel Form;
  QImage Source;     // what Image1 shows
  QImage Drawn;      // what the paint box holds over it; clear where nothing was drawn
  int Redraws = 0;   // a redraw that finds another one started meanwhile leaves the rest to it
  int Pictures = 0;  // counts the pictures taken; a redraw ends when the picture changed
};

TPreviewPanel::TPreviewPanel(TColorEngine& color, TUserInterface& user, TEditorState& state,
                             TEditorViews& views, QWidget* parent)
    : QWidget(parent), Parts(std::make_unique<TParts>(*this, color, user, state, views)) {
  TParts& parts = *Parts;
  parts.Form.setupUi(this);
  // The paint box must lie above the image box: its transparent pixels let the source through, and
  // it receives the presses.
  parts.Form.p->raise();
  for (QWidget* box : {parts.Form.previewImage, parts.Form.p}) box->installEventFilter(&parts);
  connect(parts.Form.DrawPreview, &QCheckBox::clicked, this, [this] { RedrawPreview(); });
  parts.SetSize({0, 0});
}

TPreviewPanel::~TPreviewPanel() = default;

void TPreviewPanel::SetImage(const QImage& image) {
  // A redraw that is waiting in processEvents compares this count and ends, since its row numbers
  // belong to the former picture.
  ++Parts->Pictures;
  // Gives the 32-bit rows that ConvertPreviewRow requires.
  Parts->Source = image.convertToFormat(QImage::Format_RGB32);
  Parts->SetSize(image.size());
}

void TPreviewPanel::RedrawPreview() {
  TParts& parts = *Parts;
  // The quick rendering doesn't depend on DrawPreview; with both boxes checked it appears first
  // and the exact rows then replace it.
  if (parts.Form.quickMap->isChecked()) GetPreviewBitmap();
  if (!parts.Form.DrawPreview->isChecked() || parts.State.Loading) return;

  TEditorState& state = parts.State;
  state.StopRedraw = false;
  // Events handled below may call this method again. The inner call raises the count and runs to
  // its own end; the outer one then sees a different number and returns.
  const int redraw = ++parts.Redraws;
  const int picture = parts.Pictures;
  const QPointer<QWidget> alive(this);
  TWaitCursor wait;
  const TEscapeStopsRedraw escape(this, state.StopRedraw);
  TPreviewConversion conversion(parts.Color);
  QWidget& box = *parts.Form.p;
  for (int y = 0; y < parts.Drawn.height(); ++y) {
    // The row turns black before it is converted, which marks how far the redraw has come.
    std::fill_n(reinterpret_cast<QRgb*>(parts.Drawn.scanLine(y)), parts.Drawn.width(),
                qRgb(0, 0, 0));
    box.update(0, y, parts.Drawn.width(), 1);
    // Rows 0, 3, 6 and so on let events through. Row 0 is among them, so the conversion has the
    // panel's options before its first pixel.
    if (y % 3 == 0) {
      QApplication::processEvents();
      // Closing the editor may have freed everything here, and a pasted picture has other rows.
      if (!alive || !isVisible() || parts.Redraws != redraw || parts.Pictures != picture) return;
      // The boxes, the mapping or the monitor may have changed meanwhile.
      conversion.Refresh(parts.Options());
    }
    if (state.StopRedraw) {
      wait.Release();
      parts.User.Beep();
      return;
    }
    ConvertPreviewRow(conversion, parts.Source, parts.Drawn, y);
    box.update(0, y, parts.Drawn.width(), 1);
  }
}

void TPreviewPanel::SetPreviewCommand() {
  TParts& parts = *Parts;
  const auto ask = [&parts](const char* prompt, const char* proposal) {
    // Cancelling counts as accepting the proposal; only an emptied box ends the command.
    return parts.User.AskText("", prompt, proposal).value_or(proposal);
  };
  const std::string colors = ask("Colors=", "2000");
  if (colors.empty()) return;
  const std::string ditherLevel = ask("Dither Level=", "0");
  if (ditherLevel.empty()) return;
  // Both answers are checked before anything changes, and the first that is no whole number is
  // reported. The dereference of ParseInteger below relies on this.
  for (const std::string& text : {colors, ditherLevel}) {
    if (!ParseInteger(text)) {
      parts.User.ShowMessage(TMessageKind::Error, NotAnIntegerText(text));
      return;
    }
  }
  try {
    const TWaitCursor wait;
    // The dither level has no effect on the preview.
    SetPreviewImage(parts.Color, parts.Source.convertToFormat(QImage::Format_RGB888),
                    *ParseInteger(colors));
  } catch (const std::exception& error) {
    parts.User.ShowMessage(TMessageKind::Error, error.what());
    return;
  }
  parts.User.Beep();
}

void TPreviewPanel::GetPreviewBitmap() {
  TParts& parts = *Parts;
  // The palette is remapped before the rendering reads the preview.
  RemapPreviewPalette(parts.Color);
  const QImage rendered = RenderPreview(parts.Color.Preview, 0, 0);
  // With nothing rendered, the paint box keeps what it held.
  if (rendered.isNull()) return;
  QPainter painter(&parts.Drawn);
  painter.drawImage(0, 0, rendered);
  parts.Form.p->update();
}

void TPreviewPanel::ClearBlackLocus() {
  Parts->Color.Spaces.ProfileBlackPoint = {0, 0, 0};
  // Goes through the editor's views rather than calling this panel's redraw directly.
  Parts->Views.RedrawPreview();
}

bool TPreviewPanel::TParts::eventFilter(QObject* watched, QEvent* event) {
  const bool isBox = watched == Form.p;
  if (!isBox && watched != Form.previewImage) return false;
  if (event->type() == QEvent::Paint) {
    QPainter painter(static_cast<QWidget*>(watched));
    // Each box is painted wholly from its image, and returning true keeps the widget from painting
    // itself.
    painter.drawImage(0, 0, isBox ? Drawn : Source);
    return true;
  }
  if (isBox && event->type() == QEvent::MouseButtonPress) {
    Pressed(static_cast<QMouseEvent&>(*event));
    return true;
  }
  return false;
}

void TPreviewPanel::TParts::Pressed(const QMouseEvent& event) {
  if (event.button() == Qt::RightButton) {
    TakeClipboardPicture();
    return;
  }
  const QPoint at = event.position().toPoint();
  // The box may get a press beyond the picture, where there is no pixel to read.
  if (!Source.rect().contains(at)) return;
  // Read from the source even where a mapped row covers it, so the colour picked is the unmapped
  // one.
  const QRgb pixel = Source.pixel(at);
  Views.SelectColor({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

void TPreviewPanel::TParts::TakeClipboardPicture() {
  const QImage picture = QApplication::clipboard()->image();
  if (picture.isNull()) {
    User.ShowMessage(TMessageKind::Error, "The clipboard holds no picture.");
    return;
  }
  // The picture is shown first, and stays shown if building the engine's preview from it fails.
  Panel.SetImage(picture);
  const TWaitCursor wait;
  try {
    SetPreviewImage(Color, picture.convertToFormat(QImage::Format_RGB888), kPastedColorCount);
  } catch (const std::exception& error) {
    User.ShowMessage(TMessageKind::Error, error.what());
  }
}

void TPreviewPanel::TParts::SetSize(QSize size) {
  Drawn = QImage(size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; clearing them is what lets the source show through.
  Drawn.fill(Qt::transparent);
  // Both boxes get the same place and size, so that a pixel of one lies exactly over its
  // counterpart.
  for (QWidget* box : {Form.previewImage, Form.p}) box->setGeometry({{0, 0}, size});
  Form.previewArea->resize(size);
  Form.previewImage->update();
  Form.p->update();
}

}  // namespace pomvex
