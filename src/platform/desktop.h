// The user's desktop: its display, and the programs that it has for files and web pages.
#pragma once

#include <string>
#include <vector>

namespace pomvex {

// Whether $DISPLAY names an X server that lets this process in.
bool DisplayAnswers();

// Hands a web address or an absolute path to the program that is registered for it, without a
// shell and without waiting. False when the desktop has no means to do so.
bool OpenOnDesktop(const std::string& target);

// The program and its arguments with which the program that the desktop has registered for a type
// of file opens `path`, to be started without a shell. Empty when there is none, when its entry's
// command line breaks the desktop entry rules, and for a relative `path`: it must be absolute,
// since a name that starts with '-' would be read as an option.
std::vector<std::string> RegisteredCommand(const std::string& mimeType, const std::string& path);

// Starts the program with the words' own bytes, without a shell and without waiting for it; its
// process is no child of this one. A bare program name is looked for on $PATH. False when it could
// not be started.
bool StartDetached(const std::vector<std::string>& command);

}  // namespace pomvex
