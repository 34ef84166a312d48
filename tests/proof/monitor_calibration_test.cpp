/*
 * Tests monitor calibration at two levels: the functions that turn model figures into slider
 * positions, texts and INI sections, and the calibration window driven by keys and clicks. The
 * window tests share a fixture that opens the window on the driver's color engine, with a beep
 * counter in front of the user interface and a callback that counts repaints. Edits pass from the
 * controls into the engine's current model and on to the preview picture, while Apply and adding
 * to the list write Monitors.ini. Whatever the controls should show at first must be in the model
 * or the file before Open.
 */
#include "ui/proof/monitor_calibration.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "support/desktop_programs.h"
#include "support/sample_job.h"
#include "support/window_test.h"
#include "ui/proof/monitor_settings.h"

namespace pomvex {
namespace {

using testing::HasSubstr;

TEST(MonitorSettings, SlidersShowTheModelAndFallBackWhereTheyCannot) {
  // The positions fit Round(255 · 0.5^(1/gamma)), the level that gives half of full light: 2.2
  // leads to 186.08, so 186. They stop at 1 and 254, since 0 and 255 have no usable logarithm for
  // the way back. Zero, negative and NaN gammas have no such level and get the 128 of gamma 1.
  for (const auto& [gamma, position] : {std::pair{2.2, 186},
                                        {1.8, 174},
                                        {1.0, 128},
                                        {0.05, 1},
                                        {1000.0, 254},
                                        {0.0, 128},
                                        {-2.0, 128},
                                        {NAN, 128}}) {
    EXPECT_EQ(GammaTestPosition(gamma), position) << gamma;
  }
  // The way back is ln 0.5 / ln(186 / 255) = 2.19686 and not 2.2: the slider holds whole steps, so
  // a gamma read from it differs a little from the one that set it.
  EXPECT_EQ(ModelNumberText(GammaAt(186)), "2.19686");
  // 80 fits 10 · ln 80 = 43.8, so 44. Figures beyond the slider's reach stop at its ends, 1 and
  // 99.
  for (const auto& [brightness, position] :
       {std::pair{80.0, 44}, {1.0, 1}, {0.0, 1}, {-5.0, 1}, {1e9, 99}}) {
    EXPECT_EQ(FieldBrightnessPosition(brightness), position) << brightness;
  }
  // Positions are thousandths, and 12.5 becomes 12. Unlike the brightness, a ratio past the end at
  // 0.05 falls back to 0 instead of stopping at 50.
  for (const auto& [ratio, position] :
       {std::pair{0.01, 10}, {0.0125, 12}, {0.05, 50}, {0.06, 0}, {-0.01, 0}}) {
    EXPECT_EQ(FlareRatioPosition(ratio), position) << ratio;
  }
}

TEST(MonitorSettings, TextsReadWithEitherSeparatorAndZeroForNoNumber) {
  for (const auto& [text, number] :
       {std::pair{"0,5", 0.5}, {" 2.2 ", 2.2}, {"-1", -1.0}, {"abc", 0.0}, {"", 0.0}}) {
    EXPECT_EQ(StrToFloatOrZero(text), number) << text;
  }
  // Halves go to the even neighbour, 1234.5 to 1234 but 1235.5 to 1236, and the result is held
  // within 500 to 2000. Text without a number reads as 0 and so ends at 500.
  for (const auto& [text, level] :
       {std::pair{"1234.5", 1234}, {"1235,5", 1236}, {"100", 500}, {"x", 500}, {"99999", 2000}}) {
    EXPECT_EQ(PaletteLevelOf(text), level) << text;
  }
  EXPECT_EQ(ModelNumberText(0.4124, ','), "0,41240");
  EXPECT_EQ(MonitorDescOf("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrst");
  // The limit is 20 bytes, not characters. The letter after the "s" takes bytes 20 and 21, so it
  // is dropped whole rather than cut into half a UTF-8 sequence.
  EXPECT_EQ(MonitorDescOf("abcdefghijklmnopqrs\xC3\xA9!"), "abcdefghijklmnopqrs");

  // The file's description is cut the same way, read or written.
  const std::string split = "abcdefghijklmnopqrs\xC3\xA9!";
  TIniFile file("[MON_1]\nDESC=" + split + "\n");
  TMonitorModel model;
  ReadMonitorSection(file, "MON_1", model);
  EXPECT_EQ(model.DESC, "abcdefghijklmnopqrs");
  WriteMonitorSection(file, "MON_2", {.DESC = split});
  EXPECT_EQ(file.ReadString("MON_2", "DESC"), "abcdefghijklmnopqrs");
}

TEST(MonitorSettings, EntriesKeepTheirSectionsAcrossGapsAndNewOnesTakeAFreeOne) {
  // Section 4 has no DESC and 21 lies past the last listed number, so two entries remain. An
  // entry's place in the list is not its section number: Office is item 1 but section 3.
  TIniFile file("[MON_0]\nDESC=Current\n[MON_3]\nDESC=Office\n[MON_4]\nRG=1\n[MON_21]\nDESC=Far");
  const std::vector<TMonitorEntry> list = ReadMonitorList(file);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].Desc, "Office");
  EXPECT_EQ(list[1].Section, 3);
  EXPECT_EQ(AddProposal(list, 1), "Office");
  // A made-up name counts one past the list: two entries give Untitled3.
  EXPECT_EQ(AddProposal(list, 0), "Untitled3");
  EXPECT_EQ(AddProposal(list, -1), "Untitled3");

  const auto target = [&](int selected, std::string_view answer) {
    // The pair (-1, false) stands for no target, as after an empty answer.
    const auto chosen = ChooseAddTarget(list, selected, answer, file);
    return chosen ? std::pair{chosen->Section, chosen->NewEntry} : std::pair{-1, false};
  };
  EXPECT_EQ(target(1, "Office"), std::pair(3, false));
  // Overwriting takes the exact name of the selected entry. This one differs in case, so it
  // becomes a new entry in section 1, the lowest free one.
  EXPECT_EQ(target(1, "office"), std::pair(1, true));
  EXPECT_EQ(target(0, "Current"), std::pair(1, true));
  EXPECT_EQ(target(1, ""), std::pair(-1, false));

  // With every listed number taken, a new entry must not land on one beyond them either.
  for (int section = 0; section <= kLastListedMonitor; ++section)
    file.WriteString(MonitorSectionName(section), "DESC", MonitorSectionName(section));
  EXPECT_EQ(ReadMonitorList(file).size(), 21);
  // Sections 0 to 20 are now filled and 21 already holds Far, so the search goes on to 22.
  EXPECT_EQ(FreeMonitorSection(file, ReadMonitorList(file)), 22);
}

// "MON_0" is the model in force at the next start: a new entry takes it only while nothing is
// listed, and the first item of the list is never proposed nor overwritten, whatever its section.
TEST(MonitorSettings, WithoutSectionZeroTheFirstItemIsStillNeverProposedNorOverwritten) {
  const TIniFile file("[MON_3]\nDESC=Office\n[MON_5]\nDESC=Home\n");
  const std::vector<TMonitorEntry> list = ReadMonitorList(file);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(AddProposal(list, 0), "Untitled3");
  EXPECT_EQ(AddProposal(list, 1), "Home");
  const auto target = [&](const std::vector<TMonitorEntry>& entries, int selected,
                          std::string_view answer) {
    const auto chosen = ChooseAddTarget(entries, selected, answer, file);
    return chosen ? std::pair{chosen->Section, chosen->NewEntry} : std::pair{-1, false};
  };
  EXPECT_EQ(target(list, 0, "Office"), std::pair(1, true));
  EXPECT_EQ(target(list, 1, "Home"), std::pair(5, false));
  // With nothing selected, even a name that is already listed makes a new entry.
  EXPECT_EQ(target(list, -1, "Office"), std::pair(1, true));

  // Only unlisted sections: the list is empty, and the first entry is the current model.
  const TIniFile unlisted("[MON_21]\nDESC=Far\n[MON_0]\nRG=1.8\n");
  // MON_0 exists here but has no DESC, so it is not listed and its number can still be taken.
  EXPECT_EQ(FreeMonitorSection(unlisted, ReadMonitorList(unlisted)), 0);
  EXPECT_EQ(target({}, -1, "First"), std::pair(0, true));
}

// A model that the appearance model or the monitor's matrix cannot work with would turn the whole
// picture black, white or grey.
TEST(MonitorSettings, TheEngineRefusesAModelThatItCannotDrawFor) {
  test::TSandbox sandbox;
  TColorEngine engine(sandbox.Path());
  SetPreviewBitmap(engine, test::SamplePicture(48, 32));
  const QImage before = RenderPreview(engine.Preview, 0, 0);
  using T = TMonitorModel;
  // The phosphor cases make the three primaries linearly dependent in different ways: two are
  // equal, blue is the sum of red and green, or red is zero. Comparing the primaries for equality
  // alone would let the second case through.
  const std::pair<std::function<void(T&)>, const char*> faults[] = {
      {[](T& m) { m.RG = 0; }, "gamma of the red channel"},
      {[](T& m) { m.BG = -2.2; }, "gamma of the blue channel"},
      {[](T& m) { m.GX = m.RX, m.GY = m.RY, m.GZ = m.RZ; }, "phosphors"},
      {[](T& m) { m.BX = m.RX + m.GX, m.BY = m.RY + m.GY, m.BZ = m.RZ + m.GZ; }, "phosphors"},
      {[](T& m) { m.RX = m.RY = m.RZ = 0; }, "phosphors"},
      {[](T& m) { m.WY = 0; }, "reference white"},
      {[](T& m) { m.FY = 0; }, "flare chromacity"},
      {[](T& m) { m.FB = 0; }, "field brightness"},
      {[](T& m) { m.FR = -0.01; }, "flare ratio"},
      {[](T& m) { m.FZ = NAN; }, "FZ"},
  };
  for (const auto& [spoil, fault] : faults) {
    // Starts from the defaults again, so that the message can only come from the figures spoiled
    // next.
    engine.CurrentMonitorModel = {};
    spoil(engine.CurrentMonitorModel);
    EXPECT_THAT(ApplyMonitorModel(engine), HasSubstr(fault));
    // Remapping after the refusal shows that the engine still works with the former model, and did
    // not merely return a text.
    RemapPreviewPalette(engine);
    EXPECT_EQ(RenderPreview(engine.Preview, 0, 0), before) << fault;
  }
  engine.CurrentMonitorModel = {.RG = 1.8, .PALETTELEVEL = 700};
  EXPECT_EQ(ApplyMonitorModel(engine), "");
  EXPECT_EQ(engine.PreviewColorCount, 700);

  // At the start nothing was in force before: the defaults take the place of a stored fault.
  TIniFile file;
  // GG = 1.5 is valid by itself, but the fault in RG discards the stored model as a whole, so GG
  // comes out as 2.2.
  WriteMonitorSection(file, "MON_0", {.RG = 0, .GG = 1.5});
  file.Save(sandbox.Path("Monitors.ini"));
  const TColorEngine started(sandbox.Path());
  EXPECT_EQ(started.CurrentMonitorModel.GG, 2.2);
  EXPECT_THAT(started.Spaces.CalibratedRgbSpace.Gammas, testing::ElementsAre(2.2, 2.2, 2.2));
}

// Passes everything on to the windows, and counts the beeps.
class TBeepCounter : public TUserInterface {
 public:
  // Keeps a reference only, so the wrapped interface must outlive the counter.
  explicit TBeepCounter(TUserInterface& user) : User(user) {}

  void SetOwnerWindow(int32_t window) override { User.SetOwnerWindow(window); }
  void ShowMessage(TMessageKind kind, const std::string& text) override {
    User.ShowMessage(kind, text);
  }
  bool AskRetry(const std::string& text) override { return User.AskRetry(text); }
  bool AskYesNo(TMessageKind kind, const std::string& text) override {
    return User.AskYesNo(kind, text);
  }
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& proposal) override {
    return User.AskText(title, prompt, proposal);
  }
  // The one call that is not passed on: it just raises the count.
  void Beep() override { ++Beeps; }
  std::unique_ptr<TTableProgress> ShowTableProgress() override { return User.ShowTableProgress(); }
  std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver& driver) override {
    return User.OpenStatusWindow(driver);
  }
  std::unique_ptr<TSpoolWindow> OpenSpoolWindow(const std::string& fileName) override {
    return User.OpenSpoolWindow(fileName);
  }
  bool ShowSettings(TDriver& driver) override { return User.ShowSettings(driver); }
  bool ShowSoftProof(TDriver& driver, TGamutMapping& gma) override {
    return User.ShowSoftProof(driver, gma);
  }
  bool ShowBlackGenDialog(TDriver& driver) override { return User.ShowBlackGenDialog(driver); }
  std::string ShowProfileManager(TDriver& driver, const std::string& currentPath,
                                 const std::string& printerType) override {
    return User.ShowProfileManager(driver, currentPath, printerType);
  }

  int Beeps = 0;

 private:
  TUserInterface& User;
};

class MonitorCalibration : public test::TWindowTest {
 protected:
  MonitorCalibration() { SetPreviewBitmap(Color, test::SamplePicture(48, 32)); }

  void Open() {
    // A second Open builds the new window before the assignment destroys the old one. With no
    // parent window, Tool is the sole owner.
    Tool = std::make_unique<TFCRTSET>(
        Color, Counter, [this] { ++Repaints; }, nullptr);
    Tool->show();
    QApplication::setActiveWindow(Tool.get());
    // Keys and focus need an active window. A failed ASSERT leaves Open only; the calling test
    // goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Tool.get()));
  }

  static QString Text(const char* edit) { return test::Control<QLineEdit>(edit).text(); }
  static QSlider& Slider(const char* name) { return test::Control<QSlider>(name); }

  // Replaces the text and leaves the edit, as a user does.
  static void Type(const char* name, const QString& text) {
    QLineEdit& edit = test::Control<QLineEdit>(name);
    edit.setFocus();
    // Ctrl+A selects the old text so that typing replaces it. The Tab then takes the focus away,
    // which finishes the edit and lets it rewrite its text, as "1,8" becomes "1.80000".
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
  }

  static void Choose(const char* comboName, int item) {
    // Moves by arrow keys, so entries passed on the way are selected too, and an item that is
    // already current causes no change. The item must exist, or the loop would never end.
    QComboBox& combo = test::Control<QComboBox>(comboName);
    combo.setFocus();
    if (combo.currentIndex() < 0) QTest::keyClick(&combo, Qt::Key_Down);
    while (combo.currentIndex() < item) QTest::keyClick(&combo, Qt::Key_Down);
    while (combo.currentIndex() > item) QTest::keyClick(&combo, Qt::Key_Up);
  }

  static void Step(const char* slider, Qt::Key key) {
    Slider(slider).setFocus();
    QTest::keyClick(&Slider(slider), key);
  }

  QImage Proof() const { return RenderPreview(Color.Preview, 0, 0); }
  std::string IniPath() const { return Sandbox.Path("host/Monitors.ini"); }
  std::string Ini() const { return test::ReadWholeFile(IniPath()); }
  void WriteIni(const std::string& text) const { Sandbox.Write("host/Monitors.ini", text); }

  // Answers the name box with `typed`, or cancels it for nothing; answers the proposal.
  std::string Add(std::optional<QString> typed) {
    std::string proposal;
    const auto asked = [] { return test::FindWindow("Add Settings to List") != nullptr; };
    test::TScript user;
    // Registered before the click, because the box is answered while that click is still being
    // handled.
    user.When(asked, [&] {
      QWidget& box = *test::FindWindow("Add Settings to List");
      auto& name = *box.findChild<QLineEdit*>();
      // Read before the typing replaces it, so the caller gets the name that the box offered, not
      // the one entered.
      proposal = name.text().toStdString();
      if (!typed) return test::PressKey(box, Qt::Key_Escape);
      QTest::keyClick(&name, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&name, *typed + "\r");
    });
    test::Click("addToList");
    return proposal;
  }

  TColorEngine& Color = Driver.Color;
  TBeepCounter Counter{User};
  int Repaints = 0;
  // Declared last and so destroyed first, while Counter and the Repaints that its callback raises
  // still exist.
  std::unique_ptr<TFCRTSET> Tool;
};

TEST_F(MonitorCalibration, WithoutAFileShowsTheDefaultsAndAddsTheFirstEntryAsSectionZero) {
  Open();
  EXPECT_EQ(test::Control<QComboBox>("ComboMonitors").count(), 0);
  EXPECT_EQ(test::Shown("iniPath"), IniPath());
  for (const auto& [edit, text] : {std::pair{"editRX", "0.41240"},
                                   {"EDITRG", "2.20000"},
                                   {"editfz", "1.08900"},
                                   {"EDITFB", "80.00000"},
                                   {"EDITFR", "0.01000"},
                                   {"editdp", "1500"}}) {
    EXPECT_EQ(Text(edit), text) << edit;
  }
  // Matches the sum of the three primaries, 0.4124 + 0.3576 + 0.1805 = 0.9505, and not the model's
  // own WX of 0.95.
  EXPECT_EQ(test::Shown("label_wx"), "0.95050");
  EXPECT_EQ(test::Shown("label_wz"), "1.08900");
  EXPECT_EQ(Slider("SCFB").value(), 44);
  EXPECT_EQ(Slider("SCFR").value(), 10);
  EXPECT_EQ(Slider("SCR").value(), 186);
  EXPECT_EQ(test::Shown("LBB"), "186");

  // Cancelling the name box stores nothing.
  EXPECT_EQ(Add(std::nullopt), "Untitled1");
  EXPECT_FALSE(std::filesystem::exists(IniPath()));

  EXPECT_EQ(Add("Untitled1"), "Untitled1");
  EXPECT_THAT(Ini(), testing::StartsWith("[MON_0]\r\nDESC=Untitled1\r\nRX=0.4124\r\n"));
  EXPECT_EQ(test::Control<QComboBox>("ComboMonitors").currentText(), "Untitled1");
}

TEST_F(MonitorCalibration, ApplyRecordsTheModelAsCurrentForTheNextStart) {
  Open();
  Type("EDITRG", "1,8");
  EXPECT_EQ(Text("EDITRG"), "1.80000");
  Type("editdp", "1799.7");
  // The edit keeps the fraction; the rounding to 1800 shows only in the recorded PALETTELEVEL and
  // the next start's color count.
  EXPECT_EQ(Text("editdp"), "1799.70000");
  {
    test::TScript user;
    user.Answer("Record changes to Settings?", QMessageBox::No);
    test::Click("apply");
  }
  // Answering No holds back the closing as well as the writing.
  EXPECT_TRUE(Tool->isVisible());
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
  {
    test::TScript user;
    user.Answer("Record changes to Settings?", QMessageBox::Yes);
    test::Click("apply");
  }
  EXPECT_FALSE(Tool->isVisible());
  EXPECT_EQ(Tool->result(), QDialog::Accepted);
  EXPECT_EQ(Ini(),
            "[MON_0]\r\nDESC=Current\r\nRX=0.4124\r\nRY=0.2126\r\nRZ=0.0193\r\nRG=1.8\r\n"
            "GX=0.3576\r\nGY=0.7152\r\nGZ=0.1192\r\nGG=2.2\r\nBX=0.1805\r\nBY=0.0722\r\n"
            "BZ=0.9505\r\nBG=2.2\r\nWX=0.95\r\nWY=1\r\nWZ=1.089\r\nFX=0.95\r\nFY=1\r\nFZ=1.089\r\n"
            "FB=80\r\nFR=0.01\r\nPALETTELEVEL=1800\r\n\r\n");

  // A new engine on the same folder stands for the next start.
  const TColorEngine next(Sandbox.Path("host/"));
  EXPECT_THAT(next.Spaces.CalibratedRgbSpace.Gammas, testing::ElementsAre(1.8, 2.2, 2.2));
  EXPECT_EQ(next.PreviewColorCount, 1800);
}

TEST_F(MonitorCalibration, CancelAfterPreviewsPutsBackTheModelAndTheProof) {
  // Seven decimals, two more than the edits show, so that a restored model can be told from one
  // read back from the texts.
  Color.CurrentMonitorModel.RX = 0.4123456;
  ApplyMonitorModel(Color);
  RemapPreviewPalette(Color);
  const QImage before = Proof();
  Open();
  Type("EDITFB", "20");
  test::Click("DUPDATE");
  Type("EDITGG", "1.4");
  test::Click("DUPDATE");
  EXPECT_EQ(Repaints, 2);
  EXPECT_EQ(Color.CurrentMonitorModel.GG, 1.4);
  // The preview takes its figures from the edits, so RX is now the rounded 0.41235.
  EXPECT_EQ(Color.CurrentMonitorModel.RX, 0.41235);
  EXPECT_NE(Proof(), before);

  test::PressKey(*Tool, Qt::Key_Escape);
  EXPECT_FALSE(Tool->isVisible());
  EXPECT_EQ(Repaints, 3);
  EXPECT_EQ(ModelTexts(Color.CurrentMonitorModel), ModelTexts({.RX = 0.4123456}));
  // 0.4123456 and 0.41235 have the same text, so only this exact comparison shows that the model
  // from before the previews is back.
  EXPECT_EQ(Color.CurrentMonitorModel.RX, 0.4123456);
  EXPECT_EQ(Proof(), before);
  EXPECT_FALSE(std::filesystem::exists(IniPath()));

  // Closed by its frame, the tool leaves the preview in force.
  Open();
  Type("EDITGG", "1.4");
  test::Click("DUPDATE");
  Tool->close();
  EXPECT_EQ(Color.CurrentMonitorModel.GG, 1.4);
  // The fourth repaint is the preview's own; closing by the frame adds none.
  EXPECT_EQ(Repaints, 4);
}

TEST_F(MonitorCalibration, AnEntryBeyondAGapIsReadAndOverwrittenInItsOwnSection) {
  WriteIni("[MON_0]\r\nDESC=Current\r\nRG=2.2\r\n[MON_3]\r\nDESC=Office\r\nRG=1.8\r\nFB=20\r\n");
  Open();
  Choose("ComboMonitors", 1);
  EXPECT_EQ(Text("EDITRG"), "1.80000");
  EXPECT_EQ(Slider("SCR").value(), 174);
  EXPECT_EQ(Color.CurrentMonitorModel.FB, 20);
  // Opening selected item 0 without a repaint. The single step to item 1 put that entry in force
  // at once, with no click on DUPDATE.
  EXPECT_EQ(Repaints, 1);

  Type("EDITGG", "2");
  EXPECT_EQ(Add("Office"), "Office");
  TIniFile file = TIniFile::Load(IniPath());
  EXPECT_EQ(file.ReadFloat("MON_3", "GG", 0), 2);
  // Section 1 was free but stays empty, because keeping the proposed name overwrites the selected
  // entry.
  EXPECT_EQ(file.ReadString("MON_1", "DESC"), "");
  EXPECT_EQ(test::Control<QComboBox>("ComboMonitors").count(), 2);

  // A new name takes the first free section, and Section 3 keeps its monitor.
  EXPECT_EQ(Add("Home"), "Office");
  file = TIniFile::Load(IniPath());
  EXPECT_EQ(file.ReadString("MON_1", "DESC"), "Home");
  EXPECT_EQ(file.ReadString("MON_3", "DESC"), "Office");
  // Home is item 2 although its section 1 comes before Office's 3, so an item's index must not be
  // used as a section number.
  EXPECT_EQ(test::Control<QComboBox>("ComboMonitors").currentIndex(), 2);
  Choose("ComboMonitors", 0);
  EXPECT_EQ(Text("EDITRG"), "2.20000");
  Choose("ComboMonitors", 2);
  EXPECT_EQ(Text("EDITGG"), "2.00000");
}

TEST_F(MonitorCalibration, WithoutSectionZeroANewEntryKeepsClearOfItAndOfTheFirstItem) {
  WriteIni("[MON_3]\r\nDESC=Office\r\nRG=1.8\r\n");
  Open();
  ASSERT_EQ(test::Control<QComboBox>("ComboMonitors").currentText(), "Office");
  Type("EDITGG", "2");
  // The list has one entry, hence Untitled2. Office is its first item, so typing that very name
  // still makes a new entry.
  EXPECT_EQ(Add("Office"), "Untitled2");
  const TIniFile file = TIniFile::Load(IniPath());
  EXPECT_THAT(file.SectionNames(), testing::ElementsAre("MON_3", "MON_1"));
  EXPECT_EQ(file.ReadString("MON_1", "DESC"), "Office");
  EXPECT_EQ(file.ReadFloat("MON_1", "GG", 0), 2);
  // A missing key reads as the given default of 0: the edited GG went to the new section alone.
  EXPECT_EQ(file.ReadFloat("MON_3", "GG", 0), 0);
  EXPECT_EQ(file.ReadFloat("MON_3", "RG", 0), 1.8);
  EXPECT_EQ(test::Control<QComboBox>("ComboMonitors").count(), 2);
}

TEST_F(MonitorCalibration, TheSlidersSetTheirFiguresAndTheArrowsStepWithABeep) {
  Color.CurrentMonitorModel.RG = 2.25;
  Color.CurrentMonitorModel.FR = 0.047;
  // A gamma of 1 leaves its slider where it starts, at 128: the patch still takes its own channel.
  Color.CurrentMonitorModel.GG = Color.CurrentMonitorModel.BG = 1.0;
  Open();
  // 255 · 0.5^(1/2.25) = 187.4, so 187. One step left lands on 186, whose gamma is the 2.19686
  // below.
  EXPECT_EQ(Slider("SCR").value(), 187);
  EXPECT_EQ(Slider("SCG").value(), 128);
  EXPECT_EQ(test::Control("PG1").grab().toImage().pixel(2, 2), qRgb(0, 128, 0));
  EXPECT_EQ(test::Control("PB1").grab().toImage().pixel(2, 2), qRgb(0, 0, 128));
  Step("SCR", Qt::Key_Left);
  EXPECT_EQ(test::Shown("LBR"), "186");
  EXPECT_EQ(Text("EDITRG"), "2.19686");
  EXPECT_EQ(test::Control("PR1").grab().toImage().pixel(2, 2), qRgb(186, 0, 0));
  // Rows of black and full green average to half of full light, the same half that the slider's
  // level stands for.
  const QImage lines = test::Control("PG").grab().toImage();
  EXPECT_EQ(lines.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(lines.pixel(1, 1), qRgb(0, 255, 0));
  // A gamma step changes the figure and the patch but leaves the proof alone, while the brightness
  // steps below reach the model and repaint at once.
  EXPECT_EQ(Repaints, 0);

  Step("SCFB", Qt::Key_Right);
  EXPECT_EQ(Text("EDITFB"), "90");
  EXPECT_EQ(Color.CurrentMonitorModel.FB, 90);
  // Position 44 fits e^4.4 = 81.45, so stepping away and back leaves 81 and not the 80 of the
  // start.
  Step("SCFB", Qt::Key_Left);
  EXPECT_EQ(Text("EDITFB"), "81");
  EXPECT_EQ(Repaints, 2);
  EXPECT_EQ(Counter.Beeps, 0);

  // 47 + 3 reaches the flare slider's end of 50.
  test::Click("dmoresaturation");
  EXPECT_EQ(Slider("SCFR").value(), 47);
  test::Click("dlesssaturation");
  EXPECT_EQ(Slider("SCFR").value(), 45);
  EXPECT_EQ(Text("EDITFR"), "0.04500");
  EXPECT_EQ(Color.CurrentMonitorModel.FR, 0.045);
  test::Click("dmorecontrast");
  EXPECT_EQ(Slider("SCFB").value(), 46);
  EXPECT_EQ(Text("EDITFB"), "99");
  // Three clicks made two moves, as the first was turned down at the slider's end; beeps and
  // repaints both rose by two.
  EXPECT_EQ(Counter.Beeps, 2);
  EXPECT_EQ(Repaints, 4);
}

TEST_F(MonitorCalibration, AModelThatCannotBeShownIsRefusedAndNotRecorded) {
  const QImage before = Proof();
  Open();
  Type("EDITBG", "none");
  EXPECT_EQ(Text("EDITBG"), "0.00000");
  {
    test::TScript user;
    user.Answer("gamma of the blue channel must be above 0", QMessageBox::Ok);
    test::Click("DUPDATE");
  }
  // The refused 0 does not stay in the model: the gamma from before is back.
  EXPECT_EQ(Color.CurrentMonitorModel.BG, 2.2);
  EXPECT_EQ(Proof(), before);
  EXPECT_EQ(Repaints, 0);
  {
    test::TScript user;
    // The question comes first and the refusal after it, yet still before anything is written, so
    // the window stays open and no file appears.
    user.Answer("Record changes to Settings?", QMessageBox::Yes)
        .Answer("gamma of the blue channel", QMessageBox::Ok);
    test::Click("apply");
  }
  EXPECT_TRUE(Tool->isVisible());
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(MonitorCalibration, PresetsGammaToggleAndTheOutsideEditor) {
  const test::TDesktopPrograms desktop(Sandbox);
  Open();
  Choose("palettePresets", 1);
  EXPECT_EQ(Text("editdp"), "500");
  test::Click("DUPDATE");
  EXPECT_EQ(Color.PreviewColorCount, 500);

  const auto height = [this](int stated) {
    // Lets the layout settle after the group is hidden or shown, before the height is read.
    QApplication::processEvents();
    // The stated height gives way to the layout's minimum, which depends on the font and may be
    // larger.
    return std::pair(Tool->height(), std::max(stated, Tool->minimumSizeHint().height()));
  };
  EXPECT_EQ(height(600), std::pair(600, 600));
  test::Click("dgamma");
  EXPECT_FALSE(test::Control("groupGamma").isVisible());
  const auto [without, expected] = height(385);
  EXPECT_EQ(without, expected);
  // Without this, a minimum of 600 or more would pass even if hiding the group changed nothing.
  EXPECT_LT(without, 600);
  test::Click("dgamma");
  EXPECT_EQ(height(600).first, 600);

  test::Click("editList");
  EXPECT_EQ(desktop.Opened(), IniPath());
}

}  // namespace
}  // namespace pomvex
