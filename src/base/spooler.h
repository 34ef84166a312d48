// Where a job's bytes go. The print engine writes to these interfaces; the platform provides them.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pomvex {

// One raw document. Every operation throws, with the system's reason, when it fails.
class TByteSink {
 public:
  virtual ~TByteSink() = default;

  // The bytes may wait in a buffer until Flush or Close.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;

  // Brings all that was written to the print server, which holds it until Close. This is the last
  // chance to learn of a failure for a caller whose closing step has no result.
  virtual void Deliver() { Flush(); }

  // Completes the document. One that is destroyed without this is never printed.
  virtual void Close() = 0;

  // Empty for an output file.
  virtual std::string QueueName() const { return {}; }
};

struct TDocInfo {
  int QueueIndex = -1;  // -1 is the default queue
  std::string DocName;
  std::string OutputFile;  // takes the place of the queue unless it is empty
  // The bytes are at hand and follow without a wait, so they need not be gathered first.
  bool Streamed = false;
};

class TSpoolError : public std::runtime_error {
 public:
  explicit TSpoolError(const std::string& reason, std::optional<int> refusalCode = std::nullopt)
      : std::runtime_error(reason), RefusalCode(refusalCode) {}

  // The system's error number when the printer was reached but the document could not be started.
  std::optional<int> RefusalCode;
};

class TSpooler {
 public:
  virtual ~TSpooler() = default;

  // Throws TSpoolError.
  virtual std::unique_ptr<TByteSink> StartDocument(const TDocInfo& info) = 0;
};

}  // namespace pomvex
