// The editor's three view panels in a small form of their own, which passes each call between them
// as the editor does, and a user whose answers and beeps the test sets and counts.
#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <deque>

#include "base/angles.h"
#include "base/rounding.h"
#include "support/driver_test.h"
#include "support/windows.h"
#include "ui/editor/inspection_panel.h"
#include "ui/editor/preview_panel.h"
#include "ui/editor/slice_panel.h"

namespace pomvex::test {

class TCountingUser : public TScriptedUser {
 public:
  void Beep() override { ++Beeps; }
  // The prompt is recorded even when no answer is left. Answers are used up front to back; an
  // empty queue and a queued nullopt both return nullopt.
  std::optional<std::string> AskText(const std::string&, const std::string& prompt,
                                     const std::string&) override {
    Prompts.push_back(prompt);
    if (Answers.empty()) return std::nullopt;
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  int Beeps = 0;
  std::deque<std::optional<std::string>> Answers;
  std::vector<std::string> Prompts;
};

class TViewsForm : public QWidget, public TEditorViews {
 public:
  TViewsForm(TColorEngine& color, TUserInterface& user)
      : Color(color),
        Slice(color, State, *this, this),
        Preview(color, user, State, *this, this),
        Inspection(color, user, State, *this, this) {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(&Slice);
    left->addWidget(&Inspection);
    columns->addLayout(left);
    columns->addWidget(&Preview, 0, Qt::AlignTop);
  }

  void RepaintSlicePlot() override { Slice.RepaintSlicePlot(); }
  // The form has no parameter plot, so a request to repaint it is only counted.
  void RepaintParameterPlot() override { ++ParameterRepaints; }
  void RedrawPreview() override { Preview.RedrawPreview(); }
  void ShowSliceHue(int degrees) override { State.SliceHue = degrees; }
  // As the editor does it.
  void SelectColor(TRgb color) override {
    const TPolar polar = JabToPolar(RgbToJab(Color.Spaces, color));
    // Adding 360 before the remainder brings a negative hue into 0..359: -30 becomes 330, and 360
    // wraps to 0.
    ShowSliceHue((Round(Degrees(polar.Hue)) + 360) % 360);
    RepaintSlicePlot();
    RepaintParameterPlot();
    Slice.MarkSelectedColor(color);
    Inspection.TakeColor(color);
  }

  TColorEngine& Color;
  TEditorState State;
  // The panels are members and also Qt children of the form. They are destroyed before the QWidget
  // base, which takes them off its child list, so Qt does not delete them again. State is declared
  // above them because their constructors take it.
  TSlicePanel Slice;
  TPreviewPanel Preview;
  TInspectionPanel Inspection;
  int ParameterRepaints = 0;
};

class TEditorViewsTest : public testing::Test {
 protected:
  TEditorViewsTest() {
    Form->show();
    Form->activateWindow();
  }
  // Runs before the members are destroyed, so the widgets go while Application, Engine and User
  // still exist.
  ~TEditorViewsTest() override { delete Form; }

  // What the control shows, through its own paint.
  static QImage Shot(const char* name) { return Control(name).grab().toImage(); }

  TSandbox Sandbox;
  std::unique_ptr<QApplication> Application = MakeApplication();
  TColorEngine Engine{Sandbox.Path()};
  TCountingUser User;
  // Declared last: building a widget needs the QApplication, and the form keeps a reference to
  // Engine.
  TViewsForm* Form = new TViewsForm(Engine, User);
};

}  // namespace pomvex::test
