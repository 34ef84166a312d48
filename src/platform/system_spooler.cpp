#include "platform/system_spooler.h"

#include <fcntl.h>
#include <unistd.h>

#include <QScopeGuard>
#include <system_error>
#include <utility>
#include <vector>

#include "base/files.h"
#include "platform/cups_server.h"

namespace pomvex {
namespace {

constexpr size_t kBlockSize = size_t{256} << 10;

class TFileSink : public TByteSink {
 public:
  explicit TFileSink(TFile file) : File(std::move(file)) { Buffer.reserve(kBlockSize); }

  ~TFileSink() override {
    try {
      TFileSink::Flush();
    } catch (const std::system_error&) {
      // Only a host that never closed the printer gets here, and there is no call left to fail.
    }
  }

  void Write(std::string_view bytes) override {
    if (Buffer.size() + bytes.size() > kBlockSize) Flush();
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
  std::string Buffer;
};

// A job on the server, which is cancelled unless it is released.
class THeldJob {
 public:
  THeldJob(TCupsServer& server, const TQueue& queue, const std::string& title)
      : Job(server.CreateJob(queue, title)) {}
  THeldJob(const THeldJob&) = delete;
  THeldJob& operator=(const THeldJob&) = delete;

  ~THeldJob() {
    try {
      if (!Released) TCupsServer().CancelJob(Job);
    } catch (const std::exception&) {
      // The server is gone, which is most likely why the job was given up.
    }
  }

  void Release(TCupsServer& server) {
    server.ReleaseJob(Job);
    Released = true;
  }

  const TQueueJob Job;

 private:
  bool Released = false;
};

// Gathers the bytes in a file, and holds no connection that could time out while the job runs.
class TGatheringSink : public TFileSink {
 public:
  TGatheringSink(TFile spoolFile, TQueue queue, std::string title)
      : TFileSink(std::move(spoolFile)), Queue(std::move(queue)), Title(std::move(title)) {}

  void Deliver() override {
    Flush();
    const int64_t size = File.Size();
    if (size == 0) return;
    TCupsServer server;
    if (!Held) Held.emplace(server, Queue, Title);
    server.StartPart(Held->Job, size);
    File.Rewind();
    std::vector<char> block(kBlockSize);
    for (std::string_view bytes; !(bytes = File.Read(block)).empty();) server.WritePart(bytes);
    server.FinishPart(Held->Job);
    File.Rewind();
    File.Check(ftruncate(File.Descriptor(), 0) == 0);
  }

  // The server would refuse a job without a byte, and there is nothing to lose.
  void Close() override {
    Deliver();
    if (!Held) return;
    TCupsServer server;
    Held->Release(server);
  }

  std::string QueueName() const override { return Queue.Name; }

 private:
  TQueue Queue;
  std::string Title;
  std::optional<THeldJob> Held;
};

class TStreamingSink : public TByteSink {
 public:
  TStreamingSink(std::unique_ptr<TCupsServer> server, const TQueue& queue, const std::string& title)
      : Server(std::move(server)), Held(*Server, queue, title) {}

  // The server does not cancel a job while a part of it is still coming in.
  ~TStreamingSink() override { Server.reset(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!std::exchange(Started, true)) Server->StartPart(Held.Job, std::nullopt);
    Server->WritePart(bytes);
  }

  void Flush() override {}

  void Close() override {
    if (!Started) return;
    Server->FinishPart(Held.Job);
    Held.Release(*Server);
  }

  std::string QueueName() const override { return Held.Job.Queue.Name; }

 private:
  std::unique_ptr<TCupsServer> Server;
  THeldJob Held;
  bool Started = false;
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
    auto server = std::make_unique<TCupsServer>();
    const TQueue queue = server->FindQueue(info.QueueIndex);
    server->CheckJob(queue, info.DocName);
    if (info.Streamed)
      return std::make_unique<TStreamingSink>(std::move(server), queue, info.DocName);
    return std::make_unique<TGatheringSink>(CreateSpoolFile(SpoolFolder()), queue, info.DocName);
  } catch (const std::system_error& error) {
    throw TSpoolError(error.what(), error.code().value());
  }
}

}  // namespace pomvex
