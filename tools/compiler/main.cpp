// Tessovar.exe PROFILE: makes the ink table of a profile from the swatches that it carries.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "base/number_text.h"
#include "compile_profile.h"

// Exit codes keep the outcomes apart: 2 for a wrong argument count, 1 when a std::exception ends
// the work, 0 when it finishes.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s PROFILE\n", argc > 0 ? argv[0] : "Tessovar.exe");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    pomvex::compiler::CompileProfile(argv[1], [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      // Into a pipe or file stdout is usually buffered in blocks, so without the flush these lines
      // would arrive late.
      std::fflush(stdout);
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Tessovar: %s\n", error.what());
    return 1;
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  std::printf("Done in %s s\n", pomvex::FixedText(taken.count(), 1).c_str());
  return 0;
}
