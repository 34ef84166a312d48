/*
 * Drives the editor form's colour inspection through its widgets and compares the memo, the ink
 * bars, the amounts and the clipboard with what InspectColor gives for the same engine. Colours
 * arrive by TakeColor, by SelectColor or from the colour dialog. The ink table has to be loaded
 * first, either by LoadProfile or by checking "checklut".
 */
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "editor/editor_views.h"
#include "ui/editor/color_inspection.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

using InspectionPanel = test::TEditorViewsTest;

constexpr const char* kProfile = GENERIC_PROFILES "/Generic_CMYK_Normal.icc";

TEST_F(InspectionPanel, InspectShowsTheLinesTheBarsAndCopiesTheMemo) {
  EXPECT_EQ(Control<QPlainTextEdit>("memo").toPlainText(), "Memo1");
  LoadProfile(Engine, kProfile, /*withTable=*/true);
  Form->Inspection.TakeColor({200, 100, 40});
  // Taking a colour leaves the memo as it was; the inspection waits for the click below.
  EXPECT_EQ(Control<QPlainTextEdit>("memo").toPlainText(), "Memo1");
  Click(Control("DSHOWLUT"));

  const TColorInspection expected = InspectColor(Engine, {200, 100, 40}, '.');
  const QString memo = Control<QPlainTextEdit>("memo").toPlainText();
  // Twelve parts mean that no line feed follows the last line, as it would add an empty
  // thirteenth; the clipboard's text does end with one.
  EXPECT_EQ(memo.split('\n').size(), 12);
  EXPECT_EQ(memo.split('\n')[0], "RGB  : 200 , 100 , 40");
  EXPECT_EQ(memo.split('\n')[11].toStdString(), expected.Lines[11]);
  QString copied;  // each line ends with CR LF
  for (const std::string& line : expected.Lines) copied += QString::fromStdString(line) + "\r\n";
  EXPECT_EQ(QApplication::clipboard()->text(), copied);

  const char* bars[] = {"blackBar", "cyanBar", "magentaBar", "yellowBar", "orangeBar", "greenBar"};
  const char* labels[] = {"blackAmount",  "cyanAmount",   "magentaAmount",
                          "yellowAmount", "orangeAmount", "greenAmount"};
  int inked = 0;
  for (int ink = 0; ink < 6; ++ink) {
    EXPECT_EQ(Control(bars[ink]).width(), expected.Inks[ink]) << bars[ink];
    EXPECT_EQ(Control<QLabel>(labels[ink]).text().toInt(), expected.Inks[ink]) << labels[ink];
    inked += expected.Inks[ink] > 0;
  }
  // Without this, six amounts of 0 beside six bars of no width would pass as well.
  EXPECT_GE(inked, 2);
  EXPECT_EQ(Control("cyanBar").palette().color(QPalette::Window), QColor(0, 128, 255));
}

// Checking "LUT" loads the profile with its table; from then on every pick is inspected.
TEST_F(InspectionPanel, LutLoadsTheTableAndInspectsEveryPick) {
  Form->State.ProfilePath = kProfile;
  // A marker value: once it is gone, loading has written the mapping anew.
  Engine.Transform.CurrentGma.Method = 7;
  Click(Control("checklut"));
  ASSERT_TRUE(Engine.InkLut);
  EXPECT_NE(Engine.Transform.CurrentGma.Method, 7);

  Form->SelectColor({255, 255, 255});
  const QStringList lines = Control<QPlainTextEdit>("memo").toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 12);
  // The quotient is cut, not rounded: 255 / 4 = 63.75 gives 63.
  EXPECT_EQ(lines[1], "RGB/4: 63 , 63 , 63");

  Click(Control("checklut"));
  Form->SelectColor({0, 0, 0});
  // Black would read "0 , 0 , 0"; white's line still standing shows that the second click ended
  // the inspection of picks.
  EXPECT_EQ(Control<QPlainTextEdit>("memo").toPlainText().split('\n')[1], "RGB/4: 63 , 63 , 63");
}

TEST_F(InspectionPanel, PressingTheSwatchChoosesTheColourToInspect) {
  Click(Control("checklut"));
  test::TScript script;
  // The script is set up before the press, because the press returns only after the dialog has
  // been answered.
  script.When([] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); },
              [] {
                auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                dialog->setCurrentColor(QColor(10, 20, 30));
                dialog->accept();
              });
  QTest::mouseClick(&Control("shapelut"), Qt::LeftButton);
  EXPECT_EQ(Control("shapelut").palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(Control("pickedColor").palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(Control<QPlainTextEdit>("memo").toPlainText().split('\n')[0], "RGB  : 10 , 20 , 30");
}

}  // namespace
}  // namespace pomvex
