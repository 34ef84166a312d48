#include "platform/system_spooler.h"

#include <fcntl.h>
#include <unistd.h>

#include <QScopeGuard>
#include <system_error>

#include "base/files.h"
#include "platform/cups_server.h"

namespace pomvex {
namespace {

class TFileSink : public TByteSink {
 public:
  explicit TFileSink(TFile file) : File(std::move(file)) { Buffer.reserve(kBufferSize); }

  ~TFileSink() override {
    try {
      TFileSink::Flush();
    } catch (const std::system_error&) {
      // Only a host that never closed the printer gets here, and there is no call left to fail.
    }
  }

  void Write(std::string_view bytes) override {
    if (Buffer.size() + bytes.size() > kBufferSize) Flush();
    Buffer.append(bytes);
  }

  void Flush() override {
    const auto empty = qScopeGuard([this] { Buffer.clear(); });
    File.Write(Buffer);
  }

  void Close() override {
    Flush();
    File.Close();
  }

 protected:
  TFile File;

 private:
  static constexpr size_t kBufferSize = size_t{256} << 10;

  std::string Buffer;
};

class TQueueSink : public TFileSink {
 public:
  TQueueSink(TFile spoolFile, TQueue queue, std::string title)
      : TFileSink(std::move(spoolFile)), Queue(std::move(queue)), Title(std::move(title)) {}

  // The server would refuse a job without a byte, and there is nothing to lose.
  void Close() override {
    Flush();
    if (lseek(File.Descriptor(), 0, SEEK_CUR) != 0) TCupsServer().PrintFile(Queue, Title, File);
  }

 private:
  TQueue Queue;
  std::string Title;
};

// Without a name nobody else can open it, and it goes with the host however that ends.
TFile CreateSpoolFile(const std::string& folder) {
  TFile file = TFile::CreateUnique(folder + "pomvex-spool-", 0600);
  unlink(file.Path().c_str());
  return file;
}

}  // namespace

std::unique_ptr<TByteSink> TSystemSpooler::StartDocument(const TDocInfo& info) {
  try {
    if (!info.OutputFile.empty()) {
      return std::make_unique<TFileSink>(
          TFile::Open(info.OutputFile, O_WRONLY | O_CREAT | O_TRUNC));
    }
    TCupsServer server;
    const TQueue queue = server.FindQueue(info.QueueIndex);
    server.CheckJob(queue, info.DocName);
    return std::make_unique<TQueueSink>(CreateSpoolFile(SpoolFolder()), queue, info.DocName);
  } catch (const std::system_error& error) {
    throw TSpoolError(error.what(), error.code().value());
  }
}

}  // namespace pomvex
