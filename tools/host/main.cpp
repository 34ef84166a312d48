// pomvex-host: a small RIP for the Pomvex CJ driver. It prints pictures through the driver that
// lies beside it, and opens the driver's windows.

#include <cstdio>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "display.h"
#include "host_error.h"

namespace {

// One line, whatever a file's name holds.
void Tell(const std::string& text) {
  std::string line = "pomvex-host: ";
  for (const char c : text) line += static_cast<unsigned char>(c) < ' ' ? '?' : c;
  std::fputs((line + '\n').c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pomvex::host;
  const auto application = MakeApplication(argc, argv);
  try {
    return RunRequest(ParseCommandLine(QCoreApplication::arguments()));
  } catch (const THostError& error) {
    Tell(error.what());
    return error.ExitCode();
  } catch (const std::exception& error) {
    Tell(error.what());
    return kDriverRefused;
  }
}
