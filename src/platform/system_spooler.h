#pragma once

#include <functional>
#include <string>

#include "base/spooler.h"

namespace pomvex {

// Writes an output file directly. A job for a CUPS queue is gathered in a nameless file, in the
// folder that `spoolFolder` answers, and delivered at its end: the server prints nothing before
// then anyway, and would drop a job that stands still for a quarter of an hour.
class TSystemSpooler : public TSpooler {
 public:
  explicit TSystemSpooler(std::function<std::string()> spoolFolder)
      : SpoolFolder(std::move(spoolFolder)) {}

  std::unique_ptr<TByteSink> StartDocument(const TDocInfo& info) override;

 private:
  std::function<std::string()> SpoolFolder;
};

}  // namespace pomvex
