// What the user asked for on the command line.
#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

namespace pomvex::host {

enum class TCommand { Help, Print, Settings, Profiles, BlackGeneration, SoftProof, Spool };

struct TRequest {
  TCommand Command = TCommand::Help;
  std::string HelpText;  // for TCommand::Help
  // The picture to print or proof, or the print file to spool; file names are bytes.
  std::string File;
  std::optional<std::string> Output;
  std::optional<std::string> Queue;
  std::optional<std::string> Profile;
  std::optional<double> WidthMm;
  std::optional<int32_t> Intent;  // 0 Default ... 5 Logo
  bool Cut = false;
};

// `arguments` as main() has them, the program first. Throws THostError for arguments that do not
// make sense.
TRequest ParseCommandLine(const QStringList& arguments);

}  // namespace pomvex::host
