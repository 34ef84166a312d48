// Whether the settings' profile was made for the printer as it is set.
#pragma once

#include <string>

#include "driver/driver.h"

namespace pomvex {

struct TProfileCheck {
  bool Error = false;
  std::string Text;  // what is wrong, else what kind of profile it is
  std::string ProfileLine;
  std::string CurrentLine;
  std::string InkSetLine;
  std::string OutputCategory;  // the print mode the profile was made for
};

// Of the tests that fail, the last gives the text. A missing profile fails.
TProfileCheck CheckProfile(const TDriver& driver);

}  // namespace pomvex
