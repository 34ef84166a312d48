// Text on the sheets needs the fonts of a GUI application, though no window is shown.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class TGuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static char name[] = "sheets", option[] = "-platform", platform[] = "offscreen";
    static char* words[] = {name, option, platform, nullptr};
    static int count = 3;
    Application = std::make_unique<QGuiApplication>(count, words);
  }
  void TearDown() override { Application.reset(); }

 private:
  std::unique_ptr<QGuiApplication> Application;
};

const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
