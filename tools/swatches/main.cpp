// Writes the built-in swatch list, the same on every machine.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "swatch_sheet.h"

// Returns 2 for a wrong call and 1 for a failed write, so that a build step can tell them apart.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-swatches FOLDER\n";
    return 2;
  }
  const std::filesystem::path path = std::filesystem::path(argv[1]) / "builtin_swatches.txt";
  std::ofstream file(path, std::ios::binary);
  file << pomvex::swatches::SwatchListText();
  // Must come before the test: buffered text may fail to reach the disk only here.
  file.close();
  if (!file) {
    std::cerr << "make-swatches: cannot write " << path.string() << ": "
              << std::generic_category().message(errno) << '\n';
    return 1;
  }
}
