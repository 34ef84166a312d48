// Text on the sheets needs the fonts of a GUI application, and the wizard its windows, though
// nothing is shown on a display.
#include <gtest/gtest.h>

#include "support/windows.h"

namespace {

class TGuiEnvironment : public testing::Environment {
 public:
  void SetUp() override { Application = pomvex::test::MakeApplication(); }
  void TearDown() override { Application.reset(); }

 private:
  std::unique_ptr<QApplication> Application;
};

const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
