// The windows open, and follow a change, without a wait that a user would notice, also with a full
// profile folder and no print server.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>
#include <ctime>
#include <filesystem>

#include "support/window_test.h"
#include "ui/profiles/profile_manager.h"
#include "ui/settings/settings_dialog.h"

namespace pomvex {
namespace {

using test::Click;

constexpr int kProfiles = 200;
// The work itself, in processor time, stays under a noticeable wait; the time on the clock, which
// other work on the machine stretches, shows that nothing waits for a server.
constexpr double kNoticeable = 150;  // ms
constexpr double kWaiting = 1000;    // ms

struct TSpent {
  double Clock = 0, Processor = 0;  // ms
};

class Responsiveness : public test::TWindowTest {
 protected:
  Responsiveness() {
    const std::string folder = Sandbox.Folder("host/Profiles");
    std::filesystem::copy_file(GENERIC_PROFILES "/Generic_CMYK.LUT", folder + "/Generic_CMYK.LUT");
    for (int i = 0; i < kProfiles; ++i) {
      const char* mode = i % 3 == 0 ? "Draft" : i % 3 == 1 ? "Normal" : "HiRes";
      std::filesystem::copy_file(std::string(GENERIC_PROFILES "/Generic_CMYK_") + mode + ".icc",
                                 folder + "/Customer" + std::to_string(1000 + i) + ".icc");
    }
    Assign(Settings.ProfilePath, folder + "/Customer1001.icc");
  }

  template <class TStep>
  static TSpent Spent(TStep step) {
    QElapsedTimer clock;
    clock.start();
    const std::clock_t processor = std::clock();
    step();
    QApplication::processEvents();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6,
            static_cast<double>(std::clock() - processor) * 1000 / CLOCKS_PER_SEC};
  }
};

TEST_F(Responsiveness, TheSettingsAndTheProfileManagerAnswerAtOnce) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the times that count are those of the release build";
#endif
  std::unique_ptr<Tfsettings> dialog;
  const TSpent opening = Spent([&] {
    dialog = std::make_unique<Tfsettings>(Driver);
    dialog->DataToScreen();
    dialog->show();
  });
  const TSpent printMode = Spent([] { Click("radioHires"); });
  test::Control<QTabWidget>("pages").setCurrentIndex(3);
  const TSpent screen = Spent([&] { Click("rfsdither2"); });
  EXPECT_EQ(Settings.DitherMethod, 2);
  dialog.reset();
  std::unique_ptr<Tfgetprofile> manager;
  const TSpent managerOpening = Spent([&] {
    manager = std::make_unique<Tfgetprofile>(Driver);
    manager->show();
  });
  EXPECT_EQ(manager->LeafCount(), kProfiles);
  const std::pair<const char*, TSpent> steps[] = {{"opening the settings", opening},
                                                  {"choosing a print mode", printMode},
                                                  {"choosing a screen", screen},
                                                  {"opening the profile manager", managerOpening}};
  for (const auto& [step, spent] : steps) {
    std::printf("%s: %.0f ms, %.0f ms of processor time\n", step, spent.Clock, spent.Processor);
    EXPECT_LT(spent.Processor, kNoticeable) << step;
    EXPECT_LT(spent.Clock, kWaiting) << step;
  }
}

}  // namespace
}  // namespace pomvex
