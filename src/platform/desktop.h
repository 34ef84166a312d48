// The user's desktop: its display, and the programs that it has for files and web pages.
#pragma once

#include <string>

namespace pomvex {

// Whether $DISPLAY names an X server that lets this process in.
bool DisplayAnswers();

// Hands a web address or an absolute path to the program that is registered for it, without a
// shell and without waiting. False when the desktop has no means to do so.
bool OpenOnDesktop(const std::string& target);

}  // namespace pomvex
