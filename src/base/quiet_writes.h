#pragma once

#include <csignal>

namespace pomvex {

// Writing to a broken pipe or socket, or past the limit on file sizes, raises a signal that would
// kill the host. While this object lives, such a write on this thread just fails. Such objects
// must end in the reverse order of their making.
class TQuietWrites {
 public:
  TQuietWrites();
  TQuietWrites(const TQuietWrites&) = delete;
  TQuietWrites& operator=(const TQuietWrites&) = delete;
  ~TQuietWrites();

 private:
  sigset_t HostMask{};
  struct sigaction HostPipeAction {};
};

}  // namespace pomvex
