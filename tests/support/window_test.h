// A started driver with its real windows and the real spooler, inside a Qt host.
#pragma once

#include <gmock/gmock.h>

#include "base/counted_string.h"
#include "driver/driver.h"
#include "platform/system_spooler.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/windowed_interface.h"

namespace pomvex::test {

class TWindowTest : public testing::Test {
 protected:
  TWindowTest() {
    Sandbox.TakeOverEnvironment();
    Application = MakeApplication();
    PluginStartup(Driver);
  }

  TSandbox Sandbox;
  std::unique_ptr<QApplication> Application;
  TSystemSpooler Spooler{[this] { return Sandbox.Folder("spool"); }};
  TWindowedInterface User;
  TDriver Driver{
      {Sandbox.Folder("host"), Sandbox.Path("config/"), Sandbox.Folder("temp")}, Spooler, User};
  TPrinterSettings& Settings = Driver.PrinterSettings;
};

}  // namespace pomvex::test
