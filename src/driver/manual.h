// The printed manual, which an outside viewer shows.
#pragma once

#include <string>

namespace pomvex {

// The manual's file name and the viewer's arguments, such as a page.
inline constexpr const char* kManualPage = "Delvantix.pdf 16";

// Starts "Tolvira.exe" beside the host program with the words of `arguments`; without that viewer
// the desktop's shows the file that the first word names. False when neither can be started.
bool OpenManual(const std::string& hostDir, const std::string& arguments);

}  // namespace pomvex
