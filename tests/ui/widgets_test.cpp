/*
 * Checks the message boxes, the progress cube and the tool button by acting as the user and by
 * reading pixels of what they paint. The question calls wait for an answer, so a script is filled
 * beforehand and works through its steps, one for each box, while the calls run.
 */
#include <QLineEdit>
#include <QTest>

#include "support/window_test.h"
#include "ui/widgets/speed_button.h"

namespace pomvex {
namespace {

using Widgets = test::TWindowTest;

TEST_F(Widgets, QuestionsTakeTheUsersAnswerAndEscapeChangesNothing) {
  const auto asked = [] { return QApplication::activeModalWidget() != nullptr; };
  const auto escape = [] { test::PressKey(*QApplication::activeModalWidget(), Qt::Key_Escape); };
  test::TScript user;
  user.Answer("<b>two\nlines \u00E9", QMessageBox::Yes).When(asked, escape).When(asked, escape);
  // The message is Latin-1 with a carriage return between its lines; the box must show the
  // accented letter, a line feed, and the tag as literal characters.
  EXPECT_TRUE(User.AskYesNo(TMessageKind::Warning, "<b>two\rlines \xE9"));
  EXPECT_FALSE(User.AskYesNo(TMessageKind::Information, "Sure?"));
  EXPECT_FALSE(User.AskRetry("Again?"));

  user.When(asked, escape).When(asked, [] {
    QWidget& box = *test::FindWindow("Title");
    // Typing must replace the proposed text and not add to it; the final \r presses Enter, which
    // accepts.
    QTest::keyClicks(box.findChild<QLineEdit*>(), "typed\r");
  });
  // Escape yields nullopt, which a caller can tell from an empty text.
  EXPECT_EQ(User.AskText("Title", "Name", "proposed"), std::nullopt);
  EXPECT_EQ(User.AskText("Title", "Name", "proposed"), "typed");
}

TEST_F(Widgets, TheProgressCubeGrowsFromBlackToWhite) {
  const auto progress = User.ShowTableProgress();
  const auto pixel = [](int x, int y) {
    // The widget is grabbed anew at each call, so a pixel shows the latest drawing.
    return test::Control("cube").grab().toImage().pixel(x, y);
  };
  progress->SetPercent(50);
  progress->DrawProgressCube(0);
  EXPECT_EQ(test::Shown("progress"), "50");
  EXPECT_EQ(test::Shown("status"), "Building Lookup Tables...");
  EXPECT_EQ(pixel(80, 84), qRgb(127, 127, 127));
  EXPECT_EQ(pixel(70, 102), qRgb(0, 0, 0));

  // The last small cube stands exactly in front of the first.
  progress->DrawProgressCube(64);
  EXPECT_EQ(pixel(70, 102), qRgb(255, 255, 255));
  EXPECT_EQ(pixel(90, 102), qRgb(127, 127, 127));
  EXPECT_EQ(pixel(150, 138), qRgb(127, 0, 0));
}

TEST_F(Widgets, TheSpeedButtonLiftsUnderThePointerAndSinksWhenPressed) {
  QWidget window;
  window.resize(90, 90);
  TSpeedButton1 button(&window);
  QPixmap dot(2, 2);
  dot.fill(Qt::red);
  button.setIcon(dot);
  button.setToolButtonStyle(Qt::ToolButtonIconOnly);
  button.setFocusPolicy(Qt::NoFocus);
  button.setGeometry(50, 50, 20, 20);
  window.show();
  const auto expect = [&](bool hot, int shift) {
    const QImage picture = button.grab().toImage();
    EXPECT_EQ(picture.pixel(0, 0) == qRgb(0, 0, 128), hot);
    EXPECT_EQ(picture.pixel(1, 1) == qRgb(173, 173, 209), hot);
    // At rest the 2 x 2 dot covers pixels 9 and 10 of the 20 x 20 button. Its two opposite corners
    // must match each other at the shifted place and differ from the background.
    EXPECT_EQ(picture.pixel(9 + shift, 9 + shift), picture.pixel(10 + shift, 10 + shift));
    EXPECT_NE(picture.pixel(9 + shift, 9 + shift), picture.pixel(2, 2));
  };
  expect(false, 0);
  QApplication::processEvents();
  // The first move puts the pointer outside the button, so that the second one enters it.
  QTest::mouseMove(window.windowHandle(), {5, 5});
  QTest::mouseMove(window.windowHandle(), {60, 60});
  expect(true, -1);
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, {60, 60});
  expect(true, 1);
  // Disabling must restore the flat look even with the pointer over the button and the mouse
  // button held down.
  button.setEnabled(false);
  expect(false, 0);
}

}  // namespace
}  // namespace pomvex
