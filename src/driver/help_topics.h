// The help topics that the settings dialog shows, from an INI-like text file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/folders.h"

namespace pomvex {

struct THelpTopic {
  std::string Title;
  std::string Key;  // the topic's keyboard shortcut, for the user to read
  std::string Pdf;  // the manual and the viewer's arguments, else empty
  std::vector<std::string> Body;
};

// That of the data folder, else the one beside the host program even if it is missing.
std::string HelpFilePathOf(const TFolders& folders, const std::string& hostDir);

// The lines between "{" and "}" after the section line, which matches without case.
std::vector<std::string> ReadHelpTopicText(const std::string& helpFile, const std::string& section);

// Nothing for a topic without a title.
std::optional<THelpTopic> ReadHelpTopic(const std::string& helpFile, const std::string& topic);

}  // namespace pomvex
