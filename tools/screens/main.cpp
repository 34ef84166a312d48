// Writes the driver's three built-in screens, byte for byte the same on every machine.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "screens.h"

namespace pomvex::screens {
namespace {

// The name follows its length byte at 0 and must end before the width at 52, so it has room for 51
// bytes.
constexpr int kNameOffset = 1;
constexpr int kWidthOffset = 52;
constexpr int kHeightOffset = 56;
constexpr int kMatrixOffset = 60;
constexpr int kMatrixSide = 256;

// Lowest byte first, whatever the machine's own byte order: 128 becomes 80 00 00 00 in
// hexadecimal.
void PutInt32(std::string& record, int offset, int value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>(value >> (8 * i));
}

std::string Record(const TScreen& screen) {
  // The zeros remain wherever nothing is copied: after the name, and in the matrix beyond the
  // screen's side.
  std::string record(kMatrixOffset + kMatrixSide * kMatrixSide, '\0');
  record[0] = static_cast<char>(screen.Name.size());
  std::ranges::copy(screen.Name, &record[kNameOffset]);
  PutInt32(record, kWidthOffset, screen.Side);
  PutInt32(record, kHeightOffset, screen.Side);
  // Rows lie 256 bytes apart whatever the side. With a side of 120, row 1 starts at 60 + 256 = 316
  // and the last 136 bytes of row 0 stay zero.
  for (int x = 0; x < screen.Side; ++x) {
    std::copy_n(&screen.Thresholds[x * screen.Side], screen.Side,
                &record[kMatrixOffset + x * kMatrixSide]);
  }
  return record;
}

void Write(const std::filesystem::path& path, const TScreen& screen) {
  std::ofstream file(path, std::ios::binary);
  file << Record(screen);
  // Closing flushes the buffer, so a write that fails only then is still caught by the test below.
  file.close();
  if (!file)
    throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
}

void WriteAll(const std::filesystem::path& folder) {
  Write(folder / "FINEDITHER.dmx", DispersedScreen());
  Write(folder / "FINEDITHER1.dmx", ClusteredStochasticScreen());
  Write(folder / "FINEDITHER2.dmx", ClusteredDotScreen());
}

}  // namespace
}  // namespace pomvex::screens

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-screens FOLDER\n";
    return 2;
  }
  try {
    pomvex::screens::WriteAll(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "make-screens: " << error.what() << '\n';
    return 1;
  }
}
