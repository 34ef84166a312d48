/*
 * Tests the profile wizard from its helper functions up to a full run. The WizardEntries tests
 * call the list and summary functions without a window. Two ProfileWizard tests build the dialog
 * without running it and reach its widgets by object name. The last goes through RunProfileWizard
 * with a script as the user, then opens a new wizard on the same entries file to see what was
 * remembered.
 */
#include "ui/profiles/profile_wizard.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/sandbox.h"
#include "support/windows.h"

namespace pomvex {
namespace {

using enum TProfileSheetInfo::TField;
using test::Control;

TEST(WizardEntries, TypedEntriesJoinTheListOnceAndSortIt) {
  std::vector<std::string> list = {"Vinyl", "banner", "Canvas"};
  // Matches "Canvas" whatever the case, so nothing is added and the first spelling stays, but the
  // list is still sorted. Sorting ignores case too: by byte value "banner" would come last.
  AddTypedEntry(list, "CANVAS");
  EXPECT_THAT(list, testing::ElementsAre("banner", "Canvas", "Vinyl"));
  AddTypedEntry(list, "Acrylic");
  AddTypedEntry(list, "");
  EXPECT_THAT(list, testing::ElementsAre("Acrylic", "banner", "Canvas", "Vinyl"));
  const TWizardEntries builtIn = BuiltInWizardEntries();
  EXPECT_EQ(builtIn.PrinterModels.size(), 96u);
  EXPECT_EQ(builtIn.PrinterModels[2], "AUTOTYPE ASPECT SERIES ");
  EXPECT_EQ(builtIn.PrinterModels[95], "ZBE CHROMIRA ");
  EXPECT_THAT(builtIn.InkTypes, testing::ElementsAre("Custom", "Pigment", "Dye", "Resin", "Toner"));
  EXPECT_EQ(builtIn.MediaDescs.size(), 17u);
}

TEST(WizardEntries, SummaryLinesPadTheLabelToFourteen) {
  TProfileSheetInfo info{};
  SetField(info, BusinessName, "Sign Shop");
  SetField(info, InkSet, "CMYK");
  SetField(info, MediaCode, std::string(40, 'c'));
  const auto lines = WizardSummary(info);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Name          \tSign Shop");
  EXPECT_EQ(lines[12], "MediaType     \t");
  EXPECT_EQ(lines[19], "MediaCode     \t" + std::string(40, 'c'));
  // 14 for the padded label, 1 for the tab and 40 for a full field make 55.
  EXPECT_EQ(lines[19].size(), 55u);
}

class ProfileWizard : public testing::Test {
 protected:
  TProfileSheetInfo Preset() const {
    TProfileSheetInfo info{};
    SetField(info, PrinterModel, "Pomvex CJ Series Driver V2.0");
    SetField(info, PrinterType, "POMVEX_INK");
    SetField(info, Resolution, "NORMAL");
    SetField(info, InkSet, "CMYK_OrGr");
    return info;
  }

  test::TSandbox Sandbox;
  std::string Entries = Sandbox.Path("profilewiz.ini");
};

TEST_F(ProfileWizard, ShowsTheCallersRecord) {
  Tfprofilewiz wizard(nullptr, Entries);
  TProfileSheetInfo info = Preset();
  // Not one of the built-in ink types, so the box shows "Custom" instead.
  SetField(info, InkType, "Solvent");
  SetField(info, MediaType, "MATTE");
  wizard.ShowInfo(info);
  EXPECT_EQ(wizard.findChild<QComboBox*>("comboInkType")->currentText(), "Custom");
  EXPECT_EQ(wizard.findChild<QComboBox*>("combomediatype")->currentText(), "MATTE");
  EXPECT_TRUE(wizard.findChild<QRadioButton*>("radioNormal")->isChecked());
  // The dialog is never shown here, so isVisible would be false for each button; isHidden tells
  // which ones were hidden explicitly.
  EXPECT_TRUE(wizard.findChild<QRadioButton*>("radioCustom")->isHidden());

  SetField(info, Resolution, "CUSTOM");
  Tfprofilewiz custom(nullptr, Entries);
  custom.ShowInfo(info);
  EXPECT_FALSE(custom.findChild<QRadioButton*>("radioCustom")->isHidden());
  for (const char* other : {"radioDraft", "radioNormal", "radioHires"}) {
    EXPECT_TRUE(custom.findChild<QRadioButton*>(other)->isHidden()) << other;
  }
  EXPECT_EQ(FieldText(custom.EnteredInfo(), Resolution), "CUSTOM");
  EXPECT_EQ(FieldText(custom.EnteredInfo(), InkSet), "CMYK_OrGr");
}

TEST_F(ProfileWizard, OkWaitsForTheBusinessNameAndTheEmail) {
  Tfprofilewiz wizard(nullptr, Entries);
  wizard.ShowInfo(Preset());
  wizard.findChild<QLineEdit*>("editBusinessname")->setText("Sign Shop");
  wizard.findChild<QLineEdit*>("editinkbrand")->setText(QString(45, 'b'));
  auto* ok = wizard.findChild<QPushButton*>("dOK");
  auto* summary = wizard.findChild<QPlainTextEdit*>("summary");
  wizard.GoToPage(5);
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(summary->toPlainText(), "Not all the required fields have been completed.");
  EXPECT_FALSE(wizard.findChild<QPushButton*>("dnext")->isEnabled());
  wizard.findChild<QLineEdit*>("editemail")->setText("shop@example.net");
  // Typing alone does not enable OK: the required fields are checked on entering page 5, so the
  // wizard has to leave it and come back.
  EXPECT_FALSE(ok->isEnabled());
  wizard.GoToPage(4);
  wizard.GoToPage(5);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_THAT(summary->toPlainText().toStdString(),
              testing::HasSubstr("InkBrand      \t" + std::string(40, 'b') + "\n"));
  EXPECT_EQ(FieldText(wizard.EnteredInfo(), InkBrand), std::string(40, 'b'));
}

// Clicked through as a user would: a new printer model is offered again after OK, not after Cancel.
TEST_F(ProfileWizard, RemembersWhatWasTypedOnlyAfterOk) {
  const auto run = [&](const char* model, const char* last) {
    test::TScript script;
    // Has to be set up before RunProfileWizard, which returns only once the wizard is closed; the
    // script acts during that call, when the window appears.
    script.When([] { return test::FindWindow("Profile Maker Wizard") != nullptr; },
                [&] {
                  Control<QLineEdit>("editBusinessname").setText("Sign Shop");
                  Control<QLineEdit>("editemail").setText("shop@example.net");
                  Control<QComboBox>("comboPrinterModel").setEditText(model);
                  for (int page = 0; page < 5; ++page) test::Click("dnext");
                  test::Click(last);
                });
    TProfileSheetInfo info = Preset();
    const bool confirmed = RunProfileWizard(nullptr, Entries, info);
    return std::pair(confirmed, FieldText(info, PrinterModel));
  };
  // Cancel must leave the caller's record alone. Both runs share one entries file, so a model
  // wrongly saved by this one would still show up in the checks at the end.
  EXPECT_EQ(run("AAA Cancelled Model", "cancel"),
            std::pair(false, std::string("Pomvex CJ Series Driver V2.0")));
  EXPECT_EQ(run("AAA Typed Model", "dOK"), std::pair(true, std::string("AAA Typed Model")));

  Tfprofilewiz next(nullptr, Entries);
  auto* models = next.findChild<QComboBox*>("comboPrinterModel");
  EXPECT_EQ(models->itemText(0), "AAA Typed Model");
  EXPECT_EQ(models->findText("AAA Cancelled Model"), -1);
  // The 96 built-in models and the one confirmed with OK; "AAA" sorts it to the front, hence index
  // 0 above.
  EXPECT_EQ(models->count(), 97);
  EXPECT_EQ(next.findChild<QLineEdit*>("editBusinessname")->text(), "Sign Shop");
}

}  // namespace
}  // namespace pomvex
