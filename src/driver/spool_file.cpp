#include "driver/spool_file.h"

#include <fcntl.h>

#include <array>
#include <system_error>

#include "base/files.h"
#include "base/paths.h"
#include "driver/job.h"

namespace pomvex {
namespace {

constexpr size_t kBlockSize = 16384;
constexpr const char* kUnableToPrint = "Unable to Print!\r\r";
constexpr const char* kPrintingError = "Printing Error:";

class TFileSender {
 public:
  // The file comes first, so that no job is started for one that cannot be read.
  TFileSender(TDriver& driver, TSpoolWindow& window, const std::string& fileName, int queueIndex)
      : Driver(driver),
        Window(window),
        File(TFile::Open(fileName, O_RDONLY)),
        Size(File.Size()),
        DocInfo{
            .QueueIndex = queueIndex, .DocName = "Delvantix", .OutputFile = "", .Streamed = true} {
    if (queueIndex < 0) throw TSpoolError("No print queue is selected.");
    Document = Driver.Spooler.StartDocument(DocInfo);
  }

  // The server keeps no byte of a transfer that broke, so Retry has the whole file to send, as a
  // new job in place of the broken one. A new job that cannot be started is asked about in turn.
  void SendFile() {
    for (;;) {
      try {
        if (!Document) Document = Driver.Spooler.StartDocument(DocInfo);
        return SendBlocks();
      } catch (const TSpoolError&) {
        Document.reset();
        Window.ShowWriteError();
        if (!AskContinueJob(Driver)) throw;
      }
    }
  }

 private:
  void SendBlocks() {
    File.Rewind();
    Window.StartSending(Document->QueueName(), Size);
    std::array<char, kBlockSize> block{};
    int64_t sent = 0;
    for (std::string_view bytes; !(bytes = File.Read(block)).empty();) {
      Document->Write(bytes);
      sent += std::ssize(bytes);
      if (!Window.ShowDataSent(sent)) break;
    }
    Document->Close();
  }

  TDriver& Driver;
  TSpoolWindow& Window;
  TFile File;
  int64_t Size;
  TDocInfo DocInfo;
  std::unique_ptr<TByteSink> Document;
};

}  // namespace

bool SpoolPrintFile(TDriver& driver, const std::string& fileName, int queueIndex) {
  const std::unique_ptr<TSpoolWindow> window = driver.User.OpenSpoolWindow(FileNameOf(fileName));
  const char* lead = kUnableToPrint;
  try {
    TFileSender sender(driver, *window, fileName, queueIndex);
    lead = kPrintingError;
    sender.SendFile();
    return true;
  } catch (const std::runtime_error& error) {
    ReportFailure(driver, error, lead);
    return false;
  }
}

}  // namespace pomvex
