/*
 * Collects a spooled document in a string: the sink from StartDocument writes straight into the
 * spooler's fields, so the spooler must outlive it.
 */
#pragma once

#include <limits>

#include "base/spooler.h"

namespace pomvex::test {

// Keeps the last document, and fails on demand.
class TMemorySpooler : public TSpooler {
 public:
  std::unique_ptr<TByteSink> StartDocument(const TDocInfo& info) override {
    if (OpenFailure) throw TSpoolError(*OpenFailure);
    Info = info;
    Bytes.clear();
    return std::make_unique<TSink>(*this);
  }

  TDocInfo Info;
  std::string Bytes;
  int HandedOver = 0;

  std::optional<TSpoolError> OpenFailure;
  size_t Room = std::numeric_limits<size_t>::max();
  bool CloseFails = false;

 private:
  struct TSink : TByteSink {
    explicit TSink(TMemorySpooler& owner) : Owner(owner) {}

    void Write(std::string_view bytes) override {
      // A block that does not fit is refused whole: with Room at 10 and 8 bytes kept, 3 more throw
      // and 8 remain.
      if (Owner.Bytes.size() + bytes.size() > Owner.Room) throw TSpoolError("no room");
      Owner.Bytes += bytes;
    }
    void Flush() override {}
    void Close() override {
      // Thrown before the count, so HandedOver tells only of documents that closed well.
      if (Owner.CloseFails) throw TSpoolError("server gone");
      ++Owner.HandedOver;
    }

    TMemorySpooler& Owner;
  };
};

}  // namespace pomvex::test
