/*
 * Works the settings dialog, the length box and the path editor through their widgets, and checks
 * both the live block Settings and what the store holds. DataToScreen shows the block and
 * ScreenToData reads the widgets back; many widgets also change the block at once, and OK is what
 * writes it to the store. A box that opens during a click holds that click up, so its answer has
 * to be given to Operator beforehand.
 */
#include <filesystem>

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "driver/settings.h"
#include "support/window_test.h"
#include "ui/settings/dither_page.h"
#include "ui/settings/help_popup.h"
#include "ui/settings/length_edit.h"
#include "ui/settings/path_editor.h"
#include "ui/settings/settings_dialog.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

class SettingsDialog : public test::TWindowTest {
 protected:
  // Dialog is already built when this body runs. It shows the block's values before it becomes
  // visible, so the tests start from a filled screen.
  SettingsDialog() {
    Dialog.DataToScreen();
    Dialog.show();
  }

  // Answers the name box with `name`, or cancels it.
  void AnswerNameBox(std::optional<QString> name) {
    // The name box does not exist yet when this is called. The first function tells when it has
    // opened, and the second has to look it up again for itself.
    Operator.When([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); },
                  [name] {
                    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                    if (!name) return box->reject();
                    box->setTextValue(*name);
                    box->accept();
                  });
  }

  TPrinterSettings Stored() {
    // Read into a block of its own, so that a comparison with Settings shows whether an edit has
    // reached the store or just the live block.
    TPrinterSettings stored{};
    LoadSettingsFromRegistry(Driver.Registry, stored);
    return stored;
  }

  void ShowPage(int page) { Control<QTabWidget>("pages").setCurrentIndex(page); }

  test::TScript Operator;
  Tfsettings Dialog{Driver};
};

TEST_F(SettingsDialog, CancelKeepsLiveEditsAndOkStoresThem) {
  ShowPage(3);
  Click("rfsdither2");
  // The click has changed the live block already. Cancel does not take that back; it merely leaves
  // the store as it was.
  EXPECT_EQ(Settings.DitherMethod, 2);
  Click("cancel");
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Stored().DitherMethod, kErrorDiffusion);

  Dialog.show();
  // OK asks about the problem before it stores, and Yes stores in spite of it. Without an answer
  // waiting here the click would not return.
  Operator.Answer("There is a problem with the current settings", QMessageBox::Yes);
  Click("ok");
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Stored().DitherMethod, 2);
}

TEST_F(SettingsDialog, OkWithAProblemAsksAndNoKeepsTheDialogOpen) {
  Control<QLineEdit>("profilePath").setText("typed.icc");
  Operator.Answer("Incorrect/Missing Profile", QMessageBox::No);
  Click("ok");
  EXPECT_TRUE(Dialog.isVisible());
  // The typed path reached the block before OK was pressed, so answering No keeps it there while
  // the store still holds none.
  EXPECT_EQ(TextOf(Settings.ProfilePath), "typed.icc");
  EXPECT_EQ(TextOf(Stored().ProfilePath), "");
}

TEST_F(SettingsDialog, APresetIsStoredUnderItsNameAndCancelStoresNothing) {
  Settings.DitherMethod = 3;
  AnswerNameBox("Glossy");
  Click("storePreset");
  // Another method than the one in the preset: if Cancel stored after all, choosing the preset
  // below would bring back 1 instead of 3.
  Settings.DitherMethod = 1;
  // With the preset chosen, Cancel in the name box must not overwrite it.
  AnswerNameBox(std::nullopt);
  Click("storePreset");
  auto& presets = Control<QComboBox>("comboPreset");
  EXPECT_EQ(presets.count(), 1);
  presets.setCurrentIndex(0);
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so the test has to emit
  // it.
  emit presets.activated(0);
  EXPECT_EQ(Settings.DitherMethod, 3);
  EXPECT_TRUE(Control<QRadioButton>("rfsdither3").isChecked());
}

TEST_F(SettingsDialog, ARefreshShowsTheBlocksOutputFileAgain) {
  ShowPage(1);
  Click("checktofile");
  Control<QLineEdit>("outputFile").setText("typed.prn");
  // This button also shows the block again. Neither the typed name nor the tick for printing to a
  // file had reached the block, so both are lost and the edit is disabled.
  Click("help");
  EXPECT_EQ(Control<QLineEdit>("outputFile").text(), "");
  EXPECT_FALSE(Control<QLineEdit>("outputFile").isEnabled());
}

TEST_F(SettingsDialog, TheDitherPageFollowsTheMethod) {
  ShowPage(3);
  EXPECT_FALSE(Control("anglePanel").isVisible());
  EXPECT_TRUE(Control("noiseNote").isVisible());
  Click("rfsdither1");
  EXPECT_TRUE(Control("anglePanel").isVisible());
  EXPECT_FALSE(Control("rxscreenangle").isEnabled());
  Click("defaultAngles");
  EXPECT_THAT(Settings.ScreenAngles, testing::ElementsAre(45, 15, 75, 90, 15, 45, 55, 75));
  // The list's index is the index into ScreenAngles: entry 2 shows the third default, 75, and the
  // edit below changes that entry.
  Control<QComboBox>("channelList").setCurrentIndex(2);
  EXPECT_EQ(Control<QDoubleSpinBox>("rxscreenangle").value(), 75);
  Control<QDoubleSpinBox>("rxscreenangle").setValue(30);
  EXPECT_EQ(Settings.ScreenAngles[2], 30);

  // Showing a value that is out of range also corrects the block: 200 becomes 128 in the box and
  // in Settings.
  Settings.Noise = 200;
  Dialog.DataToScreen();
  EXPECT_EQ(Control<QSpinBox>("spinnoise").value(), 128);
  EXPECT_EQ(Settings.Noise, 128);
}

TEST_F(SettingsDialog, APresetKeepsTheInkLimitAndPaintingChangesNothing) {
  ShowPage(4);
  // The first four numbers make this the normal curve. The fifth is the ink limit, which has to
  // survive the choice of another curve below.
  Settings.BlackGeneration = {0.4, 0.5, 0.7, 1.0, 765, 1};
  Dialog.DataToScreen();
  EXPECT_TRUE(Control<QRadioButton>("rNormalUCR").isChecked());
  Click("rLightUCR");
  const TBlackGeneration light = {0.6, 0.5, 0.8, 0.6, 765, 1};
  EXPECT_TRUE(SameBlackGen(Settings.BlackGeneration, light));
  EXPECT_EQ(Settings.BlackGeneration.InkLimit, 765);

  // A start of 0.33 belongs to none of the four choices, so the one clicked last must not stay
  // checked either.
  Settings.BlackGeneration.Begin = 0.33;
  Dialog.DataToScreen();
  for (const char* radio : {"rNormalUCR", "rnoucr", "rLightUCR", "rHeavyUCR"}) {
    EXPECT_FALSE(Control<QRadioButton>(radio).isChecked()) << radio;
  }
  const TBlackGeneration working = {0.1, 0.2, 0.3, 0.4, 500, 1};
  // The colour engine's working values are shared with the rest of the driver. A recognisable set
  // is put in, grab makes the dialog paint itself, and a comparison of the bytes then shows
  // whether painting touched them or loaded a profile.
  Driver.Color.CurrentBlackGen = working;
  Dialog.grab();
  EXPECT_EQ(std::memcmp(&Driver.Color.CurrentBlackGen, &working, sizeof working), 0);
  EXPECT_FALSE(Driver.Color.ProfileLoaded);
}

TEST_F(SettingsDialog, TheModelsRollAndTheSizesReachTheBlockWhenTheScreenIsRead) {
  ShowPage(6);
  Settings.Roll = false;
  Dialog.DataToScreen();
  Click("ris42");
  Click("ris52");
  // The two clicks have changed the widgets but not the block, which keeps 1320 until ScreenToData
  // brings the width of 1350, the roll and a length of 0.
  EXPECT_EQ(Settings.MediaWidth, 1320.0f);
  Dialog.ScreenToData();
  EXPECT_EQ(std::tuple(Settings.Roll, Settings.MediaWidth, Settings.MediaLength),
            std::tuple(true, 1350.0f, 0.0f));

  // Unlike the sizes, the number of passes reaches the block without ScreenToData.
  Control<QSpinBox>("passes").setValue(6);
  EXPECT_EQ(Settings.Passes, 6);

  ShowPage(5);
  auto& sizes = Control<QListWidget>("ListBox1");
  emit sizes.itemClicked(sizes.item(0));
  // Turning the page swaps the sides of the size already chosen: 215.9 x 279.4 becomes 279.4 x
  // 215.9.
  Click("rlandscape");
  Dialog.ScreenToData();
  EXPECT_FLOAT_EQ(Settings.MediaWidth, 279.4f);
  EXPECT_FLOAT_EQ(Settings.MediaLength, 215.9f);
}

TEST_F(SettingsDialog, TheKeysChooseAPaperSizeAsAClickDoes) {
  ShowPage(5);
  auto& sizes = Control<QListWidget>("ListBox1");
  auto& width = Control<TLengthEdit>("pageWidth");
  auto& height = Control<TLengthEdit>("pageHeight");
  // Values of no listed size, so that a choice made by mistake would show.
  width.SetMillimetres(100);
  height.SetMillimetres(200);
  sizes.setFocus();
  // Lets the events of the focus change run before the sizes are looked at.
  QApplication::processEvents();
  EXPECT_EQ(std::pair(width.Millimetres(), height.Millimetres()), std::pair(100.0, 200.0))
      << "taking the focus chooses nothing";

  QTest::keyClick(&sizes, Qt::Key_Home);
  QTest::keyClick(&sizes, Qt::Key_Right);  // ANSI B, 11 x 17 inches
  EXPECT_DOUBLE_EQ(width.Millimetres(), 11 * 25.4);
  EXPECT_DOUBLE_EQ(height.Millimetres(), 17 * 25.4);
  for (int step = 0; step < 4; ++step) QTest::keyClick(&sizes, Qt::Key_Right);  // ISO A4
  EXPECT_EQ(std::pair(width.Millimetres(), height.Millimetres()), std::pair(210.0, 297.0));

  // Enter, like a click, chooses the selected size again, in the orientation now chosen, and
  // leaves the dialog open.
  Click("rlandscape");
  // Spoils the width, so that choosing the same size again can be seen. The current item does not
  // change here, so the new width cannot come from a change of selection.
  width.SetMillimetres(100);
  QTest::keyClick(&sizes, Qt::Key_Return);
  EXPECT_EQ(std::pair(width.Millimetres(), height.Millimetres()), std::pair(297.0, 210.0));
  EXPECT_TRUE(Dialog.isVisible());
  width.SetMillimetres(100);
  emit sizes.itemClicked(sizes.currentItem());
  EXPECT_EQ(width.Millimetres(), 297.0);
  Dialog.ScreenToData();
  EXPECT_EQ(std::pair(Settings.MediaWidth, Settings.MediaLength), std::pair(297.0f, 210.0f));
}

TEST_F(SettingsDialog, EachHelpTopicsKeyShowsItsPage) {
  Dialog.activateWindow();
  // Shortcuts work in the active window, so the keys must not be sent before the dialog has become
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  auto& pages = Control<QTabWidget>("pages");
  // Several topics share a page: G and M lead to the first, Q and F to the second.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_P, 2}, {Qt::Key_G, 0}, {Qt::Key_Q, 1},
                                          {Qt::Key_D, 3}, {Qt::Key_U, 4}, {Qt::Key_M, 0},
                                          {Qt::Key_F, 1}};
  for (const auto& [key, page] : keys) {
    // Each key starts from a page that none of them leads to, so a key that does nothing is
    // noticed.
    ShowPage(6);
    QTest::keyClick(Dialog.windowHandle(), key, Qt::AltModifier);
    EXPECT_EQ(pages.currentIndex(), page) << QKeySequence(key).toString().toStdString();
  }
  // The captions read as before, with the key's letter underlined.
  EXPECT_EQ(pages.tabText(0), "&General");
  // Alt+U leads to this page too, but its caption has no U to underline and stays plain.
  EXPECT_EQ(pages.tabText(4), "GCR");
}

TEST_F(SettingsDialog, LengthsShowInInchesUntilMillimetresAreChosen) {
  ShowPage(5);
  Settings.MediaWidth = 1066.8f;  // 42 inches
  Dialog.DataToScreen();
  EXPECT_TRUE(Control<QAbstractButton>("dinch").isChecked());
  EXPECT_EQ(Control<QDoubleSpinBox>("pageWidth").text(), "42 in");
  Click("dmm");
  EXPECT_EQ(Control<QDoubleSpinBox>("pageWidth").text(), "1066.8 mm");
  Dialog.ScreenToData();
  // Compared exactly: showing 1066.8 mm as 42 inches and back must not alter the stored length by
  // a rounding error.
  EXPECT_EQ(Settings.MediaWidth, 1066.8f);
}

TEST_F(SettingsDialog, AnInkSetOutsideTheListIsKept) {
  Settings.InkSet = 10;
  Settings.DotStyle = 7;
  Dialog.DataToScreen();
  // An index of -1 means that nothing is chosen. ScreenToData then keeps the ink set 10, whereas
  // the dot style 7 is replaced by 0.
  EXPECT_EQ(Control<QComboBox>("ComboBox2").currentIndex(), -1);
  Dialog.ScreenToData();
  EXPECT_EQ(std::pair(Settings.InkSet, Settings.DotStyle), std::pair(10, 0));
}

TEST_F(SettingsDialog, HelpShowsTheTopicBesideItsButton) {
  Operator.Answer("Dither not found!", QMessageBox::Ok);
  ShowPage(3);
  Click("ditherHelp");

  const THelpTopic help = {"Screening", "Alt + D", "", {"first", "second"}};
  // The popup gets its topic directly, so this part does not depend on what the button finds. The
  // title joins the topic's caption with the name it was asked for.
  TfhelpPopup popup("Dither", help, Driver.System.HostDir);
  EXPECT_EQ(popup.windowTitle(), "Screening  [Dither]");
  EXPECT_FALSE(popup.findChild<QWidget*>("dPDFhelp")->isEnabled());
}

TEST_F(SettingsDialog, TheStatusPictureWaitsForThePagesFirstPaint) {
  // This has to be checked before any events run, since the first paint comes with them. The wait
  // below runs the events and so lets the picture take the place of the placeholder.
  EXPECT_FALSE(Control("statusPicture").isVisible());
  EXPECT_TRUE(QTest::qWaitFor([] { return Control("statusPicture").isVisible(); }));
  EXPECT_FALSE(Control("statusPlaceholder").isVisible());
}

// An emptied edit cannot be read, and the printer's fields fall back to the driver's defaults.
TEST_F(SettingsDialog, AnUnreadablePrinterFieldGivesTheDriversDefaults) {
  ShowPage(6);
  // The values up to the model differ from the defaults expected below, so each of them shows the
  // fallback. The dither method is no printer field and has to keep its 3.
  Settings.InkSet = 2;
  Settings.Passes = 6;
  Settings.ResolutionX = 360;
  Settings.MediaWidth = 610;
  Settings.ModelFJ42 = true;
  Settings.DitherMethod = 3;
  Dialog.DataToScreen();
  auto& dpiY = Control<QSpinBox>("dpiY");
  Click(dpiY);
  // Emptied with the keyboard, because a spin box set from the program would hold a number again.
  QTest::keyClick(&dpiY, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&dpiY, Qt::Key_Backspace);
  // Read while the edit still has the focus, as OK from the keyboard reads it.
  Dialog.ScreenToData();
  EXPECT_EQ(std::tuple(Settings.InkSet, Settings.Passes, Settings.ResolutionX, Settings.ResolutionY,
                       Settings.MediaWidth, Settings.ModelFJ42, Settings.Roll),
            std::tuple(0, 4, 720, 720, 1320.0f, false, true));
  EXPECT_EQ(Settings.DitherMethod, 3);
}

// The output page's buttons report a folder that the store holds as another type of value.
TEST_F(SettingsDialog, AFolderStoredAsAnotherTypeIsReportedByTheOutputPage) {
  auto& pages = Control<QTabWidget>("pages");
  for (int page = 0; page < pages.count(); ++page) {
    if (pages.tabText(page).remove('&') == "Output") pages.setCurrentIndex(page);
  }
  Click("checktofile");
  // Written after the dialog has opened: the button reads the folder when it is clicked, and so
  // meets the wrong type then.
  Driver.Registry.Write(kDriverKey, "RipDir", {TValueType::Binary, "/"});
  Operator.Answer("The stored setting RipDir is not a folder name.", QMessageBox::Ok);
  Click("browseOutput");
  EXPECT_TRUE(Dialog.isVisible());
}

// A unit typed after the number is converted, and the box then shows that unit; a number alone
// is in the unit shown, and the letters of no unit are not taken.
TEST_F(SettingsDialog, ALengthTypedWithAUnitIsConverted) {
  const std::tuple<const char*, double, const char*> cases[] = {
      {"30 cm", 300, "30 cm"},       {"2 ft", 609.6, "2 ft"},      {"1 yd", 914.4, "1 yd"},
      {"0.5 m", 500, "0.5 m"},       {"25.4 mm", 25.4, "25.4 mm"}, {"12", 12 * 25.4, "12 in"},
      {"12 kg", 12 * 25.4, "12 in"}, {"150 mm", 150, "150 mm"}};
  for (const auto& [typed, millimetres, shown] : cases) {
    // A new box for each case, because a typed unit stays the unit shown: after "30 cm" a plain 12
    // would mean centimetres instead of inches.
    TLengthEdit edit;
    edit.SetInches(true);
    edit.SetMillimetres(100);
    edit.show();
    edit.setFocus();
    // The keys then replace the 100 mm already shown instead of adding to its text.
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(edit.Millimetres(), millimetres) << typed;
    EXPECT_EQ(edit.text(), shown) << typed;
  }

  // Stepped on before it is finished, the length is what the step makes of it, in the unit shown:
  // 2 cm and a step of an inch.
  TLengthEdit edit;
  edit.SetInches(true);
  edit.show();
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, "2 cm");
  QTest::keyClick(&edit, Qt::Key_Up);
  QTest::keyClick(&edit, Qt::Key_Return);
  // The typed 20 mm and the step of 25.4 mm make 45.4 mm, which is 1.7874 inches. The step returns
  // to inches, so the typed centimetres are not shown.
  EXPECT_NEAR(edit.Millimetres(), 20 + 25.4, 1e-9);
  EXPECT_EQ(edit.text(), "1.7874 in");
}

class PathEditor : public test::TWindowTest {
 protected:
  // Opens the editor, lets `edit` work in it, answers its question if it asks one, and answers
  // whether it closed with OK.
  bool Edit(std::function<void()> edit,
            std::optional<QMessageBox::StandardButton> answer = std::nullopt) {
    // Both answers are prepared first, because ShowPathEditor does not return before the editor is
    // closed.
    Operator.When([] { return test::FindWindow("System Path Editor"); }, std::move(edit));
    if (answer) Operator.Answer("Update System Paths?", *answer);
    return ShowPathEditor(Driver, nullptr);
  }

  // A setting that was never written gives no value, which differs from one stored as an empty
  // text; the tests below rely on the difference.
  std::optional<std::string> Stored(const char* name) {
    const std::optional<TRegistryValue> value = Driver.Registry.Read(kDriverKey, name);
    return value ? std::optional(value->Data) : std::nullopt;
  }

  test::TScript Operator;
};

// Only OK with Yes stores, and then every box as it stands: the folders in force, a new folder
// that is made, and an emptied box that gives the default back.
TEST_F(PathEditor, OkWithYesStoresEveryBoxAndNothingElseStores) {
  // Default and then Cancel. No question is expected, so none is answered, and even the defaults
  // just filled in are not stored.
  EXPECT_FALSE(Edit([] {
    Click("Button3");
    Click("Button2");
  }));
  EXPECT_EQ(Stored("ProfileDir"), std::nullopt);

  // Taken before anything is stored, to show later that a box nobody touched is written too, with
  // the folder in force.
  const std::string documents = Driver.Folders.GetDocumentDir();
  const std::string mine = Sandbox.Path("mine/profiles");
  const auto editBoxes = [&] {
    Control<QLineEdit>("dirProfiledir").setText(QString::fromStdString(mine));
    Control<QLineEdit>("dirCacheDir").clear();
    // OK opens the question, and the script cannot answer it while this step is still running. The
    // timer lets the step end before the click is made.
    QTimer::singleShot(0, [] { Click("Button1"); });
  };
  EXPECT_TRUE(Edit(editBoxes, QMessageBox::No));
  EXPECT_EQ(Stored("ProfileDir"), std::nullopt);

  EXPECT_TRUE(Edit(editBoxes, QMessageBox::Yes));
  // The folder is stored with a slash at its end, though it was typed without one.
  EXPECT_EQ(Stored("ProfileDir"), mine + "/");
  EXPECT_TRUE(std::filesystem::is_directory(mine));
  EXPECT_EQ(Stored("CacheDir"), "");
  EXPECT_EQ(Stored("DocumentDir"), documents);
  // The empty text in the store stands for the default folder, not for a folder without a name.
  EXPECT_EQ(Driver.Folders.GetCacheDir(), Driver.Folders.DefaultCacheDir());
}

// From the last folder the keys go to Cancel, OK and then Default.
TEST_F(PathEditor, TheButtonsFollowTheFoldersInTheirOwnOrder) {
  // The buttons exist while the editor is open, so the order is read inside the step.
  Edit([] {
    QWidget* widget = &Control("dirspooldirBrowse");
    std::vector<QString> order;
    for (int step = 0; step < 3; ++step) {
      widget = widget->nextInFocusChain();
      order.push_back(widget->objectName());
    }
    EXPECT_THAT(order, testing::ElementsAre("Button2", "Button1", "Button3"));
    // Cancel closes the editor; without it the call to Edit would not return.
    Click("Button2");
  });
}

}  // namespace
}  // namespace pomvex
