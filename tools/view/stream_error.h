#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pomvex::view {

// A fault in a print stream. The text is "offset N: what was wrong", N counted from 0.
class TStreamError : public std::runtime_error {
 public:
  TStreamError(int64_t offset, const std::string& what)
      : std::runtime_error("offset " + std::to_string(offset) + ": " + what), Offset(offset) {}

  int64_t Offset;
};

}  // namespace pomvex::view
